#pragma once
// The press effect of the game's buttons: on a pointer tap on its button it plays the click sound of
// the audio player on the same object (one-shot, so quick taps overlap) when daPlaySound, and pops
// the object to 1.2 times its size in 0.1 s and back to 1 in 0.1 s. It hears the button's pointer
// taps (not onClick, whose listeners popups replace), from Awake on; taps made from code do not pop.
#include "engine/scene/Component.h"

class ButtonEffect : public engine::Cloneable<ButtonEffect> {
 public:
  static constexpr float kPopScale = 1.2f;
  static constexpr double kPopSec = 0.1;  // each way

  bool daPlaySound = true;

  // What a pointer tap does.
  void OnClick();
  void Awake() override;
};
