#pragma once
// Delayed calls bound to a screen object: the call belongs to the component that asked for it and
// never runs once that component is disabled or destroyed (a screen that went away cannot be called
// back). The delay is real time, so it also runs while the game's time scale is 0.
#include "engine/flow/Scheduler.h"

#include <functional>

namespace engine {
class Component;
}

namespace Vask {

class Delegate {
 public:
  Delegate() = delete;
  // Runs callback once, `time` seconds of real time from now, unless `behaviour` stops first. A null
  // callback is allowed and does nothing (no call is scheduled). A time of 0 or less runs it at once.
  static engine::flow::TaskHandle Schedule(const engine::Component& behaviour, float time,
                                           std::function<void()> callback);
};

}  // namespace Vask
