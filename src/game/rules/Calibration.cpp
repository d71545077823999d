/*
 * Takes a median twice: over the finite taps to find centre and spread, then over those near the
 * centre.
 */
#include "game/rules/Calibration.h"

#include <algorithm>
#include <cmath>

namespace battle {

namespace {
// Sorts its own copy, leaving the caller's order alone; v must not be empty.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
}  // namespace

std::optional<double> CalibratedOffsetMs(std::vector<double> taps, int minTaps) {
  // A NaN would break the ordering that std::sort relies on.
  taps.erase(std::remove_if(taps.begin(), taps.end(), [](double x) { return !std::isfinite(x); }), taps.end());
  if (taps.empty() || static_cast<int>(taps.size()) < minTaps) return std::nullopt;
  const double m = Median(taps);
  std::vector<double> deviation;
  for (double x : taps) deviation.push_back(std::fabs(x - m));
  // A median deviation of 10 ms gives about 44.5 ms; 2 ms gives 8.9, raised to 15.
  const double limit = std::clamp(3 * 1.4826 * Median(deviation), 15.0, 60.0);
  std::vector<double> kept;
  for (double x : taps)
    if (std::fabs(x - m) <= limit) kept.push_back(x);
  if (static_cast<int>(kept.size()) < minTaps) return std::nullopt;
  return Median(kept);
}

}  // namespace battle
