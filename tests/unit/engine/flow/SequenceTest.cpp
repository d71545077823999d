/*
 * Builds sequences of tweens, gaps and callbacks, steps them in 1/64 s frames and compares the
 * animated values with hand-computed points on the timeline. Tweens are created by the manager
 * first and then placed, after which the sequence alone moves them. A sequence has to be filled
 * before its first frame, since a playing one refuses further items. Frame counts add up within a
 * test, so each check refers to the total time since the sequence was made.
 */
#include "engine/flow/Sequence.h"

#include "unit/engine/flow/FlowHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine::flow;
using flowtest::ErrorLines;
using flowtest::FlowHarness;

// The tween's getter and setter hold this object's address, so a Prop must not move or die while
// its tween can still run.
struct Prop {
  float value = 0;
  Tween To(TweenManager& tweens, float end, double sec) {
    // Linear, so half the time gives half the way and expected values can be read off the
    // timeline.
    return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, sec).SetEase(Ease::Linear);
  }
};

// Timeline (seconds):  x 0..1 | y 0..0.5 (joined) | z 0.25..0.75 (inserted) | gap 1..1.5 | "cb" at 1.5
TEST(FlowSequence, PlacesItemsOnOneTimeline) {
  FlowHarness h;
  Prop x, y, z;
  std::vector<std::string> log;
  auto at = [&](const char* what) {
    log.push_back(std::string(what) + "@" + std::to_string(h.clock.Now().frameCount));
  };
  Sequence s = h.tweens.CreateSequence();
  s.Append(x.To(h.tweens, 1, 1.0))
      .Join(y.To(h.tweens, 1, 0.5))
      .Insert(0.25, z.To(h.tweens, 1, 0.5).OnStart([&] { at("z-start"); }))
      .AppendInterval(0.5)
      .AppendCallback([&] { at("cb"); })
      .OnComplete([&] { at("done"); });
  // 1 s of x plus the 0.5 s gap; y and z end before x does and add nothing.
  EXPECT_DOUBLE_EQ(s.Duration(), 1.5);
  EXPECT_EQ(h.tweens.ActiveCount(), 1u) << "placed tweens play only inside the sequence";

  h.Frames(16);  // 0.25 s
  EXPECT_FLOAT_EQ(x.value, 0.25f);
  EXPECT_FLOAT_EQ(y.value, 0.5f);
  h.Frames(16);  // 0.5 s
  EXPECT_FLOAT_EQ(x.value, 0.5f);
  EXPECT_EQ(y.value, 1.0f);
  EXPECT_FLOAT_EQ(z.value, 0.5f);
  // y ended at 0.5 s; a stray later write would replace this value.
  y.value = 7;
  h.Frames(32);  // 1 s
  EXPECT_EQ(x.value, 1.0f);
  EXPECT_EQ(z.value, 1.0f);
  EXPECT_EQ(y.value, 7.0f) << "a finished part never writes again";
  h.Frames(32);  // 1.5 s
  EXPECT_EQ(log, (std::vector<std::string>{"z-start@16", "cb@96", "done@96"}));
  EXPECT_FALSE(s.IsActive());
}

TEST(FlowSequence, LaterTweensStartFromTheValueEarlierOnesLeft) {
  FlowHarness h;
  Prop scale{1};
  Sequence s = h.tweens.CreateSequence();
  // The second tween takes its start value when its turn comes: 1.7, not the 1 that held when it
  // was created.
  s.Append(scale.To(h.tweens, 1.7f, 0.5)).Append(scale.To(h.tweens, 0, 0.5));
  h.Frames(48);  // 0.75 s: halfway down from 1.7
  EXPECT_FLOAT_EQ(scale.value, 0.85f);
  s.Restart();  // rewinds the later tween first, so the first start value is what shows
  EXPECT_EQ(scale.value, 1.0f);
  h.Frames(16);
  // 0.25 s into the first tween: 1 + 0.7 / 2.
  EXPECT_FLOAT_EQ(scale.value, 1.35f);
  h.Frames(48);
  EXPECT_EQ(scale.value, 0.0f);
}

TEST(FlowSequence, RestartLoopsReplayValuesAndCallbacks) {
  FlowHarness h;
  Prop x{2};
  int atStart = 0, atEnd = 0, steps = 0;
  Sequence s = h.tweens.CreateSequence();
  s.AppendCallback([&] { ++atStart; })
      .Append(x.To(h.tweens, 4, 1.0))
      .AppendCallback([&] { ++atEnd; })
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; });
  h.Frames(32);
  EXPECT_EQ(atStart, 1);
  EXPECT_FLOAT_EQ(x.value, 3.0f);
  h.Frames(64);  // 1.5 s: second loop, started again from 2
  EXPECT_FLOAT_EQ(x.value, 3.0f);
  EXPECT_EQ(atStart, 2);
  EXPECT_EQ(atEnd, 1);
  // 192 frames in all, the full three loops of 1 s.
  h.Frames(96);
  EXPECT_EQ(x.value, 4.0f);
  EXPECT_EQ(atStart, 3);
  EXPECT_EQ(atEnd, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(s.IsActive());
}

