#pragma once
// Scenes registered by name and loaded one at a time, plus one persistent scene whose nodes survive
// every change (KeepAcrossScenes). Loads take effect at the scene-load step of the frame:
//   LoadScene(name)        replaces the active scene at the next load step.
//   LoadSceneAsync(name)   builds the scene over the next frames, reporting progress; with
//                          allowSceneActivation false it holds at 0.9 until allowed, then swaps.
// A scene's builder creates its nodes (usually one controller component); Awake/OnEnable run when
// the new scene becomes active, after the old one was destroyed.
#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class AsyncSceneLoad {
 public:
  float progress = 0.f;  // 0..0.9 while loading, 1 when done
  bool allowSceneActivation = true;
  bool isDone = false;
  bool failed = false;  // the scene cannot be loaded (not registered); isDone stays false
  std::string sceneName;
  std::function<void()> completed;  // called once, on the frame the scene became active
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static SceneManager& Instance();

  void Register(const std::string& name, Builder builder);
  bool IsRegistered(const std::string& name) const;
  // Queues a synchronous load (done at the next load step). Unknown names log an error and do nothing.
  void LoadScene(const std::string& name);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);

  Scene* ActiveScene() const { return active_.get(); }
  std::string ActiveSceneName() const { return active_ ? active_->Name() : std::string(); }
  Scene& Persistent();
  // Moves a root node (or the root of its tree) to the persistent scene.
  void KeepAcrossScenes(Node* node);
  // Finds a node by name in the active scene, then in the persistent one.
  Node* Find(std::string_view name) const;

  // Frame step: advances a pending load; answers true when a new scene became active this frame.
  bool Step();
  // Called after a scene becomes active (the runtime resets its scene clock here).
  void SetSceneLoadedHook(std::function<void(const std::string&)> hook) { loadedHook_ = std::move(hook); }
  // Destroys every scene (application quit).
  void Shutdown();

 private:
  void Activate(const std::string& name);

  std::map<std::string, Builder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingSync_;
  std::shared_ptr<AsyncSceneLoad> pendingAsync_;
  int asyncFrames_ = 0;
  std::function<void(const std::string&)> loadedHook_;
};

}  // namespace engine
