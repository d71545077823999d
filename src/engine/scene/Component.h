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
// Signal listeners and other links are tied to it the same way (Tie, Until): they go as its disable
// or destroy begins, so none is left behind when it goes. Callbacks that may arrive after it went
// (loader answers, advertisements, popups) are guarded by its life token (engine/scene/Owned.h).
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;
class Scene;
struct Lifecycle;
using NodeMap = std::unordered_map<const Node*, Node*>;

// How long something tied to a component lasts.
enum class Until {
  Disabled,   // until its disable begins (OnDisable, also on the way to OnDestroy)
  Destroyed,  // until its destroy begins (OnDestroy); also while it is disabled
};

class Component {
 public:
  virtual ~Component();

  Node& node() const { return *node_; }
  Scene* scene() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // The identity under which sequences, delayed calls and tweens are owned.
  const void* Owner() const { return this; }
  // Ties `undo` to this component: it runs once, just before OnDisable (Until::Disabled) or just
  // before OnDestroy (either kind), or at the latest when the component object is deleted. Ties are
  // not copied by Clone. Signal listeners use it (Signal::Listen).
  void Tie(Until until, std::function<void()> undo);
  // A token that expires as the component's destroy begins (empty once it is destroyed). Held weakly
  // by callbacks that must not run on a component that went (engine::WhileAlive).
  std::weak_ptr<const void> LifeToken() const;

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
  struct TieEntry {
    Until until;
    std::function<void()> undo;
  };
  // Runs (and drops) the ties that end at `until`: Disabled ones only, or all for Destroyed.
  void RunTies(Until until);
  std::vector<TieEntry> ties_;
  mutable std::shared_ptr<const void> life_;  // made on the first LifeToken()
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
