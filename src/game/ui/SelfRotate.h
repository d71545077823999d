#pragma once
// Keeps a decorative object turning: `radius` degrees about the screen axis at every fixed step of
// kFixedStepSec (50 steps a second) of game time, however long the frames are; the steps a frame
// covers are taken in that frame, the remainder carried to the next.
#include "engine/scene/Component.h"

class SelfRotate : public engine::Cloneable<SelfRotate> {
 public:
  static constexpr double kFixedStepSec = 0.02;

  float radius = 1;  // degrees per fixed step (negative: clockwise)

  void Update() override;

 private:
  double carried_ = 0;  // game seconds not yet turned
};
