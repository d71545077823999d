/*
 * Samples the easing curves over 0 to 1 and compares their ends, middles, known points and
 * extremes, then checks the punch swing in the same way. The loops reach the eases by casting the
 * numbers below kEaseCount, so the enum must run from 0 without gaps. Two of the loops choose
 * their eases by the text EaseName returns, so renaming an ease can change what they cover.
 */
#include "engine/flow/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using engine::flow::Ease;
using engine::flow::EaseName;
using engine::flow::Evaluate;
using engine::flow::kEaseCount;
using engine::flow::ParseEase;
using engine::flow::Punch;

Ease At(int i) { return static_cast<Ease>(i); }

TEST(FlowEase, EveryEaseHasExactEndsAndClampsOutsideThem) {
  for (int i = 0; i < kEaseCount; ++i) {
    SCOPED_TRACE(std::string(EaseName(At(i))));
    // Exact equality, not nearness: the bare formula 1 - 2^(-10t), for instance, gives 0.99902 at
    // t = 1 and would fail here.
    EXPECT_EQ(Evaluate(At(i), 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(At(i), 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(At(i), -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(At(i), 1.5f), 1.0f);
  }
}

TEST(FlowEase, InOutEasesPassThroughTheMiddle) {
  for (int i = 0; i < kEaseCount; ++i) {
    const std::string name(EaseName(At(i)));
    if (name.rfind("InOut", 0) != 0) continue;
    EXPECT_NEAR(Evaluate(At(i), 0.5f), 0.5f, 1e-6f) << name;
  }
}

TEST(FlowEase, PolynomialAndSmoothEasesRiseMonotonically) {
  // Matched by full name. An ease missing from this set is held to the rule below, so a new one
  // that dips has to be added.
  const std::set<std::string> overshooting = {"InBack",       "OutBack",  "InOutBack", "InElastic",  "OutElastic",
                                              "InOutElastic", "InBounce", "OutBounce", "InOutBounce"};
  for (int i = 0; i < kEaseCount; ++i) {
    const std::string name(EaseName(At(i)));
    if (overshooting.count(name)) continue;
    float last = 0;
    for (int k = 1; k <= 1000; ++k) {
      const float v = Evaluate(At(i), k / 1000.0f);
      ASSERT_GE(v, last) << name << " at " << k / 1000.0;
      last = v;
    }
  }
}

TEST(FlowEase, KnownValues) {
  struct Row {
    Ease ease;
    float t;
    float expected;
  };
  // InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375, and
  // OutBounce first touches 1 at 1 / 2.75, since 7.5625 / 2.75^2 = 1.
  const Row rows[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::OutBounce, 1 / 2.75f, 1.0f},
      {Ease::InBounce, 1 - 1 / 2.75f, 0.0f},
  };
  for (const Row& r : rows) EXPECT_NEAR(Evaluate(r.ease, r.t), r.expected, 1e-5f) << EaseName(r.ease) << " at " << r.t;
}

TEST(FlowEase, OvershootingEasesLeaveTheRangeOnTheirSide) {
  // minInBack starts at 0, so a curve that never dips below its start leaves it there and misses
  // -0.1.
  float minInBack = 0, maxOutBack = 0, maxOutElastic = 0, minBounce = 1, maxBounce = 0;
  for (int k = 1; k < 1000; ++k) {
    const float t = k / 1000.0f;
    minInBack = std::min(minInBack, Evaluate(Ease::InBack, t));
    maxOutBack = std::max(maxOutBack, Evaluate(Ease::OutBack, t));
    maxOutElastic = std::max(maxOutElastic, Evaluate(Ease::OutElastic, t));
    minBounce = std::min(minBounce, Evaluate(Ease::OutBounce, t));
    maxBounce = std::max(maxBounce, Evaluate(Ease::OutBounce, t));
  }
  EXPECT_NEAR(minInBack, -0.1f, 0.005f);  // the usual 10 % overshoot
  EXPECT_NEAR(maxOutBack, 1.1f, 0.005f);
  EXPECT_GT(maxOutElastic, 1.1f);
  EXPECT_GE(minBounce, 0.0f);
  EXPECT_LE(maxBounce, 1.0f);
}

TEST(FlowEase, NamesRoundTripExactly) {
  for (int i = 0; i < kEaseCount; ++i) EXPECT_EQ(ParseEase(EaseName(At(i))), At(i));
  EXPECT_FALSE(ParseEase("outquad").has_value());
  EXPECT_FALSE(ParseEase("").has_value());
}

TEST(FlowEase, PunchSwingsAndSettlesAtZero) {
  EXPECT_EQ(Punch(0, 10, 1), 0.0f);
  EXPECT_EQ(Punch(1, 10, 1), 0.0f);
  float maxV = 0, minV = 0, minStiff = 0;
  int signChanges = 0;
  float last = 0;
  for (int k = 1; k < 1000; ++k) {
    const float t = k / 1000.0f;
    const float v = Punch(t, 10, 1);
    // k > 1 skips the move off the starting 0, which is no crossing; ten half swings then leave
    // the nine changes between them.
    if ((v > 0) != (last > 0) && k > 1) ++signChanges;
    last = v;
    maxV = std::max(maxV, v);
    minV = std::min(minV, v);
    // minStiff starts at 0 and stays exactly 0 only if no sample is negative.
    minStiff = std::min(minStiff, Punch(t, 10, 0));
  }
  EXPECT_GT(maxV, 0.9f);
  EXPECT_LT(minV, -0.8f);
  EXPECT_EQ(minStiff, 0.0f) << "elasticity 0 never swings back past the start";
  EXPECT_EQ(signChanges, 9);  // 10 half swings
}

}  // namespace
