/*
 * Moves one sparkle about the origin of its parent's space, one timed run after another. Start
 * picks a phase and a place; each Update then steps the position, sets the graphic's alpha and
 * turns the node. Every random number goes through Flare::Random, so an injected source governs
 * them all.
 */
#include "game/minigames/Flare.h"

#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/ui/Graphic.h"

#include <cmath>
#include <random>

namespace {

std::function<float(float, float)>& RandomSource() {
  static std::function<float(float, float)> source;
  return source;
}

}  // namespace

void Flare::SetRandom(std::function<float(float, float)> random) { RandomSource() = std::move(random); }

float Flare::Random(float min, float max) {
  if (RandomSource()) return RandomSource()(min, max);
  static std::mt19937 engine{std::random_device{}()};
  // The upper bound is excluded by the distribution, so it is raised by one float step to let max
  // itself come out.
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(engine);
}

namespace {
// A random point of the unit disc.
engine::Vec2 InsideUnitDisc(float (*random)(float, float)) {
  // Points outside the circle are drawn again; a source that keeps answering 1 gives (1, 1),
  // squared length 2, and ends at the centre after 32 tries.
  for (int i = 0; i < 32; ++i) {
    const engine::Vec2 p{random(-1, 1), random(-1, 1)};
    if (glm::dot(p, p) <= 1) return p;
  }
  return {0, 0};
}
}  // namespace

void Flare::Place() {
  const engine::Vec2 p = InsideUnitDisc(&Flare::Random) * Random(0, maxPositionRadiusVectorLength);
  node().localPosition = {p.x, p.y, node().localPosition.z};
}

void Flare::Start() {
  shift = std::floor(Random(0, 999.999f));
  Place();
}

void Flare::Update() {
  const float dt = engine::DeltaTime();
  if (movementTimeLeft <= 0) {
    const engine::Vec2 d = InsideUnitDisc(&Flare::Random);
    movementDirection = glm::length(d) < 0.00001f ? engine::Vec2{0, 0} : glm::normalize(d);
    movementTimeLeft = Random(minMovementDuration, maxMovementDuration);
    movementSpeed = Random(minMovementSpeed, maxMovementSpeed);
  }
  engine::Vec2 p{node().localPosition.x, node().localPosition.y};
  p += movementDirection * movementSpeed * dt;
  // The outward test stops a flare on the rim from reversing again each frame once it already
  // heads inward.
  if (glm::length(p) >= maxPositionRadiusVectorLength && glm::dot(movementDirection, p) > 0) {
    p = glm::normalize(p) * maxPositionRadiusVectorLength;
    movementDirection = -movementDirection;
  }
  node().localPosition = {p.x, p.y, node().localPosition.z};

  const float t = static_cast<float>(engine::Time().realTime) + shift;
  const float alpha = alphaOverLifeTime ? alphaOverLifeTime(t) : 1.f;
  if (auto* g = node().GetComponent<engine::ui::Graphic>()) g->color.a = alpha;
  // Runs on each frame spent this faint, so the jump happens while the sparkle can hardly be seen.
  if (alpha <= 0.01f) Place();
  movementTimeLeft -= dt;
  node().localEulerDegrees.z = std::fmod(node().localEulerDegrees.z + rotationSpeed * dt, 360.f);
}
