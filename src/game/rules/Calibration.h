#pragma once
// What a tap-along proposes as the player's audio offset: the median of the taps' offsets from
// their beats (ms, positive = late), after the taps far from the rest are dropped (farther from
// the median than three robust standard deviations, counted as no less than 15 ms and no more
// than 60 ms, so that a scatter of wild taps cannot widen the band to keep itself). Too few taps,
// or too few left after the outliers, propose nothing.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace battle {

inline constexpr int kCalibrationBeats = 16;
inline constexpr int kCalibrationMinTaps = 8;

std::optional<double> CalibratedOffsetMs(std::vector<double> tapOffsetsMs, int minTaps = kCalibrationMinTaps);

// Mean and spread of a battle's hit offsets (ms, positive = late), for the result screen's
// suggestion. The spread is the population standard deviation, kept by Welford's running update.
struct HitOffsetStats {
  double sum = 0;
  int count = 0;
  void Add(double ms) {
    sum += ms, ++count;
    const double delta = ms - runningMean_;
    runningMean_ += delta / count;
    squares_ += delta * (ms - runningMean_);
  }
  std::optional<double> Mean() const { return count ? std::optional<double>(sum / count) : std::nullopt; }
  std::optional<double> Spread() const {
    return count ? std::optional<double>(std::sqrt(std::max(0.0, squares_ / count))) : std::nullopt;
  }

 private:
  double runningMean_ = 0, squares_ = 0;
};

}  // namespace battle
