/*
 * Drives coroutine tasks frame by frame and records the frame on which each wait, predicate,
 * nested task or delayed call resumes. A test advances the clock first and then updates the
 * scheduler, because a wait is judged against the time the clock holds at that update. Frame 0 is
 * the moment of Start, which already runs a task up to its first real suspension. Tasks write
 * their results through references into the test's locals, and Probe makes the destruction of a
 * task's frame countable. Most steps are binary fractions of a second, so expected frames can be
 * worked out exactly.
 */
#include "engine/flow/Scheduler.h"

#include "unit/engine/flow/FlowHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine::flow;
using flowtest::ErrorLines;
using flowtest::FlowHarness;
using flowtest::k64fps;

// ---------------------------------------------------------------- wait timing

struct TimingCase {
  const char* name;
  double dt;
  // Game seconds per real second; 0 holds game waits for good.
  double timeScale;
  // Chooses RealSeconds instead of Seconds for all waits of the case.
  bool realTime;
  std::vector<double> waits;
  std::vector<uint64_t> frames;  // frame on which each wait ends; frame 0 is the start
};

// googletest finds this by argument-dependent lookup and prints the case by name instead of
// dumping its bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

// The coroutine's frame keeps these parameters as references, so the clock, the case and the
// vector must still exist whenever the task is resumed. Waits follow each other without a frame
// between them, which lets several short ones end in the same frame.
Task RunWaits(const Clock& clock, const TimingCase& c, std::vector<uint64_t>& ended) {
  for (double w : c.waits) {
    if (c.realTime) {
      co_await RealSeconds(w);
    } else {
      co_await Seconds(w);
    }
    ended.push_back(clock.Now().frameCount);
  }
}

class FlowWaitTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(FlowWaitTiming, EachWaitEndsOnTheFirstFrameAtOrAfterItsIdealTime) {
  const TimingCase& c = GetParam();
  Clock clock;
  clock.SetTimeScale(c.timeScale);
  Scheduler scheduler(clock);
  std::vector<uint64_t> ended;
  scheduler.Start(nullptr, RunWaits(clock, c, ended));
  // The frame limit is what ends the zero-scale case: its task never finishes, and the expected
  // list is empty.
  for (int i = 0; i < 1000 && scheduler.RunningCount() > 0; ++i) {
    clock.Advance(c.dt);
    scheduler.Update();
  }
  EXPECT_EQ(ended, c.frames);
}

