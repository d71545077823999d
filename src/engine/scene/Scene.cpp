/*
 * Owns the root nodes through shared pointers and passes the scene's active flag down their trees.
 * AddRoot brings a node to the scene's current state, whereas DetachRoot followed by AdoptRoot
 * hands a root over without that refresh.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

Node* Scene::AddRoot(std::shared_ptr<Node> node) {
  ENG_ASSERT(node && !node->Parent() && !node->GetScene() && "AddRoot takes a detached node");
  Node* raw = node.get();
  roots_.push_back(std::move(node));
  raw->SetSceneRecursive(this);
  raw->RefreshActive(active_);
  return raw;
}

std::shared_ptr<Node> Scene::DetachRoot(Node* node) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [node](auto& p) { return p.get() == node; });
  if (it == roots_.end()) return nullptr;
  // Takes a share before the erase, so the node outlives its removal from the list.
  std::shared_ptr<Node> keep = *it;
  roots_.erase(it);
  return keep;
}

void Scene::AdoptRoot(std::shared_ptr<Node> node) {
  node->SetSceneRecursive(this);
  roots_.push_back(std::move(node));
}

Node* Scene::Find(std::string_view name) const {
  for (auto& r : roots_)
    if (r->Name() == name) return r.get();
  for (auto& r : roots_)
    if (Node* n = r->FindDeep(name)) return n;
  return nullptr;
}

void Scene::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  // Iterates a copy, since callbacks run by the refresh may add or detach roots.
  std::vector<std::shared_ptr<Node>> roots = roots_;
  for (auto& r : roots) r->RefreshActive(active);
}

}  // namespace engine
