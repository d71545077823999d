#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"

namespace engine {

SceneManager& SceneManager::Instance() {
  // Never destroyed: the application's quit destroys the scenes (Shutdown). A process that ends
  // inside a frame instead (exit() from a library, as the display library's handler of a lost
  // display does) would otherwise destroy them among the other statics, and their components'
  // OnDestroy would reach registries already gone (writes into freed memory).
  static SceneManager& manager = *new SceneManager;
  return manager;
}

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
    return;
  }
  pendingSync_ = name;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<AsyncSceneLoad>();
  load->sceneName = name;
  if (!IsRegistered(name)) {
    log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
    load->failed = true;  // never completes; callers answer the failure
    return load;
  }
  pendingAsync_ = load;
  asyncFrames_ = 0;
  return load;
}

Scene& SceneManager::Persistent() {
  if (!persistent_) {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent_->SetActive(true);
  }
  return *persistent_;
}

void SceneManager::KeepAcrossScenes(Node* node) {
  while (node->Parent()) node = node->Parent();
  Scene* from = node->GetScene();
  Scene& to = Persistent();
  if (from == &to || !from) return;
  std::shared_ptr<Node> keep = from->DetachRoot(node);
  if (!keep) return;
  // Moved without waking or sleeping: both scenes are active, so the node stays as it is.
  to.AdoptRoot(std::move(keep));
}

Node* SceneManager::Find(std::string_view name) const {
  if (active_)
    if (Node* n = active_->Find(name)) return n;
  return persistent_ ? persistent_->Find(name) : nullptr;
}

void SceneManager::Activate(const std::string& name) {
  if (active_) active_->DestroyAll();
  active_.reset();
  auto scene = std::make_unique<Scene>(name);
  // The builder runs while the new scene is still inactive, so its nodes wake together in
  // SetActive below, once active_ already points to their scene.
  builders_[name](*scene);
  active_ = std::move(scene);
  active_->SetActive(true);
  log::Debug("scene '{}' active", name);
  if (loadedHook_) loadedHook_(name);
}

bool SceneManager::Step() {
  if (!pendingSync_.empty()) {
    // Taken out before Activate, so a load requested by the builder or the loaded hook stays
    // queued for a later Step.
    std::string name = std::move(pendingSync_);
    pendingSync_.clear();
    pendingAsync_.reset();
    Activate(name);
    return true;
  }
  if (!pendingAsync_) return false;
  auto load = pendingAsync_;
  // Spread over a few frames so callers see progress rise, as a real asset load would.
  if (load->progress < 0.9f) {
    ++asyncFrames_;
    // Gives 0.3, 0.6 and 0.9 on the first three steps, so activation comes on the fourth at the
    // earliest.
    load->progress = std::min(0.9f, 0.3f * static_cast<float>(asyncFrames_));
    return false;
  }
  if (!load->allowSceneActivation) return false;
  pendingAsync_.reset();
  Activate(load->sceneName);
  load->progress = 1.f;
  load->isDone = true;
  if (load->completed) load->completed();
  return true;
}

void SceneManager::Shutdown() {
  pendingAsync_.reset();
  pendingSync_.clear();
  if (active_) active_->DestroyAll();
  active_.reset();
  if (persistent_) persistent_->DestroyAll();
  persistent_.reset();
}

}  // namespace engine
