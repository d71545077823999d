/*
 * Forwards component-level sequence and delayed-call requests to one process-wide scheduler, keyed
 * by the component's Owner() value; ConnectServicesToScene installs the scene hooks that cancel
 * that work again.
 */
#include "engine/scene/Services.h"

#include "engine/scene/Scene.h"

namespace engine {

FrameServices& GetServices() {
  static FrameServices services;
  return services;
}

flow::TaskHandle StartCoroutine(const Component& owner, flow::Task task) {
  return GetServices().scheduler.Start(owner.Owner(), std::move(task));
}

flow::TaskHandle Invoke(const Component& owner, double delaySec, std::function<void()> fn, bool realTime) {
  return GetServices().scheduler.Schedule(owner.Owner(), delaySec, std::move(fn), realTime);
}

void StopCoroutine(flow::TaskHandle handle) { GetServices().scheduler.Stop(handle); }
void StopAllCoroutines(const Component& owner) { GetServices().scheduler.StopAllOwnedBy(owner.Owner()); }

void ConnectServicesToScene() {
  // The value handed to this hook must equal the Owner() given to Start and Schedule, or nothing
  // would match.
  frame::SetOwnerStoppedHook([](const void* owner) { GetServices().scheduler.StopAllOwnedBy(owner); });
  frame::SetNodeDestroyedHook([](const void* node) { GetServices().tweens.KillTweensOf(node); });
}

}  // namespace engine
