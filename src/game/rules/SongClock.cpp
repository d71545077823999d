/*
 * Advances by frame time and, once following, corrects that prediction towards the track.
 */
#include "game/rules/SongClock.h"

#include <algorithm>
#include <cmath>

namespace battle {

void SongClock::Reset(double ms) {
  ms_ = ms;
  following_ = false;
}

void SongClock::Follow(double anchorMs, double anchorSec) {
  anchorMs_ = anchorMs;
  anchorSec_ = anchorSec;
  following_ = true;
}

void SongClock::Advance(double dtSec, std::optional<double> trackSec) {
  const double predicted = ms_ + std::max(dtSec, 0.0) * 1000.0;
  if (!following_ || !trackSec) {
    ms_ = predicted;
    return;
  }
  const double target = TrackMs(*trackSec);
  const double error = target - predicted;
  if (std::fabs(error) > kSnapMs) {
    ms_ = target;
    return;
  }
  // From 1000 with a 16 ms frame and a target of 1026, the pull gives 1016 + 1 = 1017; the max
  // stops any step back.
  ms_ = std::max(ms_, continuous ? target : predicted + kPull * error);
}

}  // namespace battle
