#pragma once
// Object pool: copies of one template, taken at a position under a parent and returned for reuse.
// Returned objects are deactivated and kept under the pool's holder; Take re-activates one
// (OnEnable runs again; Awake and Start only on first use).
#include "engine/scene/Node.h"

#include <memory>
#include <vector>

namespace engine {

class Pool {
 public:
  // `holder` keeps the idle copies (usually a hidden node of the scene).
  Pool(std::shared_ptr<Node> prototype, Node* holder);
  // An active copy at the world position under `parent`.
  Node* Take(Vec3 worldPosition, Node* parent);
  // Deactivates and keeps the copy for the next Take.
  void Return(Node* node);
  size_t IdleCount() const { return idle_.size(); }
  size_t CreatedCount() const { return created_; }

 private:
  std::shared_ptr<Node> prototype_;
  Node* holder_;
  std::vector<Node*> idle_;
  size_t created_ = 0;
};

}  // namespace engine
