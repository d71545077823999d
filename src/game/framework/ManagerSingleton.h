#pragma once
// A long-lived manager placed in one or more scenes: the first one created becomes Instance and is
// kept across scene changes; any later one destroys its own object at once.
//
//   class PopupManager : public Vask::ManagerSingleton<PopupManager> { ... };
//   PopupManager::Instance->ShowNoVideoPopup();
//
// A subclass that overrides Awake calls the base first and returns when IsInstance() is false;
// one that overrides OnDestroy calls the base.
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Vask {

template <typename T>
class ManagerSingleton : public engine::Component {
 public:
  static inline T* Instance = nullptr;

 protected:
  void Awake() override {
    if (Instance && Instance != this) {
      engine::Destroy(&node());
      return;
    }
    Instance = static_cast<T*>(this);
    engine::SceneManager::Instance().KeepAcrossScenes(&node());
  }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  bool IsInstance() const { return Instance == this; }
};

}  // namespace Vask
