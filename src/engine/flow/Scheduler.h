#pragma once
// Runs timed sequences (Task coroutines) and delayed calls, each owned by an object.
//
// Start(owner, task) runs the task at once up to its first wait, then Update() (timed-sequence
// phase) and UpdateEndOfFrame() (after rendering) resume it when its wait is over; Stop(handle)
// or StopAllOwnedBy(owner) end it early and destroy its frame, so its locals' destructors run.
// The owner is any address the caller uses to name a component; the scheduler never reads it.
// Starting or stopping tasks from inside a running task is safe: a task that stops itself (or is
// stopped while it runs) goes on to its next wait and ends there. An exception leaving a task is
// logged as an error and ends that task only. Handles stay safe to use after the task ended.
#include "engine/flow/Clock.h"
#include "engine/flow/Task.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine::flow {

// Names one started task; a default handle names none.
struct TaskHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const TaskHandle&, const TaskHandle&) = default;
};

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock);
  // Destroys every task still running (their destructors run; nothing else is called).
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Takes the task, runs it up to its first wait and answers its handle.
  TaskHandle Start(const void* owner, Task task);
  // Same for a callable returning Task (a coroutine lambda); the callable lives as long as the task.
  template <typename F>
  requires std::is_invocable_r_v<Task, F&> TaskHandle Start(const void* owner, F fn);
  // Runs fn once, delaySec seconds later (real time unless realTime is false), unless the handle
  // is stopped or the owner's tasks are stopped first. A delay of 0 or less runs fn at once.
  TaskHandle Schedule(const void* owner, double delaySec, std::function<void()> fn, bool realTime = true);
  // Ends the task now (or at its next wait if it is the one running); no-op for an ended task.
  void Stop(TaskHandle handle);
  // Ends every task and delayed call of `owner` (the owner was disabled or destroyed).
  void StopAllOwnedBy(const void* owner);
  // True until the task has returned, failed or been stopped.
  bool IsRunning(TaskHandle handle) const;
  // Number of tasks not yet ended.
  size_t RunningCount() const { return byId_.size(); }

  // Timed-sequence phase: resumes the tasks whose time, frame or condition wait is over.
  void Update();
  // End-of-frame phase, after rendering: resumes the tasks waiting for EndOfFrame.
  void UpdateEndOfFrame();

  const Clock& GetClock() const { return clock_; }

 private:
  friend struct detail::TaskRecord;

  TaskHandle StartRecord(const void* owner, Task task, std::shared_ptr<void> keepAlive);
  void Resume(detail::TaskRecord* r);
  void StopRecord(detail::TaskRecord* r);
  void Finish(detail::TaskRecord* r);
  void Compact();

  const Clock& clock_;
  std::vector<std::unique_ptr<detail::TaskRecord>> records_;  // in start order
  std::unordered_map<uint64_t, detail::TaskRecord*> byId_;    // tasks not yet ended
  std::unordered_map<const void*, int> ownerCounts_;          // tasks not yet ended, per owner
  detail::TaskRecord* current_ = nullptr;                     // the task being resumed
  int busy_ = 0;                                              // walks of records_ in progress
  bool updating_ = false;
  bool destroying_ = false;
};

template <typename F>
requires std::is_invocable_r_v<Task, F&> TaskHandle Scheduler::Start(const void* owner, F fn) {
  auto keep = std::make_shared<F>(std::move(fn));
  Task task = (*keep)();
  return StartRecord(owner, std::move(task), std::move(keep));
}

}  // namespace engine::flow
