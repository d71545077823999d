#include "engine/flow/Background.h"

#include "engine/core/Threads.h"

#include <list>
#include <thread>

namespace engine::flow {
namespace {

// Owns the worker threads: one per job (a song starts two), joined once finished and, at the
// latest, when the process ends, so no job outlives the globals it may use (the log).
class Workers {
 public:
  static Workers& Instance() {
    static Workers workers;
    return workers;
  }
  ~Workers() {
    std::list<Worker> all;
    {
      std::lock_guard lock(mutex_);
      all.swap(workers_);
    }
    for (Worker& w : all) w.thread.join();
  }

  void Run(std::function<void()> job) {
    std::list<Worker> finished;
    {
      std::lock_guard lock(mutex_);
      for (auto it = workers_.begin(); it != workers_.end();) {
        auto next = std::next(it);
        if (it->finished->load()) finished.splice(finished.end(), workers_, it);
        it = next;
      }
      auto flag = std::make_shared<std::atomic<bool>>(false);
      workers_.push_back({std::thread([job = std::move(job), flag] {
                            job();
                            flag->store(true);
                          }),
                          flag});
    }
    for (Worker& w : finished) w.thread.join();  // their jobs are over: at most the thread's exit is left
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace

namespace detail {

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
  else Workers::Instance().Run(std::move(job));
}

}  // namespace detail
}  // namespace engine::flow
