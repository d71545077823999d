/*
 * Maps one roll to a payout or a stop angle, and an angle back to a sector and its coins. Both
 * roll functions repeat the same thresholds, and the angle ranges must agree with the sector
 * rewards, so these change together.
 */
#include "game/popups/WheelOutcome.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace {

struct Range {
  double lo, hi;
};
constexpr std::array<Range, 1> kJackpot = {{{225, 270}}};
constexpr std::array<Range, 3> kSix = {{{45, 90}, {135, 180}, {315, 360}}};
constexpr std::array<Range, 4> kThree = {{{0, 45}, {90, 135}, {180, 225}, {270, 315}}};
// Index 5, the 25, covers 225 to 270 degrees, the same range as kJackpot.
constexpr std::array<int, 8> kEightSectors = {3, 6, 3, 6, 3, 25, 3, 6};

double Draw(std::span<const Range> ranges, const UniformRandom& random) {
  const int n = static_cast<int>(ranges.size());
  // The source may return its maximum, so floor can give n; the clamp folds that into the last
  // range.
  const int pick = std::clamp(static_cast<int>(std::floor(random(0.f, static_cast<float>(n)))), 0, n - 1);
  const Range r = ranges[static_cast<size_t>(pick)];
  double a = random(static_cast<float>(r.lo), static_cast<float>(r.hi));
  // Keep the angle inside [lo, hi): the upper end belongs to the next sector. The margin (a ten-thousandth
  // of a degree, never seen) survives adding the eight full turns.
  constexpr double kMargin = 1e-4;
  return std::clamp(a, r.lo, r.hi - kMargin);
}

}  // namespace

int RewardNoSpinFor(float roll) {
  if (roll <= 5) return 25;
  if (roll <= 30) return 6;
  return 3;
}

double StopAngleFor(float roll, const UniformRandom& random) {
  if (roll <= 5) return Draw(kJackpot, random);
  if (roll <= 30) return Draw(kSix, random);
  return Draw(kThree, random);
}

int WinningItemIndex(double targetAngle, int itemCount) {
  if (itemCount <= 0) return -1;
  const double sector = 360.0 / itemCount;
  // The second fmod handles negative angles: -30 becomes 330, which is item 7 of eight.
  const double a = std::fmod(std::fmod(targetAngle, 360.0) + 360.0, 360.0);
  return std::clamp(static_cast<int>(std::floor(a / sector)), 0, itemCount - 1);
}

int EightSectorReward(int index) { return kEightSectors[static_cast<size_t>(std::clamp(index, 0, 7))]; }
