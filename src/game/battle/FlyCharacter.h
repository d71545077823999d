#pragma once
// Makes a character hover: after a 0.1 s delay it moves straight down to `distance` below its start
// height, then up to `distance` above it, and so on, at `speed` units per second (the first leg goes
// down). The turn points are fixed when the scene starts.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class FlyCharacter : public engine::Cloneable<FlyCharacter> {
 public:
  float distance = 1;  // local units above and below the start height
  float speed = 2;     // local units per second
  bool moveUp = false;
  engine::Vec3 max{0, 0, 0}, min{0, 0, 0};
  bool indelay = false;
  float delay = 0;  // seconds left before flying
  bool flying = false;

  void Start() override;
  void Update() override;
  // Advances by dt seconds (Update passes the frame time).
  void Tick(float dt);
};
