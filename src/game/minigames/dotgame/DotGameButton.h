#pragma once
// The dot game's way in and out, for buttons of other scenes and of the board:
//   DotGameButton.OnClick:          design event "log_open_dot_game", then "DotGame" with the loading overlay
//   DotGameHomeButton.OnClickHome:  interstitial "dot_game_click_home_button", then "SelectMod"
// Each wires itself to the Button on its node when it wakes.
#include "engine/scene/Component.h"

class DotGameButton : public engine::Component {
 public:
  void Awake() override;
  void OnClick();
};

class DotGameHomeButton : public engine::Component {
 public:
  void Awake() override;
  void OnClickHome();
};
