#pragma once
// Scene tree: named nodes with a 3D transform, an active flag, sibling order, a layer and components.
//
// Ownership: a node owns its children and its components. Scene roots are owned by their Scene.
// Lifecycle of components (written down once, see Component.h): Awake when the node first becomes
// active in the hierarchy, OnEnable/OnDisable as the active state changes, Start before the first
// Update, OnDestroy when destroyed. Destroy() is deferred to the end of the frame; until then the
// node is inactive and flagged as destroyed.
#include "engine/core/Math.h"

#include <glm/mat4x4.hpp>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Scene;
struct Lifecycle;

using NodeMap = std::unordered_map<const class Node*, class Node*>;

class Node : public std::enable_shared_from_this<Node> {
 public:
  static std::shared_ptr<Node> Create(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer = 0;

  // --- transform (local to the parent) ---
  Vec3 localPosition{0, 0, 0};
  Vec3 localEulerDegrees{0, 0, 0};  // rotation, applied Z then X then Y
  Vec3 localScale{1, 1, 1};
  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 world);
  Vec3 LossyScale() const;

  // --- hierarchy ---
  Node* Parent() const { return parent_; }
  const std::vector<std::shared_ptr<Node>>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t i) const { return children_[i].get(); }
  // Moves this node under `parent` (nullptr: becomes a root of its scene). Keeps the world position when asked.
  void SetParent(Node* parent, bool worldPositionStays = false);
  // Adds a detached node (Create or Clone result) as the last child; answers it.
  Node* AddChild(std::shared_ptr<Node> child);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // "a/b/c" relative path of direct children names; nullptr when absent.
  Node* Find(std::string_view path) const;
  // Depth-first search by name in the whole subtree (not this node).
  Node* FindDeep(std::string_view name) const;
  bool IsChildOf(const Node* ancestor) const;
  Scene* GetScene() const;

  // --- active state ---
  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  bool IsDestroyed() const { return destroyed_; }

  // --- components ---
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>(); t && (includeInactive || activeInHierarchy_)) return t;
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Visit([&](const Node& n) {
      if (!includeInactive && !n.activeInHierarchy_) return false;
      for (auto& c : n.components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      return true;
    });
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Destroys one component at the end of the frame.
  void RemoveComponent(Component* component);

  // Deep copy of this subtree (components cloned, references among the copied nodes remapped).
  // The copy is detached and inactive-safe: its components wake when it joins an active tree.
  std::shared_ptr<Node> Clone() const;

  // Visits this node and its subtree depth-first; the visitor answers false to skip a subtree.
  void Visit(const std::function<bool(const Node&)>& visitor) const;

 private:
  friend class Scene;
  friend class Component;
  friend struct Lifecycle;
  explicit Node(std::string name);
  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  void SetSceneRecursive(Scene* scene);
  void MarkDestroyed();
  std::shared_ptr<Node> CloneInto(NodeMap& map) const;
  void RemapAfterClone(const NodeMap& map);

  std::string name_;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true only inside an active scene
  bool destroyed_ = false;
};

}  // namespace engine
