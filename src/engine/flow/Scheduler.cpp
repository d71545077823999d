#include "engine/flow/Scheduler.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/flow/Background.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::flow {
namespace detail {

// A wait that ends within this much of the frame time counts as ended: frame times are sums of
// doubles (120 frames of 1/60 s add up to 1.9999999999999978), and a 2 s wait must end on frame 120.
constexpr double kTimeEpsilon = 1e-6;

enum class Wait { None, GameTime, RealTime, NextFrame, EndOfFrame, Condition };

struct TaskRecord {
  Scheduler* scheduler = nullptr;
  uint64_t id = 0;
  const void* owner = nullptr;
  Task::CoroHandle root;
  std::coroutine_handle<> leaf;  // innermost suspended coroutine of the task
  std::shared_ptr<void> keepAlive;

  Wait wait = Wait::None;
  double wakeTime = 0;
  uint64_t wakeFrame = 0;
  std::function<bool()> pred;
  bool predWant = true;
  std::exception_ptr predError;  // thrown by pred while polled; rethrown inside the task

  // Ideal start of the current segment: where the last wait ended, in game and in real time.
  double cursor = 0;
  double realCursor = 0;

  bool running = false;
  bool stopRequested = false;
  bool dead = false;

  const FrameTime& Now() const { return scheduler->clock_.Now(); }
  void SyncCursorsToNow() {
    cursor = Now().time;
    realCursor = Now().realTime;
  }
  // A time wait ended at `wake`; the other time base follows at the current frame's scale.
  void AdvanceCursor(bool real, double wake) {
    const FrameTime& now = Now();
    if (real) {
      realCursor = wake;
      cursor = std::max(cursor, now.time - (now.realTime - wake) * now.timeScale);
    } else {
      cursor = wake;
      const double lag = now.timeScale > 0 ? (now.time - wake) / now.timeScale : 0;
      realCursor = std::max(realCursor, now.realTime - lag);
    }
  }
};

bool TimeAwaiter::await_ready() {
  if (record->stopRequested) return false;
  if (std::isnan(sec)) {
    log::Error("timed sequence: wait of NaN seconds; not waiting");
    sec = 0;
  }
  const FrameTime& now = record->Now();
  wake = (real ? record->realCursor : record->cursor) + std::max(sec, 0.0);
  if (wake <= (real ? now.realTime : now.time) + kTimeEpsilon) {
    record->AdvanceCursor(real, wake);
    return true;
  }
  return false;
}

void TimeAwaiter::await_suspend(std::coroutine_handle<> h) {
  record->leaf = h;
  record->wait = real ? Wait::RealTime : Wait::GameTime;
  record->wakeTime = wake;
}

void FrameAwaiter::await_suspend(std::coroutine_handle<> h) {
  record->leaf = h;
  if (endOfFrame) {
    // Resumed by the next end-of-frame phase that starts after this: this frame's, or the next
    // frame's when awaited during or after this frame's phase (that walk does not visit it again).
    record->wait = Wait::EndOfFrame;
  } else {
    record->wait = Wait::NextFrame;
    record->wakeFrame = record->Now().frameCount + 1;
  }
}

bool ConditionAwaiter::await_ready() {
  if (record->stopRequested) return false;
  ENG_ASSERT(pred && "Until/While need a predicate");
  return pred() == wantTrue;
}

void ConditionAwaiter::await_suspend(std::coroutine_handle<> h) {
  record->leaf = h;
  record->wait = Wait::Condition;
  record->wakeFrame = record->Now().frameCount + 1;
  record->pred = std::move(pred);
  record->predWant = wantTrue;
}

bool StopRequested(const TaskRecord* record) { return record->stopRequested; }

void ConditionAwaiter::await_resume() {
  if (record->predError) std::rethrow_exception(std::exchange(record->predError, nullptr));
}

bool TaskAwaiter::await_suspend(std::coroutine_handle<> parent) {
  ENG_ASSERT(child.h_ && "co_await of an empty Task (moved from, or already started)");
  if (record->stopRequested) {
    record->leaf = parent;  // the scheduler ends the task as soon as control returns to it
    return true;
  }
  Task::promise_type& p = child.h_.promise();
  p.record = record;
  p.continuation = parent;
  p.startingInline = true;
  child.h_.resume();
  p.startingInline = false;
  return !child.h_.done();  // done: go on in the parent at once; else the child resumes it at its end
}

void TaskAwaiter::await_resume() {
  if (auto error = child.h_.promise().error) std::rethrow_exception(error);
}

namespace {

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) { return e.what(); } catch (...) {
    return "an exception that is not a std::exception";
  }
}

Task DelayedCall(double delaySec, bool realTime, std::function<void()> fn) {
  if (realTime) {
    co_await RealSeconds(delaySec);
  } else {
    co_await Seconds(delaySec);
  }
  if (fn) fn();
}

struct Busy {
  explicit Busy(int& n) : n_(n) { ++n_; }
  ~Busy() { --n_; }
  int& n_;
};

}  // namespace
}  // namespace detail

using detail::TaskRecord;
using detail::Wait;

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {}

Scheduler::~Scheduler() {
  destroying_ = true;
  for (size_t i = 0; i < records_.size(); ++i) {
    TaskRecord* r = records_[i].get();
    if (!r->dead) Finish(r);
  }
}

TaskHandle Scheduler::Start(const void* owner, Task task) { return StartRecord(owner, std::move(task), nullptr); }

