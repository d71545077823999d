/*
 * Forwards a delayed call to the engine's scheduler in real time; a null callback gets an empty
 * handle.
 */
#include "game/framework/Delegate.h"

#include "engine/scene/Services.h"

namespace Vask {

engine::flow::TaskHandle Delegate::Schedule(const engine::Component& behaviour, float time,
                                            std::function<void()> callback) {
  if (!callback) return {};
  return engine::Invoke(behaviour, time, std::move(callback), /*realTime=*/true);
}

}  // namespace Vask
