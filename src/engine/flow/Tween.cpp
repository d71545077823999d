/*
 * Forwards calls on a weak handle to the core behind it. Settings lock the core through Live and
 * write into it, for the core and TweenManager::Update to read later; controls set the paused flag
 * or call the core's own operation. Inside a sequence, Pause, Play, Restart and Complete stop at
 * Nested with a warning. The locked pointer keeps the core alive until the call returns, even when
 * a callback kills the tween.
 */
#include "engine/flow/Tween.h"

#include "engine/core/Log.h"
#include "engine/flow/TweenManager.h"
#include "engine/flow/detail/TweenCore.h"

#include <cmath>

namespace engine::flow {
namespace {

// Timing controls of a tween inside a sequence belong to the sequence.
bool Nested(const detail::TweenCore& c, const char* what) {
  if (!c.parent) return false;
  log::Warn("tween: {} refused for a tween inside a sequence (control the sequence instead)", what);
  return true;
}

// NaN and infinity fail the finite test, and -0.5 fails the sign test; each gives 0 and an error
// line, so the tween then starts without a delay.
double CheckedSeconds(double sec, const char* what) {
  if (std::isfinite(sec) && sec >= 0) return sec;
  log::Error("tween: {} of {} s refused (must be finite and not negative); using 0", what, sec);
  return 0;
}

}  // namespace

// A killed core stays in the manager's list until the end of an Update, so lock() alone can still
// succeed; the killed test ends the handle at once.
std::shared_ptr<detail::TweenCore> Tween::Live() const {
  auto c = core_.lock();
  return c && !c->killed ? c : nullptr;
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
  auto c = Live();
  return c && !c->paused && !c->completed;
}

bool Tween::IsComplete() const {
  auto c = core_.lock();
  return c && c->completed;
}

int Tween::CompletedLoops() const {
  auto c = core_.lock();
  return c ? static_cast<int>(c->completedLoops) : 0;
}

double Tween::Duration() const {
  auto c = core_.lock();
  return c ? c->duration : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto c = Live()) {
    c->ease = ease;
    // EaseAt prefers a curve over the enum, so an old curve left here would hide the new ease.
    c->curve = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
  if (auto c = Live()) c->curve = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(double delaySec) {
  if (auto c = Live()) c->delay = CheckedSeconds(delaySec, "delay");
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = Live()) {
    // Any negative count becomes -1 and 0 becomes 1, so -5 loops forever and 3 stays 3.
    c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto c = Live()) c->relative = relative;
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (auto c = Live()) c->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto c = Live()) c->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (auto c = Live()) {
    // Must run before the field is overwritten: the manager moves one count from the old target to
    // the new one, which IsTweening and KillTweensOf rely on.
    if (c->manager && c->target != target) c->manager->Retarget(c->target, target);
    c->target = target;
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto c = Live()) c->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto c = Live()) c->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto c = Live()) c->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto c = Live()) c->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  if (auto c = Live()) c->onKill = std::move(fn);
  return *this;
}

void Tween::Pause() {
  if (auto c = Live(); c && !Nested(*c, "Pause")) c->paused = true;
}

void Tween::Play() {
  if (auto c = Live(); c && !Nested(*c, "Play")) c->paused = false;
}

void Tween::Restart() {
  if (auto c = Live(); c && !Nested(*c, "Restart")) c->Restart();
}

void Tween::Complete() {
  if (auto c = Live(); c && !Nested(*c, "Complete")) c->Complete();
}

void Tween::Kill(bool complete) {
  auto c = Live();
  if (!c) return;
  // A nested tween is killed where it stands, even with complete set. Its item stays in the
  // sequence, which skips it and keeps its length.
  if (complete && !c->parent) {
    c->CompleteAndKill();
  } else {
    c->Kill();
  }
}

}  // namespace engine::flow