// A quarter of that case's 1/16 s frame: waits 1 to 4 end at 1/64 to 4/64 s, all reached by frame
// 1, and waits 5 to 8 by frame 2.
const double q = 1.0 / 64;
// An expected frame is the running sum of the waits divided by the frame length, rounded up. With
// 0.375 s frames the sums 1, 2, 3 s give 2.67, 5.33 and 8, hence frames 3, 6, 8. At half scale 1
// game second takes 2 real seconds, or 128 frames. The 60 fps case needs a small tolerance in the
// comparison: 120 frames sum to just under 2 s, so a strict one would report frame 121.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowWaitTiming,
    ::testing::Values(
        TimingCase{"Exact64fps", k64fps, 1, false, {1, 1, 1, 1, 1}, {64, 128, 192, 256, 320}},
        // Ideal ends 1, 2, 3, 4, 5 s with frames every 0.375 s; counting from the frame that noticed
        // the previous end would drift to frame 9 for the third.
        TimingCase{"CoarseFramesDoNotDrift", 0.375, 1, false, {1, 1, 1, 1, 1}, {3, 6, 8, 11, 14}},
        TimingCase{"ZeroAndNegativeWaitsDoNotSuspend", k64fps, 1, false, {0, -1, 0.5, 0, -0.25}, {0, 0, 32, 32, 32}},
        TimingCase{"SubFrameWaitsRunInTheFrameTheyEndIn",
                   1.0 / 16,
                   1,
                   false,
                   {q, q, q, q, q, q, q, q},
                   {1, 1, 1, 1, 2, 2, 2, 2}},
        // 120 frames of 1/60 s add up to 1.9999999999999978 s.
        TimingCase{"SixtyFpsSumsJustBelowTheEnd", 1.0 / 60, 1, false, {1, 1}, {60, 120}},
        TimingCase{"HalfTimeScaleDoublesGameWaits", k64fps, 0.5, false, {1}, {128}},
        TimingCase{"ZeroTimeScaleHoldsGameWaits", k64fps, 0, false, {0.5}, {}},
        TimingCase{"RealWaitsIgnoreTheTimeScale", k64fps, 0, true, {1, 0.5}, {64, 96}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST(FlowScheduler, MixedGameAndRealWaitsKeepIdealTimeAtAConstantScale) {
  Clock clock;
  // Lateness in game time becomes real time through the scale: on frame 3 the game clock shows
  // 0.375 s, 0.075 late, and 0.075 / 0.5 = 0.15 real seconds.
  clock.SetTimeScale(0.5);
  Scheduler scheduler(clock);
  std::vector<uint64_t> ended;
  // 0.3 game s at half speed is 0.6 real s: noticed on frame 3 (0.75 real s), 0.15 real s late.
  // The real wait counts from 0.6 real s, not from 0.75: 0.6 + 0.4 = 1.0 -> frame 4, not 5.
  scheduler.Start(nullptr, [&]() -> Task {
    co_await Seconds(0.3);
    ended.push_back(clock.Now().frameCount);
    co_await RealSeconds(0.4);
    ended.push_back(clock.Now().frameCount);
  });
  for (int i = 0; i < 10; ++i) {
    clock.Advance(0.25);
    scheduler.Update();
  }
  EXPECT_EQ(ended, (std::vector<uint64_t>{3, 4}));
}

// ---------------------------------------------------------------- phases and order

TEST(FlowScheduler, FirstSegmentRunsInsideStart) {
  FlowHarness h;
  std::vector<std::string> log;
  h.scheduler.Start(nullptr, [&]() -> Task {
    log.push_back("first");
    co_await Seconds(1);
    log.push_back("second");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  // 64 frames of 1/64 s are exactly the one second awaited.
  h.Frames(64);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(h.scheduler.RunningCount(), 0u);
}

TEST(FlowScheduler, FrameWaitsResumeInTheirPhaseAndFrame) {
  FlowHarness h;
  std::vector<std::string> log;
  bool ready = false;
  // Tags each entry with the current frame, so the log proves both the order and the frame of
  // every resume.
  auto mark = [&](const char* what) {
    log.push_back(std::string(what) + "@" + std::to_string(h.clock.Now().frameCount));
  };

  h.scheduler.Start(nullptr, [&]() -> Task {
    co_await Until([&] { return true; });  // already true: no frame passes
    mark("until-at-once");
    co_await Until([&] { return ready; });
    mark("until");
  });
  h.scheduler.Start(nullptr, [&]() -> Task {
    // Two waits in a row must take two frames: the second may not be satisfied by the update that
    // ended the first.
    co_await NextFrame();
    mark("next");
    co_await NextFrame();
    mark("next");
  });
  h.scheduler.Start(nullptr, [&]() -> Task {
    // Lives in the suspended task's frame, so the predicate can count across frames: check 1 at
    // the await, 2 on frame 1, 3 on frame 2.
    int calls = 0;
    co_await While([&] { return ++calls < 3; });  // false on the third check: frame 2
    mark("while");
  });
  h.scheduler.Start(nullptr, [&]() -> Task {
    for (int i = 0; i < 3; ++i) {
      co_await EndOfFrame();  // once per frame, never twice in one end-of-frame phase
      mark("eof");
    }
  });

  // Frame 1 is stepped by hand so that ready can change before the update and a mark can be set
  // between the two phases. Within a phase the expected log follows the order in which the tasks
  // were started.
  h.clock.Advance(k64fps);  // frame 1
  ready = true;
  h.scheduler.Update();
  mark("update-done");
  h.scheduler.UpdateEndOfFrame();
  h.Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"until-at-once@0", "until@1", "next@1", "update-done@1", "eof@1", "next@2",
                                           "while@2", "eof@2", "eof@3"}));
}

TEST(FlowScheduler, EndOfFrameAwaitedBeforeTheEndOfFramePhaseResumesInTheSameFrame) {
  FlowHarness h;
  uint64_t resumed = 0;
  h.Frame();
  h.clock.Advance(k64fps);  // frame 2, started during the update phase
  h.scheduler.Start(nullptr, [&]() -> Task {
    co_await EndOfFrame();
    resumed = h.clock.Now().frameCount;
  });
  h.scheduler.Update();
  // 0 stands for not resumed yet; it can't be mistaken for a result, as the task is due on frame
  // 2.
  EXPECT_EQ(resumed, 0u);
  h.scheduler.UpdateEndOfFrame();
  EXPECT_EQ(resumed, 2u);
}

// ---------------------------------------------------------------- stopping

struct Probe {
  explicit Probe(int& counter) : n(counter) {}
  // Runs when the owning coroutine's frame is destroyed, whether the task finished or was stopped.
  ~Probe() { ++n; }
  int& n;
};

// The probe is built in the first segment, so it exists as soon as Start returns. Both references
// must outlive the task, since destroying it still writes to the counter.
Task Waiter(int& destroyed, bool& finished, double sec) {
  Probe p(destroyed);
  co_await Seconds(sec);
  finished = true;
}

// Adds two to the counter when destroyed while waiting: its own probe and that of the nested
// Waiter.
Task Parent(int& destroyed, bool& finished) {
  Probe p(destroyed);
  bool childFinished = false;
  co_await Waiter(destroyed, childFinished, 5);
  finished = true;
}

TEST(FlowScheduler, StopAllOwnedByDestroysTheOwnersTasksAndDelayedCallsOnly) {
  FlowHarness h;
  int ownerA = 0, ownerB = 0;
  int destroyedA = 0, destroyedB = 0;
  bool finishedA1 = false, finishedA2 = false, finishedB = false, calledA = false;
  TaskHandle a1 = h.scheduler.Start(&ownerA, Waiter(destroyedA, finishedA1, 1));
  TaskHandle a2 = h.scheduler.Start(&ownerA, Parent(destroyedA, finishedA2));
  h.scheduler.Schedule(&ownerA, 0.5, [&] { calledA = true; });
  h.scheduler.Start(&ownerB, Waiter(destroyedB, finishedB, 1));
  // 0.125 s: everything is still waiting, the delayed call included.
  h.Frames(8);

  h.scheduler.StopAllOwnedBy(&ownerA);
  // One probe from the plain Waiter and two from Parent.
  EXPECT_EQ(destroyedA, 3) << "locals of both tasks and of the nested one are destroyed at once";
  EXPECT_FALSE(h.scheduler.IsRunning(a1));
  EXPECT_FALSE(h.scheduler.IsRunning(a2));
  EXPECT_EQ(h.scheduler.RunningCount(), 1u);

  // Six seconds, longer than the nested 5 s wait, so anything that survived the stop would have
  // shown itself.
  h.Frames(64 * 6);
  EXPECT_FALSE(finishedA1);
  EXPECT_FALSE(finishedA2);
  EXPECT_FALSE(calledA);
  EXPECT_TRUE(finishedB);
  EXPECT_EQ(destroyedB, 1);
  h.scheduler.Stop(a1);  // an ended handle is harmless
  h.scheduler.StopAllOwnedBy(&ownerA);
}

TEST(FlowScheduler, TasksStartAndStopTasksFromInside) {
  FlowHarness h;
  int owner = 0;
  int destroyedSelf = 0, destroyedOther = 0;
  bool afterSelfStop = false, otherFinished = false, startedInside = false;
  // Declared ahead because the lambda refers to it. Start assigns it only on returning, after the
  // first segment has run, so the task has to wait a frame before it may use the handle.
  TaskHandle self;
  TaskHandle other = h.scheduler.Start(&owner, Waiter(destroyedOther, otherFinished, 10));

  self = h.scheduler.Start(nullptr, [&]() -> Task {
    Probe p(destroyedSelf);
    co_await NextFrame();
    h.scheduler.Stop(other);  // suspended: destroyed right here
    EXPECT_EQ(destroyedOther, 1);
    h.scheduler.Start(nullptr, [&]() -> Task {
      startedInside = true;  // first segment runs inside this task's segment
      co_return;
    });
    EXPECT_TRUE(startedInside);
    h.scheduler.Stop(self);  // running: ends at its next wait
    // The running frame can't be destroyed beneath its own code, so the probe is still alive here;
    // the next await ends the task.
    EXPECT_EQ(destroyedSelf, 0);
    co_await NextFrame();
    afterSelfStop = true;
  });
  h.Frames(3);
  EXPECT_EQ(destroyedSelf, 1);
  EXPECT_FALSE(afterSelfStop);
  EXPECT_FALSE(otherFinished);
  EXPECT_EQ(h.scheduler.RunningCount(), 0u);
}

TEST(FlowScheduler, DestroyingTheSchedulerDestroysSuspendedTasks) {
  Clock clock;
  int destroyed = 0;
  bool finished = false;
  {
    Scheduler scheduler(clock);
    scheduler.Start(nullptr, Parent(destroyed, finished));
  }
  // The parent's probe and the nested task's; the counter is declared outside the block to outlive
  // the scheduler.
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(finished);
}

TEST(FlowScheduler, StartedLambdaKeepsItsCapturesForTheTasksLife) {
  FlowHarness h;
  int seen = 0;
  // Without the scheduler keeping the lambda, the capture would be freed when Start returns.
  h.scheduler.Start(nullptr, [value = std::make_shared<int>(7), &seen]() -> Task {
    co_await NextFrame();
    // The capture belongs to the lambda object, not to the coroutine's frame, and is read here
    // only after Start has returned.
    seen = *value;
  });
  h.Frame();
  EXPECT_EQ(seen, 7);
}

// ---------------------------------------------------------------- nesting and failures

TEST(FlowScheduler, NestedTasksRunInlineAndKeepIdealTime) {
  FlowHarness h;
  std::vector<uint64_t> childEnds, parentSteps;
  // Named and kept in the test's scope because each child task reads its captures through this
  // object after suspending.
  auto child = [&]() -> Task {
    co_await Seconds(0.3);
    childEnds.push_back(h.clock.Now().frameCount);
  };
  h.scheduler.Start(nullptr, [&]() -> Task {
    for (int i = 0; i < 3; ++i) {
      co_await child();
      parentSteps.push_back(h.clock.Now().frameCount);  // same frame as the child's end
    }
  });
  h.Frames(5, 0.25);
  // Ideal ends 0.3, 0.6, 0.9 s, frames every 0.25 s.
  EXPECT_EQ(childEnds, (std::vector<uint64_t>{2, 3, 4}));
  // Counting each wait from the frame that noticed the last end would give 2, 4, 6 instead.
  EXPECT_EQ(parentSteps, childEnds);
}

// Never suspends, so it is already over when its parent awaits the result.
Task Instant(int& n) {
  ++n;
  co_return;
}

TEST(FlowScheduler, NestedTasksThatEndAtOnceDoNotDeepenTheStack) {
  FlowHarness h;
  int n = 0;
  // Resuming the parent from each child's end would nest 200000 frames and overflow the stack.
  h.scheduler.Start(nullptr, [&]() -> Task {
    for (int i = 0; i < 200000; ++i) co_await Instant(n);
  });
  EXPECT_EQ(n, 200000);
}

TEST(FlowScheduler, ExceptionEndsOnlyItsTaskAndIsLoggedOnce) {
  FlowHarness h;
  ErrorLines errors;
  int otherSteps = 0;
  bool afterThrow = false;
  TaskHandle failing = h.scheduler.Start(nullptr, [&]() -> Task {
    co_await NextFrame();
    throw std::runtime_error("chart missing");
    afterThrow = true;
  });
  // Started after the failing task and stepped on all three frames, so the throw on frame 1 does
  // not cut that update short.
  h.scheduler.Start(nullptr, [&]() -> Task {
    for (;;) {
      co_await NextFrame();
      ++otherSteps;
    }
  });
  h.Frames(3);
  EXPECT_FALSE(h.scheduler.IsRunning(failing));
  EXPECT_FALSE(afterThrow);
  EXPECT_EQ(otherSteps, 3);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("chart missing"), std::string::npos);
}

