#pragma once
// Turns its node about its own forward axis at rotationSpeed degrees per second of game time.
#include "engine/scene/Component.h"

class Rotator : public engine::Cloneable<Rotator> {
 public:
  float rotationSpeed = 5;  // degrees per second
  void Update() override;
};
