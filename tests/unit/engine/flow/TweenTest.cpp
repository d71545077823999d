/*
 * Drives the tween manager through a frame harness and checks the values it writes, frame by
 * frame. Tests usually start tweens from getter and setter closures over local variables, run
 * whole frames of 1/64 s, and compare the result with the easing worked out by hand, so 16 frames
 * are 0.25 s. Callbacks count into locals captured by reference, which must outlive the frames
 * being run. Later tests turn to handles: ending, pausing or restarting a tween from outside, from
 * its own callbacks, or after its manager is gone.
 */
#include "engine/flow/TweenManager.h"

#include "unit/engine/flow/FlowHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine::flow;
using engine::Color;
using engine::Vec3;
using flowtest::ErrorLines;
using flowtest::FlowHarness;

// A float property and a tween on it; frames are 1/64 s so tween times fall on frames exactly.
struct Prop {
  float value = 0;
  // The closure holds a raw pointer to this Prop, so the Prop must stay alive and in place while
  // frames run with its tween.
  std::function<float()> Get() {
    return [this] { return value; };
  }
  std::function<void(float)> Set() {
    return [this](float v) { value = v; };
  }
};

TEST(FlowTween, MovesFromTheNextFrameAndEndsExactlyOnTime) {
  FlowHarness h;
  Prop p;
  int completed = 0;
  h.Frame();
  // Frame 2 is stepped by hand, clock first, then tweens, then end of frame, so that the tween can
  // be created after the clock has moved but before the manager updates.
  h.clock.Advance(flowtest::k64fps);  // made during the update phase of frame 2 ...
  Tween t = h.tweens.To(p.Get(), p.Set(), 10.0f, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  EXPECT_TRUE(t.IsPlaying());
  h.tweens.Update();
  h.scheduler.UpdateEndOfFrame();
  EXPECT_EQ(p.value, 0) << "... it first moves on frame 3";
  // 16 frames are 0.25 s of a 1 s linear tween, so 10 * 0.25 = 2.5. With the 47 that follow, 63/64
  // of the way is reached, just short of 10, and the 64th frame must land on the end exactly.
  h.Frames(16);
  EXPECT_FLOAT_EQ(p.value, 2.5f);
  h.Frames(47);
  EXPECT_LT(p.value, 10.0f);
  EXPECT_EQ(completed, 0);
  h.Frame();
  EXPECT_EQ(p.value, 10.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  // Moved off the end value by hand, so that a further write by the tween would show.
  p.value = 3;
  h.Frames(8);
  EXPECT_EQ(p.value, 3) << "a finished tween never writes again";
  EXPECT_EQ(h.tweens.ActiveCount(), 0u);
}

TEST(FlowTween, DefaultEaseIsOutQuadAndCustomCurvesApply) {
  FlowHarness h;
  Prop a, b;
  h.tweens.To(a.Get(), a.Set(), 1.0f, 1.0);
  h.tweens.To(b.Get(), b.Set(), 1.0f, 1.0).SetEase([](float t) { return t * t * t; });
  // Half the duration: OutQuad gives 1 - (1 - 0.5)^2 = 0.75, the custom cube 0.5^3 = 0.125.
  h.Frames(32);
  EXPECT_FLOAT_EQ(a.value, 0.75f);
  EXPECT_FLOAT_EQ(b.value, 0.125f);
}

TEST(FlowTween, StartValueIsReadWhenTheDelayEnds) {
  FlowHarness h;
  Prop p;
  h.tweens.To(p.Get(), p.Set(), 10.0f, 1.0).SetEase(Ease::Linear).SetDelay(0.5);
  h.Frames(16);
  EXPECT_EQ(p.value, 0);
  p.value = 4;  // changed by someone else during the delay
  // The first 16 frames finish the 0.5 s delay, the other 32 are half of the tween: 4 + (10 - 4) *
  // 0.5 = 7. A start value read at creation would give 5 instead.
  h.Frames(16 + 32);
  EXPECT_FLOAT_EQ(p.value, 7.0f);  // halfway from 4 to 10
}

TEST(FlowTween, RelativeIntAndColourValues) {
  FlowHarness h;
  Prop p{2};
  int count = 0;
  // Gets one entry per setter call. The indices below rely on one write a frame, so shown[15] is
  // the value of the 16th frame.
  std::vector<int> shown;
  Color c = Color::White();
  // Relative: the 3 is added to the start value 2, hence the 5 expected at the end.
  h.tweens.To(p.Get(), p.Set(), 3.0f, 0.5).SetRelative();
  h.tweens
      .To<int>([&] { return count; },
               [&](int v) {
                 count = v;
                 shown.push_back(v);
               },
               7, 0.5)
      .SetEase(Ease::Linear);
  h.tweens.To<Color>([&] { return c; }, [&](Color v) { c = v; }, Color{0.2f, 0.4f, 0.6f, 0.0f}, 0.5);
  h.Frames(32);
  EXPECT_EQ(p.value, 5.0f);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(shown.front(), 0);  // 7 * 1/32 rounds to 0
  EXPECT_EQ(shown[15], 4);      // 7 * 16/32 = 3.5 rounds away from zero
  EXPECT_EQ(c, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

// ---------------------------------------------------------------- loops

struct LoopCase {
  // Also becomes the test's name suffix, for which GoogleTest takes only letters, digits and
  // underscores, and no name twice.
  const char* name;
  // -1 loops forever.
  int loops;
  LoopType type;
  // Frame counts are totals from the start and must rise, because the test runs only the
  // difference between neighbours.
  std::vector<std::pair<int, float>> frameValues;  // value after that many 1/64 s frames
  int stepCallbacks;                               // OnStepComplete count at the last frame
  bool complete;                                   // finished at the last frame
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class FlowLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(FlowLoops, ValuesFollowTheLoopType) {
  const LoopCase& c = GetParam();
  FlowHarness h;
  Prop p;
  int steps = 0, completes = 0;
  Tween t = h.tweens.To(p.Get(), p.Set(), 10.0f, 1.0)
                .SetEase(Ease::Linear)
                .SetLoops(c.loops, c.type)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { ++completes; });
  int frame = 0;
  for (auto [at, expected] : c.frameValues) {
    h.Frames(at - frame);
    frame = at;
    EXPECT_FLOAT_EQ(p.value, expected) << "after " << at << " frames";
  }
  EXPECT_EQ(steps, c.stepCallbacks);
  EXPECT_EQ(completes, c.complete ? 1 : 0);
  EXPECT_EQ(t.IsActive(), !c.complete);
}

// One loop is 64 frames. Yoyo at frame 80 is 16 frames into the way back: 10 - 2.5 = 7.5.
// Incremental at 160 has two whole loops behind it and is halfway through the third: 20 + 5 = 25.
// YoyoForever at 640 has just ended its tenth leg, a backward one, so it is at 0 with 10 step
// callbacks and still active.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowLoops,
    ::testing::Values(LoopCase{"Restart", 2, LoopType::Restart, {{32, 5}, {80, 2.5f}, {128, 10}}, 2, true},
                      LoopCase{"Yoyo", 2, LoopType::Yoyo, {{32, 5}, {64, 10}, {80, 7.5f}, {128, 0}}, 2, true},
                      LoopCase{
                          "Incremental", 3, LoopType::Incremental, {{32, 5}, {96, 15}, {160, 25}, {192, 30}}, 3, true},
                      LoopCase{"YoyoForever", -1, LoopType::Yoyo, {{208, 7.5f}, {640, 0}}, 10, false},
                      LoopCase{"IncrementalForever", -1, LoopType::Incremental, {{160, 25}}, 2, false}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// An endless tween has no final value, so Complete() settles on the end of the leg in progress. At
// frame 80 the yoyo is 1.25 s in, on its way from 10 to 0, and so ends at 0. The 64 extra frames
// then show that nothing writes after that.
TEST(FlowTween, CompletingAnEndlessLoopEndsTheCurrentLoop) {
  struct Row {
    LoopType type;
    int frames;
    float expected;
  };
  // 0 -> 10 over 1 s, forever; Complete() at the given frame.
  const Row rows[] = {
      {LoopType::Restart, 32, 10},       // the end of a loop
      {LoopType::Yoyo, 80, 0},           // on a backward leg: its end is the start value
      {LoopType::Incremental, 160, 30},  // third loop: 20 -> 30
  };
  for (const Row& r : rows) {
    FlowHarness h;
    Prop p;
    int completes = 0;
    Tween t = h.tweens.To(p.Get(), p.Set(), 10.0f, 1.0).SetEase(Ease::Linear).SetLoops(-1, r.type).OnComplete([&] {
      ++completes;
    });
    h.Frames(r.frames);
    t.Complete();
    EXPECT_FLOAT_EQ(p.value, r.expected) << static_cast<int>(r.type);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    h.Frames(64);
    EXPECT_FLOAT_EQ(p.value, r.expected);
  }
}

// ---------------------------------------------------------------- controls and handles

TEST(FlowTween, OnCompleteRunsOncePerPlay) {
  FlowHarness h;
  Prop p;
  // Only the address of target matters: it is the key by which KillTweensOf finds the tween.
  int target = 0, completes = 0;
  Tween kept =
      h.tweens.To(p.Get(), p.Set(), 1.0f, 0.25).SetAutoKill(false).SetTarget(&target).OnComplete([&] { ++completes; });
  h.Frames(16);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(kept.IsActive()) << "kept after completion";
  EXPECT_TRUE(kept.IsComplete());
  // The tween is complete already, so neither this call nor the kill with complete set may run
  // OnComplete again. The kill still ends the handle, which SetAutoKill(false) had kept active.
  kept.Complete();
  h.tweens.KillTweensOf(&target, /*complete=*/true);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(kept.IsActive());

  // Starts from the 1.0 the first tween left in p, so Restart must put back 1 and not 0. Its two
  // plays bring the shared count from 1 to 3.
  Tween replayed = h.tweens.To(p.Get(), p.Set(), 2.0f, 0.25).SetAutoKill(false).OnComplete([&] { ++completes; });
  h.Frames(16);
  replayed.Restart();
  EXPECT_EQ(p.value, 1.0f) << "restart shows the start value at once";
  h.Frames(16);
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(p.value, 2.0f);
}

TEST(FlowTween, HandlesOfEndedTweensAreHarmless) {
  // Declared outside the block, as are the handles, so that they outlive the harness and its
  // manager.
  Prop p;
  Tween ended, orphan;
  {
    FlowHarness h;
    // With no duration it ends in the first frame, while the 5 s tween is still running when the
    // manager goes away.
    ended = h.tweens.To(p.Get(), p.Set(), 1.0f, 0.0);
    orphan = h.tweens.To(p.Get(), p.Set(), 1.0f, 5.0);
    h.Frame();
    EXPECT_FALSE(ended.IsActive());
    ended.Kill();
    ended.Complete();
    ended.Restart();
    ended.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL() << "never called"; });
    EXPECT_TRUE(orphan.IsActive());
  }
  // The manager is gone; its tweens went with it.
  EXPECT_FALSE(orphan.IsActive());
  orphan.Kill(true);
  orphan.Pause();
  EXPECT_FALSE(Tween().IsActive());
}

TEST(FlowTween, PauseHoldsAndTimeScaleIndependenceIgnoresTheScale) {
  FlowHarness h;
  Prop paused, game, ui;
  Tween t = h.tweens.To(paused.Get(), paused.Set(), 1.0f, 0.5).SetEase(Ease::Linear);
  h.tweens.To(game.Get(), game.Set(), 1.0f, 0.5).SetEase(Ease::Linear);
  h.tweens.To(ui.Get(), ui.Set(), 1.0f, 0.5).SetEase(Ease::Linear).SetIgnoreTimeScale();
  // 8 of 32 frames: all three stand at 0.25 before one is paused and the clock is stopped.
  h.Frames(8);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  h.clock.SetTimeScale(0);
  // Only the tween that ignores the scale moves on, to (8 + 16) / 32 = 0.75.
  h.Frames(16);
  EXPECT_FLOAT_EQ(paused.value, 0.25f);
  EXPECT_FLOAT_EQ(game.value, 0.25f);
  EXPECT_FLOAT_EQ(ui.value, 0.75f);
  h.clock.SetTimeScale(1);
  t.Play();
  // Resumes from where it was held: 16 of 32 frames played, the paused time is not made up.
  h.Frames(8);
  EXPECT_FLOAT_EQ(paused.value, 0.5f);
}

TEST(FlowTween, KillTweensOfStopsThatTargetOnly) {
  FlowHarness h;
  int a = 0, b = 0;
  Prop pa1, pa2, pb;
  int killed = 0, completes = 0;
  h.tweens.To(pa1.Get(), pa1.Set(), 1.0f, 1.0).SetTarget(&a).OnKill([&] { ++killed; });
  h.tweens.To(pa2.Get(), pa2.Set(), 1.0f, 1.0).SetTarget(&a).OnKill([&] { ++killed; });
  h.tweens.To(pb.Get(), pb.Set(), 1.0f, 1.0).SetTarget(&b).SetEase(Ease::Linear);
  h.Frames(16);
  EXPECT_TRUE(h.tweens.IsTweening(&a));
  EXPECT_EQ(h.tweens.KillTweensOf(&a), 2);
  EXPECT_FALSE(h.tweens.IsTweening(&a));
  EXPECT_TRUE(h.tweens.IsTweening(&b));
  EXPECT_EQ(killed, 2);
  // Taken after the kill; an equal value 16 frames later proves that the setter is no longer
  // called.
  const float frozen = pa1.value;
  h.Frames(16);
  EXPECT_EQ(pa1.value, frozen);
  EXPECT_FLOAT_EQ(pb.value, 0.5f);

  h.tweens.To(pa1.Get(), pa1.Set(), 9.0f, 1.0).SetTarget(&a).OnComplete([&] { ++completes; });
  h.Frame();
  // Killing with complete set first writes the end value and runs OnComplete, though only one
  // frame of the second has passed.
  EXPECT_EQ(h.tweens.KillTweensOf(&a, /*complete=*/true), 1);
  EXPECT_EQ(pa1.value, 9.0f);
  EXPECT_EQ(completes, 1);
  // An ended tween is no longer found under its target, and null matches nothing although b's
  // tween is still running.
  EXPECT_EQ(h.tweens.KillTweensOf(&a), 0);
  EXPECT_EQ(h.tweens.KillTweensOf(nullptr), 0);
}

TEST(FlowTween, CallbacksMayMakeKillAndRestartTweens) {
  FlowHarness h;
  Prop first, second, victim, self, looped;
  int selfCompletes = 0, loops = 0;
  Tween victimT = h.tweens.To(victim.Get(), victim.Set(), 1.0f, 1.0);
  // Runs in the middle of a manager update, so both the kill and the new tween change the set of
  // tweens while it is being worked through.
  h.tweens.To(first.Get(), first.Set(), 1.0f, 0.25).OnComplete([&] {
    victimT.Kill();
    h.tweens.To(second.Get(), second.Set(), 1.0f, 0.25).SetEase(Ease::Linear);
  });
  // Declared before it is assigned so that the callback can capture it by reference; callbacks
  // first run in a later frame, when the handle is filled in. The same goes for loopT.
  Tween selfT;
  selfT = h.tweens.To(self.Get(), self.Set(), 1.0f, 0.25)
              .OnUpdate([&] {
                // OutQuad passes 0.5 in the fifth of 16 frames (1 - (11/16)^2 is about 0.53), long
                // before the end, so OnComplete must never run.
                if (self.value > 0.5f) selfT.Kill();
              })
              .OnComplete([&] { ++selfCompletes; });
  Tween loopT;
  loopT = h.tweens.To(looped.Get(), looped.Set(), 1.0f, 0.25).OnComplete([&] {
    if (++loops < 3) loopT.Restart();  // an auto-kill tween restarted by its own completion plays again
  });
  h.Frames(16);
  EXPECT_FALSE(victimT.IsActive());
  EXPECT_EQ(second.value, 0) << "made during the frame: moves from the next one";
  h.Frames(8);
  EXPECT_FLOAT_EQ(second.value, 0.5f);
  EXPECT_EQ(selfCompletes, 0);
  EXPECT_LT(self.value, 1.0f);
  // 64 frames in all, enough for the three plays of 16 frames each.
  h.Frames(40);
  EXPECT_EQ(loops, 3);
  EXPECT_FALSE(loopT.IsActive());
}

TEST(FlowTween, AnExceptionKillsOnlyItsTween) {
  FlowHarness h;
  ErrorLines errors;
  Prop good;
  int calls = 0;
  Tween bad = h.tweens.To<float>([] { return 0.0f; },
                                 [&](float) {
                                   // Throws on the third write only. A count that stays at 3 after
                                   // 16 frames shows that the setter is not called again.
                                   if (++calls == 3) throw std::runtime_error("target gone");
                                 },
                                 1.0f, 1.0);
  h.tweens.To(good.Get(), good.Set(), 1.0f, 0.25);
  h.Frames(16);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(good.value, 1.0f);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("target gone"), std::string::npos);
}

TEST(FlowTween, BadTimesAreRefusedWithAnError) {
  FlowHarness h;
  ErrorLines errors;
  Prop p;
  // Two bad values, two errors. The negative duration and the NaN delay must both count as zero,
  // or one frame would not reach the end value. NaN compares false with everything, so a plain
  // test for less than zero would let it through.
  h.tweens.To(p.Get(), p.Set(), 1.0f, -2.0).SetDelay(std::nan(""));
  h.Frame();
  EXPECT_EQ(p.value, 1.0f) << "taken as an instant tween";
  EXPECT_EQ(errors.lines.size(), 2u);
}

TEST(FlowTween, VirtualAndVectorTweens) {
  FlowHarness h;
  std::vector<float> seen;
  Vec3 scale(1);
  h.tweens.Virtual(0, 100, 0.5, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  h.tweens.To<Vec3>([&] { return scale; }, [&](Vec3 s) { scale = s; }, Vec3(1.7f, 1.7f, 1), 0.5);
  h.Frames(32);
  // One call a frame without a doubled last one; seen[15] is frame 16 of 32, half of 100.
  ASSERT_EQ(seen.size(), 32u);
  EXPECT_FLOAT_EQ(seen[15], 50);
  EXPECT_EQ(seen.back(), 100);
  EXPECT_EQ(scale, Vec3(1.7f, 1.7f, 1));
}

}  // namespace
