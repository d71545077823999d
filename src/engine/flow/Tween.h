#pragma once
// Handle to one tween (or sequence) of a TweenManager, with the fluent settings and controls.
//
//   tweens.To<float>(get, set, 1.7f, 0.5).SetEase(Ease::OutBack).SetTarget(node).OnComplete(done);
//
// A handle is weak: it never keeps the tween alive, and every call on a tween that ended (was
// killed, or completed with auto-kill) does nothing and answers false/0. Settings are meant for
// before the tween starts (it starts on the frame after it was made, after its delay); the
// callbacks may be set at any time. Inside a sequence, a tween's timing belongs to the sequence:
// Pause, Play, Restart and Complete are refused there, and Kill only takes it out of the sequence.
//
// Times are in seconds of game time, or of real time with SetIgnoreTimeScale. The default ease
// is OutQuad (Linear for sequences). Loops: count (-1 forever); Restart jumps back to the start,
// Yoyo plays forwards then backwards, Incremental adds the change again on every loop.
#include "engine/flow/Ease.h"

#include <functional>
#include <memory>

namespace engine::flow {

enum class LoopType { Restart, Yoyo, Incremental };

class TweenManager;
class Sequence;
namespace detail {
class TweenCore;
}

class Tween {
 public:
  Tween() = default;

  // True until the tween is killed (auto-kill kills it when it completes).
  bool IsActive() const;
  // Active, not paused and not yet complete.
  bool IsPlaying() const;
  // Reached its end (stays true for a tween kept with SetAutoKill(false)).
  bool IsComplete() const;
  // Loops finished so far.
  int CompletedLoops() const;
  // Length of one loop in seconds, without the delay.
  double Duration() const;

  // The curve of each loop (OutQuad unless set).
  Tween& SetEase(Ease ease);
  // A custom curve, progress 0..1 to eased progress (it should map 0 to 0 and 1 to 1).
  Tween& SetEase(std::function<float(float)> curve);
  // Seconds to wait before starting, once (not repeated by loops).
  Tween& SetDelay(double delaySec);
  // Number of loops (-1: forever; 0 is taken as 1) and how each loop begins.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the value at the start.
  Tween& SetRelative(bool relative = true);
  // Runs on real time: keeps going while the game's time scale is 0.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // With false the tween survives its completion (so Restart can replay it) until killed.
  Tween& SetAutoKill(bool autoKill);
  // The object the tween animates, for TweenManager::KillTweensOf; never read.
  Tween& SetTarget(const void* target);

  // Once, when the tween starts after its delay.
  Tween& OnStart(std::function<void()> fn);
  // After each change of the value.
  Tween& OnUpdate(std::function<void()> fn);
  // Each time a loop ends.
  Tween& OnStepComplete(std::function<void()> fn);
  // Once per play, when the last loop ends (also through Complete or Kill(true)).
  Tween& OnComplete(std::function<void()> fn);
  // When the tween is killed, by Kill, auto-kill or KillTweensOf.
  Tween& OnKill(std::function<void()> fn);

  // Stops advancing; the value stays.
  void Pause();
  // Advances again after Pause.
  void Play();
  // Back to the start value and the start of the delay, playing.
  void Restart();
  // Jumps to the end now and calls OnComplete; a tween looping forever ends at the end of its
  // current loop (Yoyo: of its current leg; Incremental: with that loop's change added).
  void Complete();
  // Ends the tween now; with complete = true it first jumps to its end like Complete.
  void Kill(bool complete = false);

  explicit operator bool() const { return IsActive(); }

 protected:
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  // The live core, or null when the tween ended.
  std::shared_ptr<detail::TweenCore> Live() const;

  std::weak_ptr<detail::TweenCore> core_;

  friend class TweenManager;
  friend class Sequence;
};

}  // namespace engine::flow
