/*
 * Moves the player into the dot game and back to the hub: each component hooks its click handler
 * to the Button on its own node when it wakes, and does nothing without one.
 */
#include "game/minigames/dotgame/DotGameButton.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameUtils.h"
#include "game/economy/AdNetworkManager.h"
#include "game/startup/SceneLoader.h"

namespace {

void Open(const std::string& scene) {
  if (SceneLoader::instance) SceneLoader::instance->LoadScene(scene, true);
  else engine::SceneManager::Instance().LoadScene(scene);
}

}  // namespace

void DotGameButton::Awake() {
  if (auto* b = node().GetComponent<engine::ui::Button>()) b->onClick.AddListener([this] { OnClick(); });
}

void DotGameButton::OnClick() {
  GameUtils::LogDesignEvent("log_open_dot_game");
  Open("DotGame");
}

void DotGameHomeButton::Awake() {
  if (auto* b = node().GetComponent<engine::ui::Button>()) b->onClick.AddListener([this] { OnClickHome(); });
}

void DotGameHomeButton::OnClickHome() {
  // The callback uses nothing of this button, so it can run after the button is gone.
  AdNetworkManager::Instance()->ShowInterstitialAd([] { Open("SelectMod"); }, "dot_game_click_home_button", false);
}
