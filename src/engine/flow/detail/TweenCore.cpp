/*
 * Turns a time position into values and callbacks, for single tweens and sequences. Advance,
 * Complete and Restart work inside Guarded, which ends the tween on an exception and otherwise
 * lets Settle carry out what callbacks asked for meanwhile. GotoPosition splits the position into
 * a loop and a time within it, calls the type's Render, then reports the update, loop ends and
 * completion. A sequence's Render moves along its timeline and drives its children through the
 * same GotoPosition. Callbacks may kill the tween, so killed is checked again after them.
 */
#include "engine/flow/detail/TweenCore.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/flow/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

namespace engine::flow::detail {

// ---------------------------------------------------------------- TweenCore

double TweenCore::TotalDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return std::max(duration, 0.0) * loops;
}

float TweenCore::EaseAt(double progress) const {
  // Only the input is clamped; a custom curve may answer values outside 0..1 and overshoot the end
  // value.
  const auto p = static_cast<float>(std::clamp(progress, 0.0, 1.0));
  return curve ? curve(p) : Evaluate(ease, p);
}

// Answers false once the tween is dead, which tells the caller to stop touching it.
bool TweenCore::Call(const std::function<void()>& fn) {
  if (fn) fn();
  return !killed;
}

void TweenCore::GotoPosition(double pos, bool completeNow) {
  // Re-entry (a callback of this tween moving it again) is deferred by the outer operations.
  struct BusyGuard {
    bool& b;
    bool was;
    explicit BusyGuard(bool& flag) : b(flag), was(flag) { b = true; }
    // Runs on exceptions too, so a throwing callback does not leave the tween marked busy.
    ~BusyGuard() { b = was; }
  } guard(busy_);

  if (!started) {
    // Happens once, as Rewind leaves `started` set: a replay reuses the first start value. Startup
    // reads that value before OnStart runs, so changes made in OnStart do not affect it.
    started = true;
    Startup();
    if (!Call(onStart)) return;
  }
  const double dur = std::max(duration, 0.0);
  long long loop = 0;
  double local = 0;
  bool complete = false;
  if (completeNow) {
    // Looping forever: the end of the loop being played is the only end there is.
    const long long current = dur > 0 ? static_cast<long long>(std::floor((position + kTweenEpsilon) / dur)) : 0;
    // For an endless tween of length 2 at position 5, this is loop 2, which ends at position 6.
    loop = loops < 0 ? current : loops - 1;
    local = dur;
    complete = true;
  } else if (dur <= kTweenEpsilon) {
    // Without a usable length there is nothing to divide by, so even an endless tween completes at
    // once.
    loop = loops < 0 ? 0 : loops - 1;
    local = dur;
    complete = true;
  } else {
    // The epsilon counts a position a rounding error short of a loop boundary as having reached
    // it; the clamp below then turns the slightly negative local time into 0.
    const double q = std::floor((std::max(pos, 0.0) + kTweenEpsilon) / dur);
    if (loops >= 0 && q >= loops) {
      loop = loops - 1;
      local = dur;
      complete = true;
    } else {
      // The cap keeps the conversion to an integer within range.
      loop = static_cast<long long>(std::min(q, 1e15));
      local = std::clamp(pos - q * dur, 0.0, dur);
    }
  }
  position = static_cast<double>(loop) * dur + local;

  const long long steps = complete ? loop + 1 : loop;
  if (steps < completedLoops) completedLoops = steps;  // moved backwards
  Render(loop, local);
  // The setter run by Render may itself have killed the tween.
  if (killed || !Call(onUpdate)) return;
  if (completedLoops < steps) {
    if (onStepComplete) {
      // A frame longer than many loops reports each of them.
      while (completedLoops < steps) {
        ++completedLoops;
        if (!Call(onStepComplete)) return;
      }
    }
    completedLoops = steps;
  }
  if (!complete) {
    // A parent timeline moving backwards can leave the end again; clearing the flag lets
    // OnComplete run on the next arrival.
    completed = false;
  } else if (!completed) {
    completed = true;
    Call(onComplete);
  }
}

