#pragma once
// A scene: the roots of one screen's node tree, and the frame phases that drive its components.
// Components register themselves when enabled and active; the update phases iterate that list.
// Nodes destroyed during a frame are removed at the end of it (DestroyPending).
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  const std::string& Name() const { return name_; }

  // Adds a detached node as a root of this scene (the scene's node tree wakes if the scene is active).
  Node* AddRoot(std::shared_ptr<Node> node);
  Node* CreateRoot(std::string name) { return AddRoot(Node::Create(std::move(name))); }
  const std::vector<std::shared_ptr<Node>>& Roots() const { return roots_; }
  // First node of that name anywhere in the scene (roots first, then depth-first).
  Node* Find(std::string_view name) const;
  // Detaches a root (used when moving it to another scene); answers ownership.
  std::shared_ptr<Node> DetachRoot(Node* node);
  // Takes a root detached from another active scene without running lifecycle callbacks.
  void AdoptRoot(std::shared_ptr<Node> node);

  bool IsActive() const { return active_; }
  // Wakes every node (Awake/OnEnable) or puts it to sleep (OnDisable), without destroying.
  void SetActive(bool active);

  // Destroys every node of the scene now (OnDisable, then OnDestroy for every awoken component).
  void DestroyAll();

 private:
  friend class Node;
  std::string name_;
  bool active_ = false;
  std::vector<std::shared_ptr<Node>> roots_;
};

// The frame phases over every enabled, active component of every loaded scene, called by the
// runtime in this order each frame. Components enabled during a phase join from the next one.
namespace frame {
void RunStarts();
void RunUpdates();
void RunLateUpdates();
// Destroys the nodes and components queued with Destroy.
void DestroyPending();
size_t LiveComponentCount();
// Called with a component's owner identity when it is disabled or destroyed (stops its sequences and tweens).
void SetOwnerStoppedHook(std::function<void(const void*)> hook);
// Called with a node's address when it is destroyed (kills the tweens that target it).
void SetNodeDestroyedHook(std::function<void(const void*)> hook);
}  // namespace frame

// Marks a node (and its subtree) for destruction at the end of the frame; it goes inactive at once.
void Destroy(Node* node);
void Destroy(Component* component);

}  // namespace engine
