#pragma once
// One worker thread that runs jobs in the order they were submitted and keeps their results until
// the frame thread takes them (its poll), so slow disk work never stalls a frame. Used inside the
// HTTP client (file:// reads) and the asset catalog (hashes, syncs and renames).
//
//   Submit(job)    queues a job; `work(job)` runs on the worker and makes its result
//   TakeResults()  the results finished since the last call, in order
//   WaitIdle()     blocks until every submitted job has finished (lockstep polls)
//
// `wake`, when given, runs on the worker after each result (to interrupt a wait of the frame
// thread). Destruction lets the running job finish; queued jobs are dropped. Without threads
// (engine/core/Threads.h) Submit runs the job at once; its result still waits for TakeResults.
#include "engine/core/Threads.h"

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

template <class Job, class Result>
class JobQueue {
 public:
  explicit JobQueue(std::function<Result(const Job&)> work, std::function<void()> wake = {})
      : work_(std::move(work)), wake_(std::move(wake)) {
    if constexpr (kThreads) {
      const int live = ++liveQueueThreads;
      if (kPage && live > kQueueThreads)
        std::fprintf(stderr, "threads: %d job queues at once, more job queues than the page's worker pool holds (%d)\n",
                     live, kQueueThreads);
      thread_ = std::thread([this] { Run(); });
    }
  }
  ~JobQueue() {
    if constexpr (!kThreads) return;
    --liveQueueThreads;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    ready_.notify_all();
    idle_.notify_all();
    thread_.join();
  }
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  void Submit(Job job) {
    if constexpr (!kThreads) {
      Result result = work_(job);
      std::lock_guard lock(mutex_);
      results_.push_back(std::move(result));
      return;
    }
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
  }
  std::vector<Result> TakeResults() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
  }
  // Jobs submitted whose results have not been taken yet.
  size_t Pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + running_ + results_.size();
  }
  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (jobs_.empty() && running_ == 0); });
  }

 private:
  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
      }
      Result result = work_(job);
      {
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
        --running_;
      }
      idle_.notify_all();
      if (wake_) wake_();
    }
  }

  std::function<Result(const Job&)> work_;
  std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  std::vector<Result> results_;
  size_t running_ = 0;
  bool stop_ = false;
  std::thread thread_;  // last: starts once everything above exists (when threads exist)
};

}  // namespace engine
