/*
 * Turns its node in whole fixed steps, so the frame rate does not change the speed.
 */
#include "game/ui/SelfRotate.h"

#include "engine/scene/Node.h"
#include "engine/scene/Services.h"

#include <cmath>

void SelfRotate::Update() {
  carried_ += engine::Time().deltaTime;
  // The 1e-9 saves a step when rounding leaves the sum a hair short: 0.019999999999 s still counts
  // as one.
  const double steps = std::floor(carried_ / kFixedStepSec + 1e-9);
  if (steps <= 0) return;
  carried_ -= steps * kFixedStepSec;
  float& z = node().localEulerDegrees.z;
  z = std::fmod(z + static_cast<float>(steps) * radius, 360.f);
}
