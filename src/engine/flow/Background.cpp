#include "engine/flow/Background.h"

#include "engine/core/Threads.h"

namespace engine::flow {
namespace detail {

JobThreads::~JobThreads() {
  std::list<Worker> all;
  {
    std::lock_guard lock(mutex_);
    all.swap(workers_);  // their threads take what waits before they end
  }
  for (Worker& w : all) w.thread.join();
}

void JobThreads::Run(std::function<void()> job) {
  std::list<Worker> finished;
  {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      auto next = std::next(it);
      if (it->finished) finished.splice(finished.end(), workers_, it);
      it = next;
    }
    if (limit_ > 0 && workers_.size() >= static_cast<size_t>(limit_)) {
      waiting_.push_back(std::move(job));  // a running thread takes it before it ends
    } else {
      Worker& w = workers_.emplace_back();
      w.thread = std::thread(&JobThreads::Loop, this, &w, std::move(job));
    }
  }
  for (Worker& w : finished) w.thread.join();  // their jobs are over: at most the thread's exit is left
}

void JobThreads::Loop(Worker* self, std::function<void()> job) {
  for (;;) {
    job();
    job = nullptr;  // what it holds goes before the next job starts
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
      self->finished = true;
      return;
    }
    job = std::move(waiting_.front());
    waiting_.pop_front();
  }
}

size_t JobThreads::Waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

size_t JobThreads::Threads() const {
  std::lock_guard lock(mutex_);
  return workers_.size();
}

namespace {

// Joined, at the latest, when the process ends, so no job outlives the globals it may use (the log).
JobThreads& Workers() {
  static JobThreads threads(kJobThreadLimit);
  return threads;
}

}  // namespace

void BackgroundState::MarkDone() {
  {
    std::lock_guard lock(mutex);
    done.store(true);
  }
  doneChanged.notify_all();
}

void BackgroundState::WaitDone() {
  std::unique_lock lock(mutex);
  doneChanged.wait(lock, [this] { return done.load(); });
}

bool BackgroundState::Poll() {
  if (lockstep) WaitDone();
  return done.load();
}

void RunOnWorker(std::function<void()> job) {
  if constexpr (!kThreads) job();  // the awaiting task still resumes at its next check
  else Workers().Run(std::move(job));
}

}  // namespace detail
}  // namespace engine::flow
