#pragma once
// Callbacks tied to a component's life. A callback that may arrive after its component went (a
// loader's answer, an advertisement's end, a popup's button) is wrapped once where it is made:
//
//   loader->Load(name, engine::WhileAlive(*this, [this](bool ok) { ... }));
//
// and does nothing once the component's destroy has begun. Signal listeners are tied to their
// component by Signal::Listen; delayed calls and sequences by the scheduler (Services.h).
#include "engine/scene/Component.h"

#include <utility>

namespace engine {

template <typename F>
auto WhileAlive(const Component& owner, F fn) {
  return [life = owner.LifeToken(), fn = std::move(fn)](auto&&... args) mutable {
    if (!life.expired()) fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace engine