TEST(FlowScheduler, ExceptionsOfNestedTasksAndPredicatesReachTheAwaitingLine) {
  FlowHarness h;
  ErrorLines errors;
  std::vector<std::string> caught;
  int polls = 0;
  h.scheduler.Start(nullptr, [&]() -> Task {
    try {
      // The temporary lambda lives until the end of the full expression, which spans the whole
      // await, so its captures stay valid while the child is suspended.
      co_await [&]() -> Task {
        co_await NextFrame();
        throw std::runtime_error("child");
      }();
    } catch (const std::exception& e) { caught.push_back(e.what()); }
    try {
      co_await Until([&]() -> bool {
        // The first poll happens at the await itself and the second on the next frame, so this
        // exception starts inside the scheduler's update and still has to surface at the co_await.
        if (++polls == 2) throw std::runtime_error("predicate");
        return false;
      });
    } catch (const std::exception& e) { caught.push_back(e.what()); }
  });
  h.Frames(3);
  EXPECT_EQ(caught, (std::vector<std::string>{"child", "predicate"}));
  EXPECT_EQ(h.scheduler.RunningCount(), 0u);
  EXPECT_TRUE(errors.lines.empty());
}

// ---------------------------------------------------------------- delayed calls

TEST(FlowScheduler, DelayedCallsRunOnceOnRealTimeUnlessCancelled) {
  FlowHarness h;
  int owner = 0;
  std::vector<std::string> calls;
  h.clock.SetTimeScale(0);  // a paused game does not hold real-time delays
  h.scheduler.Schedule(&owner, 0.5, [&] { calls.push_back("real@" + std::to_string(h.clock.Now().frameCount)); });
  h.scheduler.Schedule(
      &owner, 0.25, [&] { calls.push_back("game"); }, /*realTime=*/false);
  TaskHandle cancelled = h.scheduler.Schedule(&owner, 0.25, [&] { calls.push_back("cancelled"); });
  // An empty function is accepted and leaves nothing running, as the final count shows.
  h.scheduler.Schedule(&owner, 0.25, nullptr);
  h.scheduler.Schedule(&owner, 0, [&] { calls.push_back("at-once"); });
  // A delay of 0 has run inside Schedule, before any frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"at-once"}));
  h.scheduler.Stop(cancelled);

  h.Frames(64);
  EXPECT_EQ(calls, (std::vector<std::string>{"at-once", "real@32"}));
  h.clock.SetTimeScale(1);
  // 16 frames are 0.25 s; the game-time call is due only now because the 64 frames at scale 0
  // added nothing to its wait.
  h.Frames(16);
  EXPECT_EQ(calls, (std::vector<std::string>{"at-once", "real@32", "game"}));
  EXPECT_EQ(h.scheduler.RunningCount(), 0u);
}

}  // namespace
