// The calibration's proposal: the median tap offset once the taps far from the rest are dropped.
#include "game/battle/Calibration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Calibration, ProposesTheMedianOfTheTapsWithoutTheirOutliers) {
  struct Case {
    const char* name;
    std::vector<double> taps;
    std::optional<double> proposed;
  };
  const std::vector<double> steady = {18, 22, 20, 19, 21, 23, 17, 20, 20, 22, 18, 21};
  std::vector<double> withOutliers = steady;
  withOutliers.insert(withOutliers.end(), {-240, 180, 95});  // a missed beat, a double tap, a stumble
  std::vector<double> tooFewKept = {20, 21, 19, 22, 250, -240, 180, 200, -200};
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
    if (got) EXPECT_NEAR(*got, *c.proposed, 1e-9) << c.name;
  }
}

}  // namespace
