#pragma once
// A sparkle that drifts about its anchor: runs in random directions for random times and speeds, turns
// back at maxPositionRadiusVectorLength, turns slowly and fades by alphaOverLifeTime over the seconds
// since start-up (offset by a random shift); when it fades out (alpha <= 0.01) it is placed anew.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <functional>

namespace engine::ui {
class Graphic;
}

class Flare : public engine::Cloneable<Flare> {
 public:
  float maxPositionRadiusVectorLength = 500;
  float minMovementDuration = 3, maxMovementDuration = 6;  // seconds
  float minMovementSpeed = 50, maxMovementSpeed = 250;     // units per second
  float rotationSpeed = 30;                                // degrees per second
  std::function<float(float)> alphaOverLifeTime;           // empty: 1 everywhere

  float shift = 0;
  engine::Vec2 movementDirection{0, 0};
  float movementSpeed = 0;
  float movementTimeLeft = 0;

  // Uniform random numbers in [min, max] (tests inject their own; empty: the process's generator).
  static void SetRandom(std::function<float(float, float)> random);

  void Start() override;
  void Update() override;
  // A random point of the disc of radius maxPositionRadiusVectorLength.
  void Place();

 private:
  static float Random(float min, float max);
};
