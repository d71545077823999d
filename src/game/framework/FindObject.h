#pragma once
// Looks for a live component of a type among the loaded screens: the active scene first, then the
// objects kept across scene changes. Only active nodes count (a hidden screen object is not found).
#include "engine/scene/SceneManager.h"

namespace Vask {

template <typename T>
T* FindObjectOfType() {
  auto& sm = engine::SceneManager::Instance();
  engine::Scene* scenes[] = {sm.ActiveScene(), &sm.Persistent()};
  for (engine::Scene* scene : scenes) {
    if (!scene) continue;
    for (const auto& root : scene->Roots()) {
      if (root->IsDestroyed()) continue;
      for (T* t : root->template GetComponentsInChildren<T>(false))
        if (!t->node().IsDestroyed()) return t;
    }
  }
  return nullptr;
}

}  // namespace Vask