template <typename F>
void TweenCore::Guarded(F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    Fail(e.what());
    return;
  } catch (...) {
    Fail("an exception that is not a std::exception");
    return;
  }
  // Reached only when the step did not throw; after a failure the tween is already dead.
  Settle();
}

void TweenCore::Fail(const char* what) {
  log::Error("tween of target {} ended by an exception: {}", target, what);
  busy_ = false;
  // Drops requests made before the exception, so that none is left waiting on the dead tween.
  pending_ = Pending::None;
  Kill();
}

void TweenCore::Settle() {
  // Asked for by the tween's own callbacks while it was rendering; done now that it is not.
  while (pending_ != Pending::None && !killed) {
    // The slot is emptied before acting, because these calls end in Settle again. It holds one
    // request, so the latest one wins.
    const Pending p = std::exchange(pending_, Pending::None);
    if (p == Pending::Complete) Complete();
    if (p == Pending::Restart) Restart();
    if (p == Pending::CompleteAndKill) CompleteAndKill();
  }
  // Comes after the requests: a Restart asked for in OnComplete has cleared `completed` by now, so
  // the tween lives on. Children are exempt because their sequence may replay them.
  if (completed && autoKill && !parent && !killed) Kill();
}

void TweenCore::Advance(double pos) {
  if (killed) return;
  Guarded([&] { GotoPosition(pos); });
}

void TweenCore::Complete() {
  if (killed || completed) return;
  if (busy_) {
    pending_ = Pending::Complete;
    return;
  }
  // A tween that has not started yet is started by this, so its start value is read and OnStart
  // runs first.
  Guarded([&] { GotoPosition(position, true); });
}

void TweenCore::Restart() {
  if (killed) return;
  if (busy_) {
    pending_ = Pending::Restart;
    return;
  }
  // Clearing elapsed makes the delay run again too.
  elapsed = 0;
  paused = false;
  Guarded([&] {
    if (started) Rewind();
  });
}

void TweenCore::CompleteAndKill() {
  if (killed) return;
  if (busy_) {
    pending_ = Pending::CompleteAndKill;
    return;
  }
  Complete();
  // Does nothing if auto-kill already ended the tween inside Complete.
  Kill();
}

void TweenCore::Kill() {
  if (killed) return;
  // Set before any callback, so a Kill from OnKill returns at once and the target count drops only
  // once.
  killed = true;
  if (manager && target) manager->Retarget(target, nullptr);
  // Children die first, so their OnKill runs before the sequence's own.
  if (IsSequence()) static_cast<SequenceCore*>(this)->KillChildren();
  try {
    if (onKill) onKill();
  } catch (const std::exception& e) {
    log::Error("tween of target {}: OnKill threw: {}", target, e.what());
  } catch (...) { log::Error("tween of target {}: OnKill threw", target); }
}

// ---------------------------------------------------------------- values

namespace {

// ValueTween is written once against Add, Sub, Times and Mix; a new value type needs all four,
// plus an instantiation below.
float Add(float a, float b) { return a + b; }
int Add(int a, int b) { return a + b; }
template <glm::length_t N>
glm::vec<N, float> Add(glm::vec<N, float> a, glm::vec<N, float> b) {
  return a + b;
}
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

float Sub(float a, float b) { return a - b; }
int Sub(int a, int b) { return a - b; }
template <glm::length_t N>
glm::vec<N, float> Sub(glm::vec<N, float> a, glm::vec<N, float> b) {
  return a - b;
}
Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

float Times(float a, long long k) { return a * static_cast<float>(k); }
int Times(int a, long long k) { return static_cast<int>(a * k); }
template <glm::length_t N>
glm::vec<N, float> Times(glm::vec<N, float> a, long long k) {
  return a * static_cast<float>(k);
}
Color Times(Color a, long long k) {
  const auto f = static_cast<float>(k);
  return {a.r * f, a.g * f, a.b * f, a.a * f};
}

// Written as a*(1-e) + b*e so that e = 0 and e = 1 give a and b exactly.
float Mix(float a, float b, float e) { return a * (1 - e) + b * e; }
// Rounds to the nearest whole number, halves away from zero: 0 to 10 at 0.25 gives 2.5, so 3.
int Mix(int a, int b, float e) { return static_cast<int>(std::lround(a * (1.0 - e) + b * static_cast<double>(e))); }
template <glm::length_t N>
glm::vec<N, float> Mix(glm::vec<N, float> a, glm::vec<N, float> b, float e) {
  return a * (1 - e) + b * e;
}
Color Mix(Color a, Color b, float e) {
  return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)};
}

}  // namespace

