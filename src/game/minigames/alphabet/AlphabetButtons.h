#pragma once
// The buttons that lead into and out of the two alphabet scenes. Each binds itself to the Button on
// its own node when it starts.
//   AlphabetGameButton   design event "log_open_alphabet_game", then "AlphabetGame"
//   AlphabetTestButton   design event "log_open_ALS", then "MainSceneAlphabetTestSound"
//   AlphabetHomeButton   interstitial "alphabet_test_voice_home_button", then "SelectMod" once it closed
// Scenes load through the scene loader with its overlay.
#include "engine/scene/Component.h"

#include <memory>
#include <string>

class AlphabetGameButton : public engine::Cloneable<AlphabetGameButton> {
 public:
  void Start() override;
  void OnClick();
};

class AlphabetTestButton : public engine::Cloneable<AlphabetTestButton> {
 public:
  void Start() override;
  void OnClick();
};

class AlphabetHomeButton : public engine::Component {
 public:
  void Start() override;
  void OnClick();
};

// Puts the entry button of `scene` ("AlphabetGame" or "MainSceneAlphabetTestSound") on a button's
// node; false for any other scene.
bool AddAlphabetEntryButton(engine::Node& button, const std::string& scene);
