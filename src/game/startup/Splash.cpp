/*
 * Stores first-run preferences on creation, then loads the next scene from a coroutine that polls
 * once a frame.
 */
#include "game/startup/Splash.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"

void Splash::Awake() { StoreFirstRunDefaults(); }

void Splash::StoreFirstRunDefaults() {
  auto& prefs = engine::store::Prefs();
  // The flag is stored together with the defaults, so later starts leave the player's own choices
  // alone.
  if (prefs.GetInt("FirstTime", 0) <= 0) {
    prefs.SetInt("FirstTime", 1);
    prefs.SetInt("Sound", 1);
    prefs.SetInt("Vibration", 1);
  }
}

void Splash::Start() {
  engine::StartCoroutine(*this, [this]() -> engine::flow::Task {
    auto op = engine::SceneManager::Instance().LoadSceneAsync("Menu");
    op->allowSceneActivation = false;
    while (!op->isDone) {
      if (m_LoadingImage) m_LoadingImage->SetFillAmount(op->progress);
      if (op->progress >= 0.9f) op->allowSceneActivation = true;
      co_await engine::flow::NextFrame();
    }
  });
}
