#pragma once
// Note for callers on g++ 12: a lambda temporary inside a co_await expression that captures a
// shared_ptr by value is destroyed twice (AddressSanitizer: use-after-free). Name the wait first
// (`auto ready = Until(...); co_await ready;`) or capture frame locals by reference.
// Timed sequences written as C++20 coroutines: a function returning Task that co_awaits waits.
//
//   Task Countdown(Image& img) {
//     co_await Seconds(1.0);                    // game time: follows the time scale
//     for (int k = 3; k >= 0; --k) { img.Show(k); co_await Seconds(1.0); }
//   }
//   scheduler.Start(this, Countdown(img));      // runs up to the first wait at once
//
// A Task does nothing until a Scheduler starts it or another Task co_awaits it; the Scheduler
// then owns it and resumes it from its Update / UpdateEndOfFrame. Waits that can be awaited:
// Seconds, RealSeconds, NextFrame, EndOfFrame, Until, While, a job on a worker thread
// (InBackground, Background.h), and another Task (it runs inside this one, like a nested
// sequence, and its exception reaches the awaiting line).
//
// Timing rule: a time wait ends at its ideal time (the ideal end of the previous wait plus the
// new length), not at "the frame it noticed plus the length", so frame overshoot never adds up;
// a wait of 0 or less does not suspend, and waits that end within the current frame run in it.
//
// Lifetime: a started Task's locals live in the coroutine frame; stopping the task destroys the
// frame and runs their destructors. Parameters are copied into the frame, but a lambda's captures
// are not: start capturing lambdas with Scheduler::Start(owner, lambda), which keeps the lambda.
#include "engine/flow/Coroutine.h"
#include <exception>
#include <functional>
#include <utility>

namespace engine::flow {

// Waits this many seconds of game time (scaled by the clock's time scale).
struct Seconds {
  explicit Seconds(double sec) : value(sec) {}
  double value;
};
// Waits this many seconds of real time (ignores the time scale).
struct RealSeconds {
  explicit RealSeconds(double sec) : value(sec) {}
  double value;
};
// Resumes in the timed-sequence phase of the next frame.
struct NextFrame {};
// Resumes in the end-of-frame phase (after rendering) of this frame, or the next one when that
// phase already ran this frame.
struct EndOfFrame {};
// Resumes once `pred` answers true: checked at once, then once per frame from the next frame on.
struct Until {
  explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
  std::function<bool()> pred;
};
// Resumes once `pred` answers false: checked at once, then once per frame from the next frame on.
struct While {
  explicit While(std::function<bool()> p) : pred(std::move(p)) {}
  std::function<bool()> pred;
};

class Task;
class Scheduler;
template <class T>
class InBackground;

namespace detail {

struct TaskRecord;
template <class T>
struct BackgroundAwaiter;

// Awaiters made by Task's promise; their bodies live in Scheduler.cpp beside the record they fill.
struct TimeAwaiter {
  TaskRecord* record;
  double sec;
  bool real;
  double wake = 0;
  bool await_ready();
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() noexcept {}
};

struct FrameAwaiter {
  TaskRecord* record;
  bool endOfFrame;
  bool await_ready() noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() noexcept {}
};

struct ConditionAwaiter {
  TaskRecord* record;
  std::function<bool()> pred;
  bool wantTrue;
  bool await_ready();
  void await_suspend(std::coroutine_handle<> h);
  void await_resume();
};

struct TaskAwaiter;

}  // namespace detail

class [[nodiscard]] Task {
 public:
  struct promise_type;
  using CoroHandle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(CoroHandle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    detail::TaskRecord* record = nullptr;  // the started task this coroutine belongs to
    std::coroutine_handle<> continuation;  // the awaiting coroutine, for a nested task
    std::exception_ptr error;
    bool startingInline = false;  // first segment run from the awaiting coroutine's await_suspend

    Task get_return_object() noexcept { return Task(CoroHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    detail::TimeAwaiter await_transform(Seconds s) noexcept { return {record, s.value, false}; }
    detail::TimeAwaiter await_transform(RealSeconds s) noexcept { return {record, s.value, true}; }
    detail::FrameAwaiter await_transform(NextFrame) noexcept { return {record, false}; }
    detail::FrameAwaiter await_transform(EndOfFrame) noexcept { return {record, true}; }
    detail::ConditionAwaiter await_transform(Until u) noexcept { return {record, std::move(u.pred), true}; }
    detail::ConditionAwaiter await_transform(While w) noexcept { return {record, std::move(w.pred), false}; }
    detail::TaskAwaiter await_transform(Task&& child) noexcept;
    // Defined in Background.h: include it to co_await a job.
    template <class T>
    detail::BackgroundAwaiter<T> await_transform(InBackground<T> job);
  };

  Task() = default;
  Task(Task&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  // True while this object still holds a coroutine that nobody has started.
  bool Valid() const { return static_cast<bool>(h_); }

 private:
  explicit Task(CoroHandle h) : h_(h) {}
  void Reset() {
    if (h_) std::exchange(h_, {}).destroy();
  }

  CoroHandle h_;
  friend class Scheduler;
  friend struct detail::TaskAwaiter;
};

namespace detail {

struct TaskAwaiter {
  TaskRecord* record;
  Task child;
  bool await_ready() noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> parent);
  void await_resume();
};

}  // namespace detail

inline std::coroutine_handle<> Task::FinalAwaiter::await_suspend(CoroHandle h) noexcept {
  promise_type& p = h.promise();
  // A nested task that ends after it was suspended hands control straight back to its parent;
  // one that ends during its first segment returns to the parent's await_suspend instead.
  if (p.continuation && !p.startingInline) return p.continuation;
  return std::noop_coroutine();
}

inline detail::TaskAwaiter Task::promise_type::await_transform(Task&& child) noexcept {
  return detail::TaskAwaiter{record, std::move(child)};
}

}  // namespace engine::flow
