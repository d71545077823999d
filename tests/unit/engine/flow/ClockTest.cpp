/*
 * Steps a clock by hand and compares its real, game and scene times after changes of scale, a
 * scene load and bad input. The frame times are binary fractions, so the sums are exact and can be
 * compared with EXPECT_EQ.
 */
#include "engine/flow/Clock.h"

#include "unit/engine/flow/FlowHarness.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::flow::Clock;
using flowtest::ErrorLines;

TEST(FlowClock, ScaleAppliesFromTheNextFrameAndSceneTimeRestartsAtLoad) {
  Clock clock;
  clock.Advance(0.5);
  clock.SetTimeScale(0.5);
  EXPECT_EQ(clock.Now().deltaTime, 0.5) << "the frame already running keeps its scale";
  clock.Advance(0.5);
  clock.OnSceneLoaded();
  clock.Advance(0.25);
  const auto& t = clock.Now();
  EXPECT_EQ(t.frameCount, 3u);
  EXPECT_EQ(t.unscaledDeltaTime, 0.25);
  EXPECT_EQ(t.deltaTime, 0.125);
  EXPECT_EQ(t.realTime, 1.25);
  EXPECT_EQ(t.time, 0.5 + 0.25 + 0.125);
  // Only the last frame follows the scene load: 0.25 s at scale 0.5.
  EXPECT_EQ(t.timeSinceSceneLoad, 0.125);
  EXPECT_EQ(t.timeScale, 0.5);
}

TEST(FlowClock, BadFrameTimesAndScalesAreRefusedWithAnError) {
  ErrorLines errors;
  Clock clock;
  clock.Advance(0.25);
  clock.Advance(-1);
  clock.Advance(std::numeric_limits<double>::quiet_NaN());
  clock.SetTimeScale(-2);
  clock.SetTimeScale(std::numeric_limits<double>::infinity());
  EXPECT_EQ(clock.Now().time, 0.25);
  EXPECT_EQ(clock.Now().realTime, 0.25);
  EXPECT_EQ(clock.Now().frameCount, 3u) << "a refused frame time is still a frame";
  EXPECT_EQ(clock.TimeScale(), 1);
  // One error line for each refused call: two frame times and two scales.
  EXPECT_EQ(errors.lines.size(), 4u);
}

}  // namespace