TEST(FlowSequence, YoyoPlaysTheTimelineBackwards) {
  FlowHarness h;
  Prop x, y;
  int callbacks = 0;
  Sequence s = h.tweens.CreateSequence();
  s.Append(x.To(h.tweens, 1, 0.5)).Append(y.To(h.tweens, 1, 0.5)).AppendCallback([&] { ++callbacks; });
  // Two loops of 1 s: forwards to frame 64, then backwards to frame 128.
  s.SetLoops(2, LoopType::Yoyo);
  h.Frames(64);
  EXPECT_EQ(x.value, 1.0f);
  EXPECT_EQ(y.value, 1.0f);
  h.Frames(16);  // 1.25 s: back through y
  EXPECT_EQ(x.value, 1.0f);
  EXPECT_FLOAT_EQ(y.value, 0.5f);
  h.Frames(32);  // 1.75 s: back through x
  EXPECT_EQ(y.value, 0.0f);
  EXPECT_FLOAT_EQ(x.value, 0.5f);
  h.Frames(16);
  EXPECT_EQ(x.value, 0.0f);
  EXPECT_EQ(callbacks, 1) << "callbacks run moving forwards only";
}

TEST(FlowSequence, PrependShiftsAndNestedSequencesPlayInside) {
  FlowHarness h;
  Prop x, y;
  Sequence inner = h.tweens.CreateSequence();
  // Looped before it is placed, so the outer sequence reserves 2 * 0.5 s for it: 0.25 + 0.5 + 1 =
  // 1.75.
  inner.Append(y.To(h.tweens, 1, 0.5)).SetLoops(2);
  Sequence outer = h.tweens.CreateSequence();
  outer.Append(x.To(h.tweens, 1, 0.5)).PrependInterval(0.25).Append(inner);
  EXPECT_DOUBLE_EQ(outer.Duration(), 1.75);
  // Only the prepended gap has passed, so x has not moved.
  h.Frames(16);
  EXPECT_EQ(x.value, 0.0f);
  h.Frames(32);  // 0.75 s
  EXPECT_EQ(x.value, 1.0f);
  h.Frames(48);  // 1.5 s: the inner sequence's second loop, halfway
  EXPECT_FLOAT_EQ(y.value, 0.5f);
  h.Frames(16);
  EXPECT_EQ(y.value, 1.0f);
  EXPECT_FALSE(outer.IsActive());
}

TEST(FlowSequence, KillingATargetTakesItsTweensOutButKeepsTheTimeline) {
  FlowHarness h;
  // Only its address matters, as the key that groups tweens by target.
  int node = 0;
  Prop a, b;
  bool called = false;
  Sequence s = h.tweens.CreateSequence();
  s.Append(a.To(h.tweens, 1, 1.0).SetTarget(&node)).Join(b.To(h.tweens, 1, 1.0)).AppendCallback([&] { called = true; });
  h.Frames(32);
  EXPECT_EQ(h.tweens.KillTweensOf(&node), 1);
  EXPECT_FALSE(h.tweens.IsTweening(&node));
  const float frozen = a.value;
  // The full second passes although a is gone: b finishes and the callback still comes at 1 s.
  h.Frames(32);
  EXPECT_EQ(a.value, frozen) << "no setter touches a killed target";
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_TRUE(called);

  // Killing the sequence's own target kills it whole, children included.
  Prop c;
  int owner = 0, killedChildren = 0;
  Tween child = c.To(h.tweens, 1, 1.0).OnKill([&] { ++killedChildren; });
  Sequence t = h.tweens.CreateSequence().Append(child).SetTarget(&owner);
  h.Frame();
  // Counts the sequence only; the child dies with it and reports through its own OnKill.
  EXPECT_EQ(h.tweens.KillTweensOf(&owner), 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(child.IsActive());
  EXPECT_EQ(killedChildren, 1);
}

TEST(FlowSequence, MisplacedTweensAreRefusedWithAnError) {
  FlowHarness h;
  ErrorLines errors;
  Prop x, y, z;
  Tween started = x.To(h.tweens, 1, 1.0);
  Tween forever = y.To(h.tweens, 1, 0.5).SetLoops(-1);
  Sequence s = h.tweens.CreateSequence();
  s.Append(forever);  // placed with one loop
  // Sets both started and s playing, which is what makes the next two appends invalid.
  h.Frame();
  Sequence late = h.tweens.CreateSequence();
  late.Append(started);              // already playing on its own
  s.Append(z.To(h.tweens, 1, 1.0));  // the sequence already plays
  Sequence other = h.tweens.CreateSequence();
  other.Append(other);
  other.Append(Tween());
  // One line for each misplacement: the endless tween, the one already playing, the append to a
  // playing sequence, a sequence put into itself, and an empty handle.
  EXPECT_EQ(errors.lines.size(), 5u);
  // One 0.5 s loop of the endless tween; the refused 1 s tween added nothing.
  EXPECT_DOUBLE_EQ(s.Duration(), 0.5);
  h.Frames(32);
  EXPECT_EQ(y.value, 1.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_TRUE(started.IsActive()) << "a refused tween keeps playing on its own";
}

}  // namespace
