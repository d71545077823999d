#include "engine/flow/Background.h"

#include "unit/engine/flow/FlowHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace engine::flow;
using flowtest::FlowHarness;

// A door a job waits at until the test opens it; a job left waiting too long gives up, so a job
// wrongly run on the frame thread fails the test instead of hanging it.
struct Gate {
  void Open() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    changed.notify_all();
  }
  bool Wait() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [this] { return open; });
  }
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
};

// Counts live instances, so a dropped answer can be seen to be freed.
struct Tracked {
  explicit Tracked(std::shared_ptr<std::atomic<int>> n) : live(std::move(n)) { ++*live; }
  ~Tracked() { --*live; }
  std::shared_ptr<std::atomic<int>> live;
};

// Frames until `done`; a generous bound on real time only keeps a broken job from hanging the run.
template <class F>
bool FramesUntil(FlowHarness& h, F done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    h.Frame();
    std::this_thread::yield();
  }
  return true;
}

class BackgroundTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::SetLockstep(false); }
  FlowHarness h;
};

TEST_F(BackgroundTest, JobsRunOffTheFrameThreadAndResumeTheirTaskWithTheAnswer) {
  // Two jobs at once: the first waits at a gate, the second answers meanwhile; frames keep running.
  auto gate = std::make_shared<Gate>();
  std::optional<std::string> slow, fast;
  std::thread::id slowThread, fastThread;
  h.scheduler.Start(nullptr, [&]() -> Task {
    auto job = InBackground<std::string>([gate, &slowThread] {
      slowThread = std::this_thread::get_id();
      return std::string(gate->Wait() ? "slow" : "gate never opened");
    });
    slow = co_await std::move(job);
  });
  h.scheduler.Start(nullptr, [&]() -> Task {
    auto job = InBackground<std::string>([&fastThread] {
      fastThread = std::this_thread::get_id();
      return std::string("fast");
    });
    fast = co_await std::move(job);
  });
  ASSERT_TRUE(FramesUntil(h, [&] { return fast.has_value(); }));
  EXPECT_EQ(*fast, "fast");
  EXPECT_FALSE(slow.has_value());
  h.Frames(3);
  EXPECT_FALSE(slow.has_value()) << "a task resumed before its job ended";

  gate->Open();
  ASSERT_TRUE(FramesUntil(h, [&] { return slow.has_value(); }));
  EXPECT_EQ(*slow, "slow");
  EXPECT_NE(slowThread, std::this_thread::get_id());
  EXPECT_NE(fastThread, std::this_thread::get_id());
  EXPECT_EQ(h.scheduler.RunningCount(), 0u);
}

TEST_F(BackgroundTest, InLockstepTheAnswerArrivesAtTheNextUpdateWhateverTheJobTakes) {
  engine::SetLockstep(true);
  for (int jobMs : {0, 60}) {
    SCOPED_TRACE(jobMs);
    std::optional<int> answer;
    uint64_t resumedFrame = 0;
    const uint64_t startFrame = h.clock.Now().frameCount;
    h.scheduler.Start(nullptr, [&, jobMs]() -> Task {
      auto job = InBackground<int>([jobMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(jobMs));
        return 40 + 2;
      });
      answer = co_await std::move(job);
      resumedFrame = h.clock.Now().frameCount;
    });
    EXPECT_FALSE(answer.has_value()) << "answered in the frame it was awaited";
    h.Frame();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, 42);
    EXPECT_EQ(resumedFrame, startFrame + 1);
  }
}