TaskHandle Scheduler::StartRecord(const void* owner, Task task, std::shared_ptr<void> keepAlive) {
  ENG_ASSERT(task.Valid() && "Scheduler::Start needs a fresh Task (this one is empty, moved from or started)");
  if (destroying_) return {};  // the task is destroyed unstarted with `task`
  static uint64_t nextId = 1;  // process-wide, so a handle never names a task of another scheduler

  auto owned = std::make_unique<TaskRecord>();
  TaskRecord* r = owned.get();
  r->scheduler = this;
  r->id = nextId++;
  r->owner = owner;
  r->root = std::exchange(task.h_, {});
  r->root.promise().record = r;
  r->leaf = r->root;
  r->keepAlive = std::move(keepAlive);
  if (current_) {
    // Started from inside a task: count from that task's ideal time, so chains of tasks keep time.
    r->cursor = current_->cursor;
    r->realCursor = current_->realCursor;
  } else {
    r->SyncCursorsToNow();
  }
  records_.push_back(std::move(owned));
  byId_[r->id] = r;
  ++ownerCounts_[owner];

  const TaskHandle handle{r->id};
  Resume(r);
  return handle;
}

TaskHandle Scheduler::Schedule(const void* owner, double delaySec, std::function<void()> fn, bool realTime) {
  return Start(owner, detail::DelayedCall(delaySec, realTime, std::move(fn)));
}

void Scheduler::Resume(TaskRecord* r) {
  TaskRecord* previous = current_;
  current_ = r;
  r->running = true;
  r->wait = Wait::None;
  std::exchange(r->leaf, {}).resume();
  r->running = false;
  current_ = previous;

  if (r->root.done()) {
    if (r->root.promise().error) {
      log::Error("timed sequence of owner {} ended by an exception: {}", r->owner,
                 detail::Describe(r->root.promise().error));
    }
    Finish(r);
  } else if (r->stopRequested) {
    Finish(r);
  }
}

void Scheduler::Stop(TaskHandle handle) {
  auto it = byId_.find(handle.id);
  if (it != byId_.end()) StopRecord(it->second);
}

void Scheduler::StopAllOwnedBy(const void* owner) {
  auto count = ownerCounts_.find(owner);
  if (count == ownerCounts_.end() || count->second == 0) return;
  detail::Busy busy(busy_);
  // Tasks started by the destructors of stopped ones are not visited: they are new.
  const size_t n = records_.size();
  for (size_t i = 0; i < n; ++i) {
    TaskRecord* r = records_[i].get();
    if (!r->dead && r->owner == owner) StopRecord(r);
  }
}

bool Scheduler::IsRunning(TaskHandle handle) const { return byId_.count(handle.id) != 0; }

void Scheduler::StopRecord(TaskRecord* r) {
  if (r->dead) return;
  if (r->running) {
    r->stopRequested = true;  // destroying a frame that is executing is undefined; end it at its next wait
    return;
  }
  Finish(r);
}

void Scheduler::Finish(TaskRecord* r) {
  detail::Busy busy(busy_);
  // Marked dead before the frame goes, so destructors that stop this task again find it ended.
  r->dead = true;
  byId_.erase(r->id);
  auto count = ownerCounts_.find(r->owner);
  if (count != ownerCounts_.end() && --count->second <= 0) ownerCounts_.erase(count);
  r->leaf = {};
  r->pred = nullptr;
  if (auto root = std::exchange(r->root, {})) root.destroy();
  r->keepAlive.reset();  // after the frame: its destructors may still use the lambda's captures
}

void Scheduler::Update() {
  ENG_ASSERT(!updating_ && !current_ && "Scheduler::Update or UpdateEndOfFrame called from inside a timed sequence");
  updating_ = true;
  {
    detail::Busy busy(busy_);
    const FrameTime& now = clock_.Now();
    // Tasks started during this walk already ran their first segment; they wait for later frames.
    const size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
      TaskRecord* r = records_[i].get();
      if (r->dead || r->running) continue;
      switch (r->wait) {
        case Wait::GameTime:
          if (r->wakeTime <= now.time + detail::kTimeEpsilon) {
            r->AdvanceCursor(false, r->wakeTime);
            Resume(r);
          }
          break;
        case Wait::RealTime:
          if (r->wakeTime <= now.realTime + detail::kTimeEpsilon) {
            r->AdvanceCursor(true, r->wakeTime);
            Resume(r);
          }
          break;
        case Wait::NextFrame:
          if (now.frameCount >= r->wakeFrame) {
            r->SyncCursorsToNow();
            Resume(r);
          }
          break;
        case Wait::Condition: {
          if (now.frameCount < r->wakeFrame) break;
          bool done = false;
          try {
            done = r->pred() == r->predWant;
          } catch (...) {
            r->predError = std::current_exception();
            done = true;
          }
          if (done) {
            r->pred = nullptr;
            r->SyncCursorsToNow();
            Resume(r);
          }
          break;
        }
        case Wait::EndOfFrame:
        case Wait::None:
          break;
      }
    }
  }
  updating_ = false;
  Compact();
}

void Scheduler::UpdateEndOfFrame() {
  ENG_ASSERT(!updating_ && !current_ && "Scheduler::Update or UpdateEndOfFrame called from inside a timed sequence");
  updating_ = true;
  {
    detail::Busy busy(busy_);
    const size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
      TaskRecord* r = records_[i].get();
      if (r->dead || r->running || r->wait != Wait::EndOfFrame) continue;
      r->SyncCursorsToNow();
      Resume(r);
    }
  }
  updating_ = false;
  Compact();
}

void Scheduler::Compact() {
  if (busy_ != 0) return;
  std::erase_if(records_, [](const std::unique_ptr<TaskRecord>& r) { return r->dead; });
}

}  // namespace engine::flow
