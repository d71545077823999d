#pragma once
// Makes spawnCount copies of a prototype each time it is enabled: the copies of the last time go, one
// frame later the prototype hides and its copies appear at its place among its siblings, one every
// spawnDelay seconds, all active.
#include "engine/flow/Scheduler.h"
#include "engine/scene/Component.h"

#include <vector>

class Spawner : public engine::Component {
 public:
  engine::Node* prototype = nullptr;
  int spawnCount = 5;
  float spawnDelay = 0.1f;  // seconds between two copies

  void OnEnable() override;
  const std::vector<engine::Node*>& Copies() const { return copies_; }

 private:
  engine::flow::Task Spawn();
  std::vector<engine::Node*> copies_;
};