template <typename T>
void ValueTween<T>::Startup() {
  from_ = get_();
  // With a start of 2 and an end of 3, a relative tween runs to 5.
  to_ = relative ? Add(from_, end_) : end_;
}

template <typename T>
void ValueTween<T>::Render(long long loop, double local) {
  const double dur = std::max(duration, 0.0);
  double p = dur > 0 ? local / dur : 1.0;
  // Mirrored before easing, so the way back retraces the same curve: 0.2 into an odd loop is eased
  // as 0.8.
  if (loopType == LoopType::Yoyo && (loop & 1)) p = 1 - p;
  const float e = EaseAt(p);
  if (loopType == LoopType::Incremental && loop > 0) {
    // From 10 to 14, loop 2 shifts by 8 and runs from 18 to 22, starting where loop 1 ended.
    const T shift = Times(Sub(to_, from_), loop);
    set_(Mix(Add(from_, shift), Add(to_, shift), e));
  } else {
    set_(Mix(from_, to_, e));
  }
}

template <typename T>
void ValueTween<T>::Rewind() {
  completed = false;
  completedLoops = 0;
  position = 0;
  if (started) set_(from_);
}

// The member bodies are visible only here, so each type the manager creates must be instantiated
// here.
template class ValueTween<float>;
template class ValueTween<int>;
template class ValueTween<Vec2>;
template class ValueTween<Vec3>;
template class ValueTween<Vec4>;
template class ValueTween<Color>;

// ---------------------------------------------------------------- sequences

void SequenceCore::AddTween(double at, std::shared_ptr<TweenCore> tween) {
  // Having a parent makes the manager's Update skip this tween and drop it from its list; the item
  // keeps it alive from here on.
  tween->parent = this;
  // A tween at 1 with delay 0.2 and two loops of 0.5 ends at 2.2.
  const double end = at + tween->delay + tween->TotalDuration();
  items_.push_back(Item{at, std::move(tween), nullptr});
  duration = std::max(duration, end);
  lastStart = at;
}

void SequenceCore::AddCallback(double at, std::function<void()> fn) {
  items_.push_back(Item{at, nullptr, std::move(fn)});
  // A callback takes no time, but the timeline must be long enough to reach it.
  duration = std::max(duration, at);
  lastStart = at;
}

void SequenceCore::Shift(double sec) {
  for (Item& item : items_) item.at += sec;
  duration += sec;
}

