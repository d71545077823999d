#pragma once
// Components give nodes behaviour. The lifecycle, in order, for one component:
//   Awake      once, when its node is first active in an active scene (or at AddComponent if it already is)
//   OnEnable   each time it becomes enabled and active in the hierarchy (after Awake)
//   Start      once, before its first Update (at the start of the next update phase)
//   Update / LateUpdate   every frame while enabled and active
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  once, when its node or the component is destroyed, only if it was awoken
// Timed sequences and tweens owned by a component stop when it is disabled or destroyed
// (the scene calls the registered owner-stop hook with the component's address).
#include <memory>
#include <unordered_map>

namespace engine {

class Node;
class Scene;
struct Lifecycle;
using NodeMap = std::unordered_map<const Node*, Node*>;

class Component {
 public:
  virtual ~Component() = default;

  Node& node() const { return *node_; }
  Scene* scene() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // The identity under which sequences, delayed calls and tweens are owned.
  const void* Owner() const { return this; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Copy for Node::Clone. Components that cannot be copied answer nullptr (then they are skipped).
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a clone, fields that point at nodes of the copied subtree are moved to the copies.
  virtual void RemapReferences(const NodeMap&) {}

 protected:
  Component() = default;
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  // Maps a pointer into the cloned subtree; pointers outside it stay as they are.
  static Node* Remap(Node* n, const NodeMap& map);
  template <typename T>
  static T* RemapComponent(T* c, const NodeMap& map);

 private:
  friend class Node;
  friend class Scene;
  friend struct Lifecycle;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
};

// Implements Clone() through the copy constructor: `class Foo : public Cloneable<Foo>`.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine

#include "engine/scene/Node.h"

namespace engine {
template <typename T>
T* Component::RemapComponent(T* c, const NodeMap& map) {
  if (!c) return nullptr;
  Node* n = Remap(&c->node(), map);
  if (n == &c->node()) return c;
  // Same position among the copy's components of that type.
  int index = 0;
  for (auto& other : c->node().Components()) {
    if (other.get() == c) break;
    if (dynamic_cast<T*>(other.get())) ++index;
  }
  for (auto& other : n->Components())
    if (auto* t = dynamic_cast<T*>(other.get()); t && index-- == 0) return t;
  return nullptr;
}
}  // namespace engine
