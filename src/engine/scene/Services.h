#pragma once
// The frame clock, the timed-sequence scheduler and the tween manager of the running game, created
// once by the application and reached here by components. Sequences and delayed calls started
// through these helpers are owned by the component: they stop when it is disabled or destroyed.
// Tweens whose target is a node stop when that node is destroyed.
#include "engine/flow/Clock.h"
#include "engine/flow/Scheduler.h"
#include "engine/flow/TweenManager.h"

namespace engine {

class Component;

// The frame services (not to be confused with the engine::services module: advertisements,
// analytics and the other outside services).
struct FrameServices {
  flow::Clock clock;
  flow::Scheduler scheduler{clock};
  flow::TweenManager tweens{clock};
};

// The process-wide frame services (created on first use).
FrameServices& GetServices();
inline const flow::FrameTime& Time() { return GetServices().clock.Now(); }
inline float DeltaTime() { return static_cast<float>(Time().deltaTime); }

// Starts a timed sequence owned by `owner`.
flow::TaskHandle StartCoroutine(const Component& owner, flow::Task task);
template <typename F>
requires std::is_invocable_r_v<flow::Task, F&> flow::TaskHandle StartCoroutine(const Component& owner, F fn);
// Runs fn once after delaySec (game time unless realTime), unless the owner stops first.
flow::TaskHandle Invoke(const Component& owner, double delaySec, std::function<void()> fn, bool realTime = false);
void StopCoroutine(flow::TaskHandle handle);
void StopAllCoroutines(const Component& owner);

// Wires the scene tree to the services: owners stop with their components, tweens with their nodes.
void ConnectServicesToScene();

}  // namespace engine

#include "engine/scene/Component.h"

template <typename F>
requires std::is_invocable_r_v<engine::flow::Task, F&> engine::flow::TaskHandle engine::StartCoroutine(
    const Component& owner, F fn) {
  return GetServices().scheduler.Start(owner.Owner(), std::move(fn));
}
