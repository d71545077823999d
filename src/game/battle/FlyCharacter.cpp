/*
 * Moves a node up and down between two turn points taken from its local position at Start, which
 * must therefore run before the first Tick.
 */
#include "game/battle/FlyCharacter.h"

#include "engine/scene/Node.h"
#include "engine/scene/Services.h"

#include <glm/geometric.hpp>

void FlyCharacter::Start() {
  const engine::Vec3 p = node().localPosition;
  max = p + engine::Vec3(0, distance, 0);
  min = p - engine::Vec3(0, distance, 0);
  moveUp = false;
  flying = false;
  indelay = true;
  delay = 0.1f;
}

void FlyCharacter::Update() { Tick(engine::DeltaTime()); }

void FlyCharacter::Tick(float dt) {
  if (indelay) {
    delay -= dt;
    // The frame that ends the delay also moves, by its whole dt.
    if (delay <= 0) {
      indelay = false;
      flying = true;
    }
  }
  if (!flying) return;
  const engine::Vec3 target = moveUp ? max : min;
  engine::Vec3& p = node().localPosition;
  const engine::Vec3 toTarget = target - p;
  const float dist = glm::length(toTarget);
  const float step = speed * dt;
  // Lands exactly on the target instead of overshooting, which also keeps a zero distance from
  // being divided by.
  p = dist <= step || dist == 0 ? target : p + toTarget / dist * step;
  if (glm::length(target - p) < 0.00001f) moveUp = !moveUp;
}
