/*
 * Builds a sequence by placing tweens, gaps and callbacks at times counted from its start. Each
 * call first asks Placeable whether the sequence can still be filled, and calls that take a tween
 * then ask Fresh about it. A refused call logs an error, leaves the sequence as it was and still
 * returns it, so a chain of calls goes on. Two values steer placement: duration, where appended
 * items go, and lastStart, where Join puts its tween.
 */
#include "engine/flow/Sequence.h"

#include "engine/core/Log.h"
#include "engine/flow/detail/TweenCore.h"

#include <cmath>

namespace engine::flow {
namespace {

using detail::SequenceCore;
using detail::TweenCore;

// The sequence, when items may still be placed in it; otherwise null after one error line.
SequenceCore* Placeable(const std::shared_ptr<TweenCore>& seq, const char* what) {
  if (!seq) {
    log::Error("sequence: {} on a sequence that is no longer alive", what);
    return nullptr;
  }
  if (seq->started || seq->elapsed > 0) {
    log::Error("sequence: {} refused, the sequence has already started", what);
    return nullptr;
  }
  if (seq->parent) {
    log::Error("sequence: {} refused, the sequence is already inside another (fill it first)", what);
    return nullptr;
  }
  // The cast is unchecked and relies on the caller passing the core of a Sequence.
  return static_cast<SequenceCore*>(seq.get());
}

// The tween, when it may be placed in `seq`; otherwise null after one error line.
std::shared_ptr<TweenCore> Fresh(SequenceCore* seq, const std::shared_ptr<TweenCore>& tween, const char* what) {
  if (!tween || tween->killed) {
    log::Error("sequence: {} of a tween that is no longer alive", what);
    return nullptr;
  }
  // Placeable has just shown that seq has no parent and has not started, so the tests below would
  // let seq itself through; this walk stops it.
  for (const TweenCore* p = seq; p; p = p->parent) {
    if (p == tween.get()) {
      log::Error("sequence: {} of a sequence into itself", what);
      return nullptr;
    }
  }
  if (tween->parent) {
    log::Error("sequence: {} of a tween that is already inside a sequence", what);
    return nullptr;
  }
  if (tween->started || tween->elapsed > 0) {
    log::Error("sequence: {} of a tween that has already started", what);
    return nullptr;
  }
  if (tween->manager != seq->manager) {
    log::Error("sequence: {} of a tween of another tween manager", what);
    return nullptr;
  }
  // Comes last so that a refused tween keeps its endless loops, and before Prepend reads
  // TotalDuration.
  if (tween->loops < 0) {
    log::Error("sequence: {} of a tween that loops forever; it plays one loop here", what);
    tween->loops = 1;
  }
  return tween;
}

bool ValidTime(double sec, const char* what) {
  if (std::isfinite(sec) && sec >= 0) return true;
  log::Error("sequence: {} at {} s refused (must be finite and not negative)", what, sec);
  return false;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  if (auto* seq = Placeable(Live(), "Append")) {
    if (auto t = Fresh(seq, tween.Live(), "Append")) seq->AddTween(seq->duration, std::move(t));
  }
  return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
  if (auto* seq = Placeable(Live(), "Prepend")) {
    if (auto t = Fresh(seq, tween.Live(), "Prepend")) {
      // Makes room at the front before the tween goes in at 0: a 0.5 s delay and 1 s of play move
      // the existing items by 1.5 s.
      seq->Shift(t->delay + t->TotalDuration());
      seq->AddTween(0, std::move(t));
    }
  }
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (auto* seq = Placeable(Live(), "Join")) {
    if (auto t = Fresh(seq, tween.Live(), "Join")) seq->AddTween(seq->lastStart, std::move(t));
  }
  return *this;
}

Sequence& Sequence::Insert(double atSec, Tween tween) {
  // A null seq skips ValidTime, so a refused call logs one line, not two.
  if (auto* seq = Placeable(Live(), "Insert"); seq && ValidTime(atSec, "Insert")) {
    if (auto t = Fresh(seq, tween.Live(), "Insert")) seq->AddTween(atSec, std::move(t));
  }
  return *this;
}

Sequence& Sequence::AppendInterval(double sec) {
  if (auto* seq = Placeable(Live(), "AppendInterval"); seq && ValidTime(sec, "AppendInterval")) {
    // The gap counts as the last item: after a 1 s gap on a 2 s sequence, Join places at 2 and
    // Append at 3.
    seq->lastStart = seq->duration;
    seq->duration += sec;
  }
  return *this;
}

Sequence& Sequence::PrependInterval(double sec) {
  if (auto* seq = Placeable(Live(), "PrependInterval"); seq && ValidTime(sec, "PrependInterval")) {
    seq->Shift(sec);
    // A Join that follows starts together with the new gap.
    seq->lastStart = 0;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* seq = Placeable(Live(), "AppendCallback")) seq->AddCallback(seq->duration, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(double atSec, std::function<void()> fn) {
  if (auto* seq = Placeable(Live(), "InsertCallback"); seq && ValidTime(atSec, "InsertCallback")) {
    seq->AddCallback(atSec, std::move(fn));
  }
  return *this;
}

}  // namespace engine::flow
