/*
 * Reuses idle clones of a prototype: Take hands out the most recently returned node or clones a
 * new one, and Return deactivates it and parks it under the holder.
 */
#include "engine/scene/Pool.h"

#include "engine/core/Assert.h"

namespace engine {

Pool::Pool(std::shared_ptr<Node> prototype, Node* holder) : prototype_(std::move(prototype)), holder_(holder) {
  ENG_ASSERT(prototype_ && holder_ && "Pool needs a template and a holder node");
}

Node* Pool::Take(Vec3 worldPosition, Node* parent) {
  Node* n = nullptr;
  while (!idle_.empty() && !n) {
    n = idle_.back();
    idle_.pop_back();
    if (n->IsDestroyed()) n = nullptr;
  }
  if (!n) {
    auto copy = prototype_->Clone();
    copy->SetActive(false);
    n = holder_->AddChild(std::move(copy));
    ++created_;
  }
  n->SetParent(parent ? parent : holder_);
  // Needs the new parent already set, and precedes activation so that OnEnable sees the final
  // position.
  n->SetWorldPosition(worldPosition);
  n->SetActive(true);
  return n;
}

void Pool::Return(Node* node) {
  if (!node || node->IsDestroyed()) return;
  node->SetActive(false);
  node->SetParent(holder_);
  idle_.push_back(node);
}

}  // namespace engine
