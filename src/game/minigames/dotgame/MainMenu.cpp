/*
 * Runs the dot game's menu, with the preference store as the source for its labels and switches.
 * Awake stores first-run defaults, then Start reads them to fill the labels and decide on the
 * consent panel. The sound and vibration handlers write the store first and then call Refresh, so
 * the labels show what was saved. Play and rate act after a short delay that lets the button's
 * punch be seen.
 */
#include "game/minigames/dotgame/MainMenu.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/services/UrlOpener.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Tweens.h"
#include "game/minigames/dotgame/DotGameNames.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/Splash.h"

// Has to happen before Start, whose Refresh would otherwise read the missing values as off on a
// first run.
void MainMenu::Awake() { Splash::StoreFirstRunDefaults(); }

void MainMenu::Start() {
  if (SceneLoader::instance) SceneLoader::instance->UnLoad();
  Refresh();
  // Any stored value other than 1, or none, shows the panel; OnAcceptConsent writes the 1 that
  // keeps it hidden on later starts.
  if (consentPanel) consentPanel->SetActive(engine::store::Prefs().GetInt(dotnames::kConcentSet, 0) != 1);
}

void MainMenu::Refresh() {
  auto& prefs = engine::store::Prefs();
  if (levelText) levelText->text = "LEVEL " + std::to_string(prefs.GetInt(dotnames::kLevel, 0) + 1);
  if (soundText) soundText->text = prefs.GetInt(dotnames::kSound, 0) == 1 ? "Sound On" : "Sound Off";
  if (vibrationText)
    vibrationText->text = prefs.GetInt(dotnames::kVibration, 0) == 1 ? "Vibration On" : "Vibration Off";
}

// Shrinks the button to 0.9 and back: two loops of 0.15 s, 0.3 s in all. A null button is allowed,
// so the handlers can be called without one.
void MainMenu::Punch(engine::Node* button) {
  if (!button) return;
  engine::ui::KillTweens(button, true);
  // A yoyo returns to the scale it started from. Without this reset, a press during a running
  // punch, say at 0.95, would leave the button at 0.95.
  button->localScale = {1, 1, 1};
  engine::ui::DOScale(button, engine::Vec3{0.9f, 0.9f, 1}, 0.15).SetLoops(2, engine::flow::LoopType::Yoyo);
}

void MainMenu::OnPlay(engine::Node* button) {
  Punch(button);
  // The delay equals the length of the punch, so the scene changes once the button is back at full
  // size.
  engine::Invoke(*this, 0.3, [] {
    if (SceneLoader::instance) SceneLoader::instance->LoadScene(dotnames::kGameScene, true);
    else engine::SceneManager::Instance().LoadScene(dotnames::kGameScene);
  });
}

void MainMenu::OnRate(engine::Node* button) {
  Punch(button);
  engine::Invoke(*this, 0.1, [this] {
    if (!engine::services::GetUrlOpener().OpenUrl(storeUrl))
      engine::log::Warn("dot game: the store page '{}' was not opened", storeUrl);
  });
}

void MainMenu::OnSettings(engine::Node* button) {
  Punch(button);
  // The canvas is wider than the slide, so the panel that slid out is hidden once it is out.
  if (menuPanel)
    engine::ui::DOLocalMove(menuPanel, {-kPanelSlide, menuPanel->localPosition.y, 0}, kPanelSec).OnComplete([this] {
      // Hidden only when the slide is over, so the panel stays visible on its way out.
      // OnSettingsBack has to switch it on again before sliding it in.
      menuPanel->SetActive(false);
    });
  // Switched on before the slide so that the movement is seen; only x changes, and the panel keeps
  // its own height.
  if (settingsPanel) {
    settingsPanel->SetActive(true);
    engine::ui::DOLocalMove(settingsPanel, {0, settingsPanel->localPosition.y, 0}, kPanelSec);
  }
}

void MainMenu::OnSettingsBack() {
  if (menuPanel) {
    menuPanel->SetActive(true);
    engine::ui::DOLocalMove(menuPanel, {0, menuPanel->localPosition.y, 0}, kPanelSec);
  }
  if (settingsPanel)
    engine::ui::DOLocalMove(settingsPanel, {kPanelSlide, settingsPanel->localPosition.y, 0}, kPanelSec)
        .OnComplete([this] { settingsPanel->SetActive(false); });
}

// The same 0 or 1 is stored and used as the master volume, so the switch takes effect at once. A
// value other than 1, including a missing one, counts as off and becomes 1.
void MainMenu::OnSound() {
  auto& prefs = engine::store::Prefs();
  const int on = prefs.GetInt(dotnames::kSound, 0) == 1 ? 0 : 1;
  prefs.SetInt(dotnames::kSound, on);
  engine::sound::System().GetMixer().SetMasterVolume(static_cast<float>(on));
  Refresh();
}

void MainMenu::OnVibration() {
  auto& prefs = engine::store::Prefs();
  prefs.SetInt(dotnames::kVibration, prefs.GetInt(dotnames::kVibration, 0) == 1 ? 0 : 1);
  Refresh();
}

void MainMenu::OnPolicy() {
  if (!engine::services::GetUrlOpener().OpenUrl(privacyUrl))
    engine::log::Warn("dot game: the privacy policy '{}' was not opened", privacyUrl);
}

// Both keys are written before the panel closes; Start looks only at the number.
void MainMenu::OnAcceptConsent() {
  auto& prefs = engine::store::Prefs();
  prefs.SetInt(dotnames::kConcentSet, 1);
  prefs.SetString(dotnames::kConcent, "True");
  if (consentPanel) consentPanel->SetActive(false);
}
