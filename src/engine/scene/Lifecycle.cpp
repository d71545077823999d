// The component lifecycle and the frame phases, in one place.
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

struct Lifecycle {
  static inline std::vector<Component*> live;  // enabled and active; nullptr = removed
  static inline std::vector<Component*> pendingStart;
  static inline std::vector<std::shared_ptr<Node>> destroyNodes;
  static inline std::vector<Component*> destroyComponents;
  static inline std::function<void(const void*)> ownerStopped;
  static inline std::function<void(const void*)> nodeDestroyed;
  static inline bool holes = false;

  static void Register(Component* c) {
    live.push_back(c);
    if (!c->started_) pendingStart.push_back(c);
  }
  static void Unregister(Component* c) {
    auto it = std::find(live.rbegin(), live.rend(), c);
    if (it != live.rend()) {
      *it = nullptr;
      holes = true;
    }
    std::replace(pendingStart.begin(), pendingStart.end(), c, static_cast<Component*>(nullptr));
  }
  static void Enable(Component* c) {
    if (c->enabledCalled_) return;
    c->enabledCalled_ = true;
    Register(c);
    c->OnEnable();
  }
  static void Disable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Unregister(c);
    c->RunTies(Until::Disabled);
    c->OnDisable();
    if (ownerStopped) ownerStopped(c->Owner());
  }
  // The node just became active in the hierarchy: wake its components.
  static void Activate(Component* c) {
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && c->node_->activeInHierarchy_ && !c->destroyed_) Enable(c);
  }
  static void DestroyComponentNow(Component* c) {
    Disable(c);
    c->RunTies(Until::Destroyed);
    c->life_.reset();
    if (c->awoken_ && !c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
    c->destroyed_ = true;
    if (ownerStopped) ownerStopped(c->Owner());
  }
  static void DestroySubtreeNow(Node& n) {
    // Over the children as they stood (nodes of a dying subtree cannot be moved: SetParent refuses).
    const std::vector<std::shared_ptr<Node>> children = n.children_;
    for (const auto& child : children) DestroySubtreeNow(*child);
    for (size_t i = 0; i < n.components_.size(); ++i) DestroyComponentNow(n.components_[i].get());
    if (nodeDestroyed) nodeDestroyed(&n);
  }
  static void Compact() {
    if (!holes) return;
    live.erase(std::remove(live.begin(), live.end(), nullptr), live.end());
    holes = false;
  }

  static void DestroyNode(Node* node) {
    if (!node || node->destroyed_) return;
    node->MarkDestroyed();
    node->RefreshActive(false);
    std::shared_ptr<Node> keep = node->shared_from_this();
    destroyNodes.push_back(std::move(keep));
  }

  static void DestroyComponent(Component* component) {
    if (!component || component->destroyed_) return;
    Disable(component);
    destroyComponents.push_back(component);
  }

  static void RunStarts() {
    // Starts queued during this loop (components enabled by a Start) run in the same phase.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
      Component* c = pendingStart[i];
      if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
    pendingStart.erase(
        std::remove_if(pendingStart.begin(), pendingStart.end(), [](Component* c) { return !c || c->started_; }),
        pendingStart.end());
  }

  static void RunUpdates() {
    size_t n = live.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = live[i];
      if (c && c->started_) c->Update();
    }
  }

  static void RunLateUpdates() {
    size_t n = live.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = live[i];
      if (c && c->started_) c->LateUpdate();
    }
    Compact();
  }

  static void DestroyPending() {
    // Destroying may queue more (an OnDestroy that destroys another node): loop until empty.
    while (!destroyNodes.empty() || !destroyComponents.empty()) {
      auto comps = std::move(destroyComponents);
      destroyComponents.clear();
      for (Component* c : comps) {
        if (c->destroyed_) continue;
        DestroyComponentNow(c);
        auto& list = c->node_->components_;
        list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
      }
      auto nodes = std::move(destroyNodes);
      destroyNodes.clear();
      for (auto& n : nodes) {
        DestroySubtreeNow(*n);
        if (Node* p = n->parent_) {
          auto& ch = p->children_;
          ch.erase(std::remove(ch.begin(), ch.end(), n), ch.end());
          n->parent_ = nullptr;
        } else if (Scene* s = n->scene_) {
          s->DetachRoot(n.get());
        }
        n->SetSceneRecursive(nullptr);
      }
    }
    Compact();
  }
};

void Destroy(Node* node) { Lifecycle::DestroyNode(node); }
void Destroy(Component* component) { Lifecycle::DestroyComponent(component); }

