/*
 * Advances the node's z angle by speed times frame time, wrapping at 360 degrees.
 */
#include "game/popups/Rotator.h"

#include "engine/scene/Node.h"
#include "engine/scene/Services.h"

#include <cmath>

void Rotator::Update() {
  float& z = node().localEulerDegrees.z;
  z = std::fmod(z + rotationSpeed * engine::DeltaTime(), 360.f);
}
