#pragma once
// Handle to a sequence: tweens, intervals and callbacks placed on one timeline that plays, loops
// and ends as a single tween. Made by TweenManager::CreateSequence and filled in the same frame:
//
//   seq.Append(a).Join(b).AppendInterval(0.4).AppendCallback(showStamp).SetLoops(2);
//
// Append places after everything so far; Join at the start of the item added last; Insert at a
// time; Prepend shifts everything later. A tween placed here must be fresh (not started, not in
// another sequence, not looping forever); it leaves the manager's own list and plays only here,
// reading its start value when the timeline first reaches it. Callbacks run when the timeline
// passes their time moving forwards (each loop; not on Yoyo's backward legs). Placement calls on a
// sequence that has started are refused with an error line.
#include "engine/flow/Tween.h"

#include <functional>

namespace engine::flow {

class Sequence : public Tween {
 public:
  Sequence() = default;

  // Places `tween` after the current end.
  Sequence& Append(Tween tween);
  // Places `tween` at 0 and moves everything else later by its length.
  Sequence& Prepend(Tween tween);
  // Places `tween` at the start time of the item placed last.
  Sequence& Join(Tween tween);
  // Places `tween` at `atSec` from the start.
  Sequence& Insert(double atSec, Tween tween);
  // Adds an empty stretch at the end.
  Sequence& AppendInterval(double sec);
  // Adds an empty stretch at the start, moving everything later.
  Sequence& PrependInterval(double sec);
  // Runs `fn` when the timeline reaches the current end.
  Sequence& AppendCallback(std::function<void()> fn);
  // Runs `fn` when the timeline reaches `atSec`.
  Sequence& InsertCallback(double atSec, std::function<void()> fn);

  // The settings of Tween, answering the sequence for chaining.
  Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
  Sequence& SetEase(std::function<float(float)> curve) { return Chain(Tween::SetEase(std::move(curve))); }
  Sequence& SetDelay(double delaySec) { return Chain(Tween::SetDelay(delaySec)); }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Chain(Tween::SetLoops(loops, type)); }
  Sequence& SetIgnoreTimeScale(bool ignore = true) { return Chain(Tween::SetIgnoreTimeScale(ignore)); }
  Sequence& SetAutoKill(bool autoKill) { return Chain(Tween::SetAutoKill(autoKill)); }
  Sequence& SetTarget(const void* target) { return Chain(Tween::SetTarget(target)); }
  Sequence& OnStart(std::function<void()> fn) { return Chain(Tween::OnStart(std::move(fn))); }
  Sequence& OnUpdate(std::function<void()> fn) { return Chain(Tween::OnUpdate(std::move(fn))); }
  Sequence& OnStepComplete(std::function<void()> fn) { return Chain(Tween::OnStepComplete(std::move(fn))); }
  Sequence& OnComplete(std::function<void()> fn) { return Chain(Tween::OnComplete(std::move(fn))); }
  Sequence& OnKill(std::function<void()> fn) { return Chain(Tween::OnKill(std::move(fn))); }

 private:
  using Tween::Tween;
  Sequence& Chain(Tween&) { return *this; }
  friend class TweenManager;
};

}  // namespace engine::flow
