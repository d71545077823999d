/*
 * Keeps the node tree: transforms, parent and scene links, lookup and cloning. Children are owned
 * by their parent, or roots by their scene, through shared pointers, while the links upwards are
 * plain pointers. World values are computed by walking up the parents on each call. Operations
 * that attach a node set the links and scene first and refresh the active state last, because that
 * refresh can run component callbacks that look at the tree.
 */
#include "engine/scene/Node.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

// Nodes must be held by a shared_ptr, since SetParent relies on shared_from_this.
std::shared_ptr<Node> Node::Create(std::string name) { return std::shared_ptr<Node>(new Node(std::move(name))); }

glm::mat4 Node::LocalMatrix() const {
  // A point is scaled first, then turned about z, x and y in that order, then moved; changing the
  // order of these calls changes every rotated node.
  glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition);
  if (localEulerDegrees.y != 0) m = glm::rotate(m, glm::radians(localEulerDegrees.y), {0, 1, 0});
  if (localEulerDegrees.x != 0) m = glm::rotate(m, glm::radians(localEulerDegrees.x), {1, 0, 0});
  if (localEulerDegrees.z != 0) m = glm::rotate(m, glm::radians(localEulerDegrees.z), {0, 0, 1});
  return glm::scale(m, localScale);
}

glm::mat4 Node::WorldMatrix() const { return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

Vec3 Node::WorldPosition() const {
  // A node's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return parent_ ? Vec3(parent_->WorldMatrix() * Vec4(localPosition, 1.f)) : localPosition;
}

void Node::SetWorldPosition(Vec3 world) {
  // Needs an invertible parent matrix, so no ancestor may have a zero scale on an axis.
  localPosition = parent_ ? Vec3(glm::inverse(parent_->WorldMatrix()) * Vec4(world, 1.f)) : world;
}

// Multiplies the scales per axis and ignores rotation, so it is only approximate when a turned
// node sits under an unevenly scaled parent.
Vec3 Node::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale : localScale; }

Scene* Node::GetScene() const { return scene_; }

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  ENG_ASSERT(parent != this && (!parent || !parent->IsChildOf(this)) && "SetParent would make a cycle");
  // Nothing to do for the same parent, or for a root staying a root; the sibling order is kept.
  if (parent == parent_ && (parent || scene_)) return;
  if (destroyed_ || (parent && parent->destroyed_)) {
    // A dying subtree is taken apart at the frame's end, all of it: nothing moves in or out.
    log::Error("SetParent of '{}' refused: {} is being destroyed", name_, destroyed_ ? "the node" : "the new parent");
    return;
  }
  // Read before the links change, as both values depend on the old parent.
  Vec3 world = WorldPosition();
  Vec3 worldScale = LossyScale();
  // The sibling list may hold the last reference, so this one keeps the node alive between removal
  // and insertion.
  std::shared_ptr<Node> self = shared_from_this();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
  } else if (scene_) {
    scene_->DetachRoot(this);
  }
  Scene* targetScene = parent ? parent->scene_ : scene_;
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(self);
    SetSceneRecursive(parent->scene_);
  } else {
    ENG_ASSERT(targetScene && "SetParent(nullptr) on a node outside any scene: use Scene::AddRoot");
    targetScene->roots_.push_back(self);
    SetSceneRecursive(targetScene);
  }
  if (worldPositionStays) {
    SetWorldPosition(world);
    Vec3 ps = parent ? parent->LossyScale() : Vec3(1);
    // World scale 6 under a parent of scale 2 gives local 3; an axis where the parent's scale is 0
    // keeps its old value. Rotation is not compensated, so it follows the new parent.
    for (int i = 0; i < 3; ++i)
      if (ps[i] != 0) localScale[i] = worldScale[i] / ps[i];
  }
  bool parentActive = parent ? parent->activeInHierarchy_ : (scene_ && scene_->IsActive());
  RefreshActive(parentActive);
}

Node* Node::AddChild(std::shared_ptr<Node> child) {
  ENG_ASSERT(child && !child->parent_ && !child->scene_ && "AddChild takes a detached node (Create or Clone)");
  Node* raw = child.get();
  child->parent_ = this;
  children_.push_back(std::move(child));
  // The scene is set before activation, so an Awake run by the next call already sees it.
  raw->SetSceneRecursive(scene_);
  raw->RefreshActive(activeInHierarchy_);
  return raw;
}

int Node::SiblingIndex() const {
  // A detached node searches its own children, does not find itself there and answers 0.
  const auto& sib = parent_ ? parent_->children_ : (scene_ ? scene_->Roots() : children_);
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_ && !scene_) return;  // detached: no siblings
  auto& sib = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
  if (it == sib.end()) return;
  std::shared_ptr<Node> self = *it;
  sib.erase(it);
  // The index counts the siblings without this node: in A, B, C, moving A to 1 gives B, A, C.
  // Clamping also lets SetAsLastSibling pass a huge index.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows names separated by '/', taking the first child that matches at each level without trying
// later namesakes. An empty path answers this node, and "a/" finds the same node as "a".
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(cur);
}

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match can
// win over a shallower one. The node itself is not tested.
Node* Node::FindDeep(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* n = c->FindDeep(name)) return n;
  }
  return nullptr;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

void Node::Visit(const std::function<bool(const Node&)>& visitor) const {
  // Answering false skips this node's subtree only; its siblings are still visited.
  if (!visitor(*this)) return;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(visitor);
}

// Copies the subtree and records each original with its copy in the map. The copies have no scene
// and are not active in the hierarchy, so no lifecycle callback runs until the result is attached.
std::shared_ptr<Node> Node::CloneInto(NodeMap& map) const {
  auto copy = Node::Create(name_);
  map[this] = copy.get();
  copy->layer = layer;
  copy->localPosition = localPosition;
  copy->localEulerDegrees = localEulerDegrees;
  copy->localScale = localScale;
  copy->activeSelf_ = activeSelf_;
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto cc = c->Clone()) {
      cc->node_ = copy.get();
      copy->components_.push_back(std::move(cc));
    }
  }
  for (auto& ch : children_) {
    if (ch->destroyed_) continue;
    auto cch = ch->CloneInto(map);
    cch->parent_ = copy.get();
    copy->children_.push_back(std::move(cch));
  }
  return copy;
}

// Runs only after the whole subtree is copied, because a component may point at a node that is
// copied later than itself.
void Node::RemapAfterClone(const NodeMap& map) {
  for (auto& c : components_) c->RemapReferences(map);
  for (auto& ch : children_) ch->RemapAfterClone(map);
}

std::shared_ptr<Node> Node::Clone() const {
  NodeMap map;
  auto copy = CloneInto(map);
  copy->RemapAfterClone(map);
  return copy;
}

}  // namespace engine
