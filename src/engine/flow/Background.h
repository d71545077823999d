#pragma once
// Background jobs awaited by a timed sequence: work that would stall a frame (decoding a whole
// song) runs on a worker thread, and the Task resumes on the frame thread with the job's answer.
//
//   auto decode = InBackground<ClipPtr>([file] { return Clip::LoadFile(file); });
//   ClipPtr clip = co_await std::move(decode);
//
// The job starts when awaited. The task then waits on an Until condition that asks whether the
// job is done, so it resumes in the scheduler's Update of the first frame that sees the job done
// (at once when it is already done by the time it is awaited). The job must be self-contained:
// capture by value, touch no frame-thread state (caches, the scene) and never the coroutine's
// locals. A task stopped during its job leaves the job to finish on its thread and drop its
// answer. An exception leaving the job is rethrown at the co_await.
//
// Lockstep (engine/core/Lockstep.h: headless runs on a virtual clock, tests) makes every job answer
// at the first scheduler Update after it was awaited, however busy the machine: that check blocks
// until the job is done, so runs are deterministic.
//
// Worker threads are joined when the process ends (a job still running is waited for).
#include "engine/core/Lockstep.h"
#include "engine/flow/Task.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine::flow {

// A job whose answer (a T) a Task awaits; see the top of this file.
template <class T>
class InBackground {
  static_assert(!std::is_void_v<T> && std::is_move_constructible_v<T>, "InBackground<T> needs a movable answer");

 public:
  explicit InBackground(std::function<T()> job) : job_(std::move(job)) {}

 private:
  std::function<T()> job_;
  friend struct detail::BackgroundAwaiter<T>;
};

namespace detail {

// What the worker thread and the awaiting task share; outlives whichever of them ends first.
struct BackgroundState {
  std::mutex mutex;
  std::condition_variable doneChanged;
  std::atomic<bool> done{false};
  std::exception_ptr error;
  bool lockstep = false;

  void MarkDone();
  void WaitDone();
  // The condition the task waits on (blocks first in lockstep).
  bool Poll();
};

template <class T>
struct BackgroundResult : BackgroundState {
  std::optional<T> value;
};

// Runs `job` on a worker thread (at most kJobThreadLimit of them at once: engine/core/Threads.h).
void RunOnWorker(std::function<void()> job);

// The threads behind RunOnWorker: a thread per job, or with a limit at most `limit` threads at once,
// the other jobs waiting in order for one of them. A thread whose job is over is joined at the next
// Run; destruction waits for every job, running or waiting.
class JobThreads {
 public:
  explicit JobThreads(int limit = 0) : limit_(limit) {}
  ~JobThreads();
  JobThreads(const JobThreads&) = delete;
  JobThreads& operator=(const JobThreads&) = delete;

  void Run(std::function<void()> job);
  size_t Waiting() const;  // jobs not started yet
  size_t Threads() const;  // threads not joined yet

 private:
  struct Worker {
    std::thread thread;
    bool finished = false;
  };
  void Loop(Worker* self, std::function<void()> job);

  const int limit_;
  mutable std::mutex mutex_;
  std::list<Worker> workers_;
  std::deque<std::function<void()>> waiting_;
};
// True when the task of `record` was stopped while it runs (it ends at its next wait).
bool StopRequested(const TaskRecord* record);

template <class T>
struct BackgroundAwaiter {
  BackgroundAwaiter(TaskRecord* r, InBackground<T> b) : record(r), job(std::move(b.job_)), wait{r, nullptr, true} {}

  bool await_ready() {
    if (StopRequested(record)) {  // the task ends at this wait; no job needed
      wait.pred = [] { return true; };
      return false;
    }
    state = std::make_shared<BackgroundResult<T>>();
    state->lockstep = Lockstep();
    RunOnWorker([s = state, fn = std::move(job)] {
      try {
        s->value.emplace(fn());
      } catch (...) { s->error = std::current_exception(); }
      s->MarkDone();
    });
    wait.pred = [s = state] { return s->Poll(); };
    // In lockstep the answer arrives at the next Update even if the job is already done.
    return state->lockstep ? false : wait.await_ready();
  }
  void await_suspend(std::coroutine_handle<> h) { wait.await_suspend(h); }
  T await_resume() {
    wait.await_resume();
    if (state->error) std::rethrow_exception(state->error);
    return std::move(*state->value);
  }

  TaskRecord* record;
  std::function<T()> job;
  ConditionAwaiter wait;
  std::shared_ptr<BackgroundResult<T>> state;
};

}  // namespace detail

template <class T>
detail::BackgroundAwaiter<T> Task::promise_type::await_transform(InBackground<T> job) {
  return detail::BackgroundAwaiter<T>(record, std::move(job));
}

}  // namespace engine::flow
