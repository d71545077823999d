// The calibration's proposal: the median tap offset once the taps far from the rest are dropped.
#include "game/battle/ComboCounter.h"
#include "game/rules/Calibration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks three pieces of timing and scoring arithmetic on fixed inputs: the proposed tap offset,
// the running mean and spread of hit offsets, and the combo count. Each test builds its own values
// and needs no scene or clock. Where a result may be missing, its presence is asserted before the
// value is read.
TEST(Calibration, ProposesTheMedianOfTheTapsWithoutTheirOutliers) {
  struct Case {
    const char* name;
    std::vector<double> taps;
    std::optional<double> proposed;
  };
  const std::vector<double> steady = {18, 22, 20, 19, 21, 23, 17, 20, 20, 22, 18, 21};
  std::vector<double> withOutliers = steady;
  withOutliers.insert(withOutliers.end(), {-240, 180, 95});  // a missed beat, a double tap, a stumble
  // Nine taps are enough at first, but just four lie near 20, so the count has to be checked again
  // after the far ones are dropped.
  std::vector<double> tooFewKept = {20, 21, 19, 22, 250, -240, 180, 200, -200};
  // With an even count the two middle taps are averaged: 16 and 18 give 17. Eight taps yield a
  // proposal and seven do not, so the row with NAN fails because it holds seven numbers.
  const Case cases[] = {
      {"steady taps", steady, 20.0},
      {"outliers dropped", withOutliers, 20.0},
      {"an even count of taps", {10, 12, 14, 16, 18, 20, 22, 24}, 17.0},
      {"early taps", {-31, -29, -30, -30, -28, -32, -30, -31}, -30.0},
      {"too few taps", {20, 21, 19, 22, 20, 21, 19}, std::nullopt},
      {"too few left after the outliers", tooFewKept, std::nullopt},
      {"not a number is no tap", {20, 20, 20, 20, 20, 20, 20, NAN}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> got = battle::CalibratedOffsetMs(c.taps);
    ASSERT_EQ(got.has_value(), c.proposed.has_value()) << c.name;
    if (got) { EXPECT_NEAR(*got, *c.proposed, 1e-9) << c.name; }
  }
}

TEST(HitOffsetStats, MeanAndSpreadOfTheHits) {
  struct Case {
    const char* name;
    std::vector<double> hits;
    std::optional<double> mean, spread;
  };
  // In the population row the mean is 5 and the squared distances sum to 32. Divided by 8 that is
  // 4, so the spread is 2; dividing by 7 would give about 2.14.
  const Case cases[] = {
      {"no hit", {}, std::nullopt, std::nullopt},
      {"one hit has no spread", {-12}, -12.0, 0.0},
      {"steady late hits", {10, 10, 10, 10}, 10.0, 0.0},
      {"early and late around zero", {-20, 20, -20, 20}, 0.0, 20.0},
      {"population deviation", {2, 4, 4, 4, 5, 5, 7, 9}, 5.0, 2.0},
      // Large equal offsets: a sum of squares would lose the small spread to rounding.
      {"far offsets, small spread", {1e9 + 1, 1e9 - 1, 1e9 + 1, 1e9 - 1}, 1e9, 1.0},
  };
  for (const Case& c : cases) {
    battle::HitOffsetStats stats;
    for (double h : c.hits) stats.Add(h);
    ASSERT_EQ(stats.Mean().has_value(), c.mean.has_value()) << c.name;
    // Without hits there is no value to dereference. Once a mean exists, a spread is expected too.
    if (!c.mean) continue;
    EXPECT_NEAR(*stats.Mean(), *c.mean, 1e-6) << c.name;
    EXPECT_NEAR(*stats.Spread(), *c.spread, 1e-6) << c.name;
  }
}

TEST(ComboCounter, HitsBuildItAMissEndsIt) {
  using battle::Judgement;
  battle::ComboCounter c;
  const Judgement sick{0, EatType::SICK}, shit{1, EatType::SHIT}, miss{2, EatType::MISS};
  // The third field marks the judgement as coming from a hold.
  const Judgement hold{3, EatType::SHIT, true};
  for (const Judgement& j : {sick, shit, hold}) c.Take(j);
  EXPECT_EQ(c.combo, 3) << "every hit counts, a hold's too";
  // The return value tells whether this miss ended a running combo.
  EXPECT_TRUE(c.Take(miss));
  EXPECT_EQ(c.combo, 0);
  EXPECT_FALSE(c.Take(miss)) << "a second miss changes nothing";
  c.Take(sick);
  EXPECT_EQ(c.combo, 1);
  EXPECT_EQ(c.maxCombo, 3) << "the longest run stays";
}

}  // namespace