// --- Node parts that drive the lifecycle ---

void Node::Attach(std::unique_ptr<Component> component) {
  ENG_ASSERT(!destroyed_ && "AddComponent on a destroyed node");
  Component* c = component.get();
  c->node_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) Lifecycle::Activate(c);
}

void Node::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroyed_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Callbacks may move nodes while this walks: the children are visited as they stood when the
  // walk began, each only while it is still our child (a node moved here meanwhile was refreshed by
  // that move). Components are only appended during a walk (removal waits for the frame's end), and
  // one attached meanwhile was woken by Attach.
  const std::vector<std::shared_ptr<Node>> children = children_;
  if (now) {
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) Lifecycle::Activate(components_[i].get());
    for (const auto& child : children)
      if (child->parent_ == this) child->RefreshActive(activeInHierarchy_);
  } else {
    for (const auto& child : children)
      if (child->parent_ == this) child->RefreshActive(false);
    for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) Lifecycle::Disable(components_[i].get());
  }
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->IsActive());
  RefreshActive(parentActive);
}

void Node::RemoveComponent(Component* component) { Destroy(component); }

void Node::MarkDestroyed() {
  destroyed_ = true;
  for (auto& ch : children_) ch->MarkDestroyed();
}

Node::~Node() = default;

// --- Component ---

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive node only the flag changes; Activate reads it when the node wakes.
  if (!node_ || !node_->activeInHierarchy_ || destroyed_) return;
  if (enabled) Lifecycle::Enable(this);
  else Lifecycle::Disable(this);
}

Component::~Component() { RunTies(Until::Destroyed); }

void Component::Tie(Until until, std::function<void()> undo) {
  if (undo) ties_.push_back({until, std::move(undo)});
}

void Component::RunTies(Until until) {
  if (ties_.empty()) return;
  // Taken out first: an undo may tie or run more.
  std::vector<TieEntry> due;
  std::erase_if(ties_, [&](TieEntry& t) {
    if (until == Until::Disabled && t.until != Until::Disabled) return false;
    due.push_back(std::move(t));
    return true;
  });
  for (auto it = due.rbegin(); it != due.rend(); ++it) it->undo();  // the latest tie goes first
}

std::weak_ptr<const void> Component::LifeToken() const {
  if (destroyed_) return {};
  if (!life_) life_ = std::make_shared<char>(0);
  return life_;
}

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy_ && !destroyed_; }

Scene* Component::scene() const { return node_ ? node_->GetScene() : nullptr; }

Node* Component::Remap(Node* n, const NodeMap& map) {
  if (!n) return nullptr;
  auto it = map.find(n);
  return it == map.end() ? n : it->second;
}

void Scene::DestroyAll() {
  std::vector<std::shared_ptr<Node>> roots = roots_;
  for (auto& r : roots) {
    r->MarkDestroyed();
    r->RefreshActive(false);
  }
  for (auto& r : roots) Lifecycle::DestroySubtreeNow(*r);
  // Destroys queued in this scene are done now; left in the queue they would reach nodes (and
  // parents) freed with the scene at the frame's end.
  auto inThisScene = [this](Node* n) { return n->scene_ == this; };
  auto& nodes = Lifecycle::destroyNodes;
  nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [&](auto& n) { return inThisScene(n.get()); }), nodes.end());
  auto& comps = Lifecycle::destroyComponents;
  comps.erase(std::remove_if(comps.begin(), comps.end(), [&](Component* c) { return inThisScene(c->node_); }),
              comps.end());
  for (auto& r : roots) r->SetSceneRecursive(nullptr);
  roots_.clear();
  active_ = false;
}

namespace frame {

void RunStarts() { Lifecycle::RunStarts(); }
void RunUpdates() { Lifecycle::RunUpdates(); }
void RunLateUpdates() { Lifecycle::RunLateUpdates(); }
void DestroyPending() { Lifecycle::DestroyPending(); }

size_t LiveComponentCount() {
  return static_cast<size_t>(
      std::count_if(Lifecycle::live.begin(), Lifecycle::live.end(), [](Component* c) { return c != nullptr; }));
}

void SetOwnerStoppedHook(std::function<void(const void*)> hook) { Lifecycle::ownerStopped = std::move(hook); }
void SetNodeDestroyedHook(std::function<void(const void*)> hook) { Lifecycle::nodeDestroyed = std::move(hook); }

}  // namespace frame
}  // namespace engine
