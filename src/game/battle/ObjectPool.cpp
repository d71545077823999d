/*
 * Wraps engine::Pool, built on the first Take, and records in out_ which copies are in use.
 */
#include "game/battle/ObjectPool.h"

#include "engine/core/Assert.h"

engine::Node* ObjectPool::Take(engine::Vec3 worldPosition, engine::Node* parent) {
  ENG_ASSERT(prototype && "ObjectPool::Take before its prototype was set up");
  if (!pool_) pool_.emplace(prototype, &node());
  engine::Node* copy = pool_->Take(worldPosition, parent ? parent : &node());
  copy->localEulerDegrees = {0, 0, 0};
  out_.insert(copy);
  return copy;
}

void ObjectPool::Return(engine::Node* copy) {
  // The erase both tests and clears the record, so a second Return stops here.
  if (!pool_ || out_.erase(copy) == 0) return;
  pool_->Return(copy);
}