void SequenceCore::Startup() {
  // Timeline order; items placed at the same time keep the order they were added in.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

double SequenceCore::Timeline(long long loop, double local) const {
  const double dur = std::max(duration, 0.0);
  // On the way back of a timeline of length 2, local 0.5 is time 1.5.
  double t = (loopType == LoopType::Yoyo && (loop & 1)) ? dur - local : local;
  // A linear sequence keeps exact times (no round trip through a float ease).
  if (dur > 0 && (curve || ease != Ease::Linear)) t = dur * EaseAt(t / dur);
  return t;
}

void SequenceCore::Render(long long loop, double local) {
  const double dur = std::max(duration, 0.0);
  const bool yoyo = loopType == LoopType::Yoyo;
  // A negative prevLoop_ means nothing has been played since the start or the last Rewind.
  if (prevLoop_ >= 0 && loop != prevLoop_) {
    if (loop > prevLoop_) {
      MoveTo(Timeline(prevLoop_, dur), true);  // finish the loop being left
      if (killed) return;
      if (!yoyo) {
        // Jumps back without firing callbacks. Yoyo needs no jump, since its next leg begins where
        // this one ended.
        MoveTo(0, false);
        prevTime_ = -1;  // the callbacks at 0 run again
      }
    } else {
      // Going back over a loop boundary: return to the beginning of the loop being left, then
      // enter the earlier loop from its end.
      MoveTo(Timeline(prevLoop_, 0), false);
      if (!yoyo) MoveTo(dur, false);
    }
  }
  prevLoop_ = loop;
  MoveTo(Timeline(loop, local), true);
}

void SequenceCore::MoveTo(double t, bool fire) {
  if (t >= prevTime_) {
    const double from = prevTime_;
    prevTime_ = t;
    for (size_t i = 0; i < items_.size() && !killed; ++i) {
      Item& item = items_[i];
      if (item.tween) {
        // Callbacks fire for times after `from` up to and including `t`, so one lying exactly on a
        // step runs once. The initial -1 lets those at 0 run.
        SeekChild(item, t - item.at);
      } else if (fire && item.callback && from < item.at && item.at <= t) {
        item.callback();
      }
    }
  } else {
    prevTime_ = t;
    // With A at 0 and B at 1 on one property, going back to 0.5 first restores B's start value,
    // then A sets its own.
    for (size_t i = items_.size(); i-- > 0 && !killed;) {
      if (items_[i].tween) SeekChild(items_[i], t - items_[i].at);
    }
  }
}

void SequenceCore::SeekChild(Item& item, double local) {
  TweenCore& child = *item.tween;
  if (child.killed) return;
  // For an item at 1 with delay 0.2, timeline 1.5 gives local 0.5 and position 0.3.
  double pos = local - child.delay;
  if (pos < -kTweenEpsilon) {
    // A child not reached yet has read no start value, so there is nothing to put back.
    if (item.applied) {
      child.Rewind();
      item.applied = false;
    }
    return;
  }
  const double total = child.TotalDuration();
  pos = pos >= total - kTweenEpsilon ? total : std::max(pos, 0.0);
  // A finished child stays at the same position and is not rendered again, so it does not
  // overwrite a later tween of the same property.
  if (item.applied && pos == item.lastPos) return;
  item.applied = true;
  item.lastPos = pos;
  child.GotoPosition(pos);
}

void SequenceCore::Rewind() {
  if (started) MoveTo(0, false);  // children after 0 rewind in reverse order, so the first start value wins
  prevTime_ = -1;
  prevLoop_ = -1;
  completed = false;
  completedLoops = 0;
  position = 0;
}

int SequenceCore::KillChildrenOf(const void* target) {
  int count = 0;
  for (Item& item : items_) {
    if (!item.tween || item.tween->killed) continue;
    if (item.tween->target == target) {
      // The dead child keeps its place, so the sequence's length and the other items' times do not
      // change.
      item.tween->Kill();
      ++count;
    } else if (item.tween->IsSequence()) {
      count += static_cast<SequenceCore&>(*item.tween).KillChildrenOf(target);
    }
  }
  return count;
}

void SequenceCore::KillChildren() {
  for (Item& item : items_) {
    if (item.tween) item.tween->Kill();
  }
}

void SequenceCore::DetachManager() {
  manager = nullptr;
  for (Item& item : items_) {
    if (!item.tween) continue;
    if (item.tween->IsSequence()) {
      static_cast<SequenceCore&>(*item.tween).DetachManager();
    } else {
      item.tween->manager = nullptr;
    }
  }
}

}  // namespace engine::flow::detail
