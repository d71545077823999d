#pragma once
// A pool of copies of one template, kept (inactive) under this component's node: notes and judgement
// pictures are taken for a while and returned instead of being made and destroyed each time. Taking
// and returning pair up; returning an object twice, or one the pool never gave out, does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Pool.h"

#include <memory>
#include <optional>
#include <unordered_set>

class ObjectPool : public engine::Component {
 public:
  std::shared_ptr<engine::Node> prototype;  // set up with the scene before the first Take

  // An active copy at that world position under `parent` (this node when null), with no rotation.
  engine::Node* Take(engine::Vec3 worldPosition, engine::Node* parent = nullptr);
  // An active copy at this node's position, as its child.
  engine::Node* Take() { return Take(node().WorldPosition(), &node()); }
  // Deactivates the copy and keeps it for the next Take.
  void Return(engine::Node* copy);
  bool IsOut(const engine::Node* copy) const { return out_.count(copy) != 0; }
  size_t OutCount() const { return out_.size(); }
  size_t CreatedCount() const { return pool_ ? pool_->CreatedCount() : 0; }

 private:
  std::optional<engine::Pool> pool_;
  std::unordered_set<const engine::Node*> out_;
};
