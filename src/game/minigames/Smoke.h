#pragma once
// Puffs of smoke rising forever: each time it is enabled the puffs of the last time go, the prototype
// hides and smokeParticlesCount puffs start; each rises from near its anchor (shifted up to spawnShift)
// by a random height at a random speed, its size following sizeOverRatio and its colour colorOverRatio
// over the rise, then starts again. Puffs are drawn behind their siblings.
#include "engine/core/Math.h"
#include "engine/flow/Scheduler.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

class Smoke : public engine::Component {
 public:
  engine::Node* prototype = nullptr;
  int smokeParticlesCount = 5;
  float spawnShift = 40;
  float minSize = 60, maxSize = 140;                   // canvas units
  float minHeight = 150, maxHeight = 400;              // canvas units
  float minSpeed = 0.25f, maxSpeed = 0.6f;             // progress per second
  std::function<float(float)> sizeOverRatio;           // empty: grows from 0.4 to 1
  std::function<engine::Color(float)> colorOverRatio;  // empty: white fading out

  // Uniform random numbers in [min, max] (tests; empty: the process's generator).
  static void SetRandom(std::function<float(float, float)> random);

  void OnEnable() override;
  const std::vector<engine::Node*>& Puffs() const { return puffs_; }

 private:
  engine::flow::Task Puff(engine::Node* puff, engine::Vec3 anchor);
  static float Random(float min, float max);
  std::vector<engine::Node*> puffs_;
};
