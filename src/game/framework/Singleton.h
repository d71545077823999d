#pragma once
// A component that registers itself as `instance` when created (the latest one wins); unlike the
// other singleton bases it neither keeps its object across scenes nor removes duplicates.
#include "engine/scene/Component.h"

namespace Vask {

// A subclass that overrides Awake or OnDestroy calls the base.
template <typename T>
class Singleton : public engine::Component {
 public:
  static inline T* instance = nullptr;

 protected:
  void Awake() override { instance = static_cast<T*>(this); }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Vask
