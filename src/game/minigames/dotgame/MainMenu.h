#pragma once
// The dot game's menu ("Menu"): the first run's defaults of its splash ("Sound" and "Vibration" on),
// the level to play ("Level" + 1), the sound switch ("Sound", the global volume 1 or 0, "Sound On" /
// "Sound Off"), the vibration switch ("Vibration", "Vibration On" / "Vibration Off"; a missing value
// shows off), the consent panel until it is accepted ("ConcentSet" = 1, "Concent" = "True"), play
// (after 0.3 s the board), rate (after 0.1 s the store page) and settings, each with a punch of 0.9
// over 0.3 s; the menu and settings panels slide between x 0 and -720 / 720 in 1 s; the policy button
// opens the privacy-policy page. The addresses are settings ("DotGame": storeUrl, privacyUrl).
#include "engine/scene/Component.h"

#include <string>

namespace engine::ui {
class Text;
}

class MainMenu : public engine::Component {
 public:
  static constexpr float kPanelSlide = 720;
  static constexpr double kPanelSec = 1.0;

  engine::ui::Text* levelText = nullptr;
  engine::ui::Text* soundText = nullptr;
  engine::ui::Text* vibrationText = nullptr;
  engine::Node* consentPanel = nullptr;
  engine::Node* menuPanel = nullptr;
  engine::Node* settingsPanel = nullptr;
  std::string storeUrl, privacyUrl;

  void Awake() override;
  void Start() override;

  void OnPlay(engine::Node* button);
  void OnRate(engine::Node* button);
  void OnSettings(engine::Node* button);
  void OnSettingsBack();
  void OnSound();
  void OnVibration();
  void OnPolicy();
  void OnAcceptConsent();

 private:
  void Refresh();
  static void Punch(engine::Node* button);
};
