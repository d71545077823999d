#pragma once
// A screen component of which one instance is reached from anywhere through Instance().
//
//   class SongLoader : public SingletonComponent<SongLoader> { ... };
//   SongLoader::Instance()->Load(...);
//
// Instance(): when none is known, the first live T of the loaded screens becomes it; when there is
// none, one error line "<full type name> cannot be found" per call, and nullptr.
// Awake: a T that is not the instance destroys its whole object; the instance survives scene
// changes when isDestroyOnLoad is false (set it in the scene builder, before the scene wakes).
// Otherwise it goes with its screen and the next screen's T becomes the instance.
// A subclass that overrides Awake or OnDestroy calls the base version first.
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/FindObject.h"
#include "game/framework/TypeName.h"

template <typename T>
class SingletonComponent : public engine::Component {
 public:
  static inline T* instance = nullptr;
  bool isDestroyOnLoad = true;

  static T* Instance() {
    if (!instance) instance = Vask::FindObjectOfType<T>();
    if (!instance) engine::log::Error("{} cannot be found", Vask::detail::FullTypeName(typeid(T)));
    return instance;
  }

 protected:
  void Awake() override {
    if (!instance) instance = static_cast<T*>(this);
    if (instance != this) {
      engine::Destroy(&node());
      return;
    }
    if (!isDestroyOnLoad) engine::SceneManager::Instance().KeepAcrossScenes(&node());
  }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  // True when this object is the instance (a duplicate is on its way out).
  bool IsInstance() const { return instance == this; }
};
