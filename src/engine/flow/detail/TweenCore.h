#pragma once
// Inside of tweens and sequences (flow module sources only). A TweenCore is owned by its
// manager's list while it plays on its own, or by its sequence; handles only watch it.
//
// Play position: the seconds played after the delay, split into a loop index and a time within
// the loop. GotoPosition renders any position, forwards or backwards (sequences move their
// children both ways), and fires the callbacks that the move crosses.
#include "engine/flow/Ease.h"
#include "engine/flow/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::flow::detail {

// Positions within this much of an end count as the end (frame times are sums of doubles).
constexpr double kTweenEpsilon = 1e-6;

class SequenceCore;

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // --- settings ---
  double duration = 0;  // one loop, seconds
  double delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::function<float(float)> curve;
  bool relative = false;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  const void* target = nullptr;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // --- state ---
  TweenManager* manager = nullptr;  // null once the manager is gone
  SequenceCore* parent = nullptr;   // set when placed in a sequence
  uint64_t createdFrame = 0;
  double elapsed = 0;   // on its own: seconds played, delay included
  double position = 0;  // last position rendered, after the delay
  long long completedLoops = 0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool paused = false;

  virtual bool IsSequence() const { return false; }
  // Seconds of all loops after the delay (infinite when looping forever).
  double TotalDuration() const;
  // Renders the position `pos` (seconds after the delay); completeNow ends the current loop and the tween.
  void GotoPosition(double pos, bool completeNow = false);
  // Back to the start value without callbacks (for a restart, or a sequence moving back before it).
  virtual void Rewind() = 0;

  // Outer operations, for tweens playing on their own: run user code, log and kill on an
  // exception, and defer Complete/Restart asked for by the tween's own callbacks.
  void Advance(double pos);
  void Complete();
  void Restart();
  void Kill();
  // Complete, then Kill (both deferred to the end of the current render when called from it).
  void CompleteAndKill();

 protected:
  // Reads the start value (first render after the delay).
  virtual void Startup() {}
  // Shows loop `loop` at `local` seconds into it.
  virtual void Render(long long loop, double local) = 0;
  float EaseAt(double progress) const;
  // Runs a callback; false when the tween was killed by it.
  bool Call(const std::function<void()>& fn);

 private:
  enum class Pending { None, Complete, Restart, CompleteAndKill };
  template <typename F>
  void Guarded(F&& step);
  void Settle();
  void Fail(const char* what);

  bool busy_ = false;
  Pending pending_ = Pending::None;
};

template <typename T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : get_(std::move(getter)), set_(std::move(setter)), end_(end) {}
  void Rewind() override;

 protected:
  void Startup() override;
  void Render(long long loop, double local) override;

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T end_;
  T from_{};
  T to_{};
};

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }
  bool IsSequence() const override { return true; }
  void Rewind() override;

  // Placement (before the sequence starts). `at` is the start time of the item.
  void AddTween(double at, std::shared_ptr<TweenCore> tween);
  void AddCallback(double at, std::function<void()> fn);
  void Shift(double sec);  // moves every item later
  double lastStart = 0;    // where Join places

  // Takes the tweens of `target` out of this sequence (and nested ones); answers how many.
  int KillChildrenOf(const void* target);
  // Kills every child (the sequence itself is being killed).
  void KillChildren();
  // Forgets the manager (it is being destroyed).
  void DetachManager();

 protected:
  void Startup() override;
  void Render(long long loop, double local) override;

 private:
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool applied = false;  // the tween was rendered since the last rewind
    double lastPos = 0;
  };
  void MoveTo(double t, bool fire);
  void SeekChild(Item& item, double local);
  double Timeline(long long loop, double local) const;

  std::vector<Item> items_;
  double prevTime_ = -1;  // timeline time last shown; -1 before the start
  long long prevLoop_ = -1;
};

}  // namespace engine::flow::detail