TEST_F(BackgroundTest, ATaskEndedDuringItsJobLeavesTheJobToFinishAndFreeItsAnswer) {
  // Stopped by its owner, or destroyed with its scheduler, while the job waits at its gate.
  for (bool destroyScheduler : {false, true}) {
    SCOPED_TRACE(destroyScheduler);
    auto gate = std::make_shared<Gate>();
    auto live = std::make_shared<std::atomic<int>>(0);
    auto local = std::make_shared<int>(7);  // held by the task's frame
    bool resumed = false;
    auto scheduler = std::make_unique<Scheduler>(h.clock);
    const int owner = 0;
    scheduler->Start(&owner, [&, gate, live, local]() -> Task {
      auto held = local;
      auto job = InBackground<std::shared_ptr<Tracked>>([gate, live] {
        gate->Wait();
        return std::make_shared<Tracked>(live);
      });
      auto answer = co_await std::move(job);
      resumed = true;
    });
    EXPECT_EQ(local.use_count(), 3);  // here, the lambda's capture, the frame's copy
    if (destroyScheduler) {
      scheduler.reset();
    } else {
      scheduler->StopAllOwnedBy(&owner);
    }
    EXPECT_EQ(local.use_count(), 1) << "the task's frame was not destroyed";
    gate->Open();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The job made its answer (one Tracked) and nobody took it: it must be freed.
    while (gate.use_count() > 1 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_EQ(gate.use_count(), 1) << "the job never ended";
    while (live->load() != 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_EQ(live->load(), 0);
    if (scheduler) scheduler->Update();
    EXPECT_FALSE(resumed);
  }
}

TEST_F(BackgroundTest, AnExceptionLeavingTheJobIsRethrownAtTheAwait) {
  engine::SetLockstep(true);
  std::string caught;
  h.scheduler.Start(nullptr, [&]() -> Task {
    auto job = InBackground<int>([]() -> int { throw std::runtime_error("truncated file"); });
    try {
      co_await std::move(job);
    } catch (const std::runtime_error& e) { caught = e.what(); }
  });
  h.Frame();
  EXPECT_EQ(caught, "truncated file");
  EXPECT_EQ(h.scheduler.RunningCount(), 0u);
}

TEST_F(BackgroundTest, AJobAwaitedInsideANestedTaskAnswersItsParent) {
  engine::SetLockstep(true);
  int answer = 0;
  auto child = [](int& out) -> Task {
    auto job = InBackground<int>([] { return 5; });
    out = co_await std::move(job);
  };
  h.scheduler.Start(nullptr, [&]() -> Task {
    co_await child(answer);
    answer *= 10;
  });
  h.Frame();
  EXPECT_EQ(answer, 50);
}

}  // namespace

TEST(JobThreadsTest, ALimitKeepsTheOtherJobsWaitingUntilAThreadIsFree) {
  // Six jobs held at a gate: without a limit each has a thread; with a limit of two, two run and
  // four wait, and once the gate opens every job runs, never more than two at once.
  struct Case {
    int limit;
    size_t threads, waiting;
    int peak;
  };
  for (const Case& c : {Case{0, 6, 0, 6}, Case{2, 2, 4, 2}}) {
    SCOPED_TRACE(c.limit);
    auto gate = std::make_shared<Gate>();
    std::mutex mutex;
    int running = 0, peak = 0, ran = 0, gaveUp = 0;
    {
      detail::JobThreads threads(c.limit);
      for (int i = 0; i < 6; ++i)
        threads.Run([&, gate] {
          {
            std::lock_guard lock(mutex);
            peak = std::max(peak, ++running);
          }
          const bool opened = gate->Wait();
          std::lock_guard lock(mutex);
          --running;
          ++ran;
          gaveUp += opened ? 0 : 1;
        });
      EXPECT_EQ(threads.Threads(), c.threads);
      EXPECT_EQ(threads.Waiting(), c.waiting);
      // Until the running jobs are all at the gate, a wrong count could still change: wait for them.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      for (;;) {
        {
          std::lock_guard lock(mutex);
          if (running == c.peak || std::chrono::steady_clock::now() > deadline) break;
        }
        std::this_thread::yield();
      }
      gate->Open();
    }  // destruction waits for the running and the waiting jobs
    EXPECT_EQ(ran, 6);
    EXPECT_EQ(gaveUp, 0);
    EXPECT_EQ(peak, c.peak);
  }
}
