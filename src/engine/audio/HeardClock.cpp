#include "engine/audio/HeardClock.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {
// Loop bandwidth: low enough to average a millisecond of callback jitter away, high enough to
// settle on a drifting device within a few seconds.
constexpr double kBandwidthHz = 1.0;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void HeardClock::Reset(int sampleRate, int periodFrames) {
  nominalRate_ = sampleRate > 0 ? sampleRate : 48000;
  period_ = periodFrames > 0 ? periodFrames : 512;
  started_ = false;
  secondsPerFrame_ = 1.0 / nominalRate_;
  lastQuery_ = lastAnswer_ = -1e300;
}

void HeardClock::OnCallback(double t, std::int64_t framesAfter) {
  const double periodSec = period_ / nominalRate_;
  if (!started_) {
    started_ = true;
    tBase_ = t;
    fBase_ = framesAfter;
    lastCallback_ = t;
    lastFrames_ = framesAfter;
    return;
  }
  const bool burst = t - lastCallback_ < 0.5 * periodSec;
  lastCallback_ = t;
  lastFrames_ = framesAfter;
  if (burst || framesAfter <= fBase_) return;
  const double frames = static_cast<double>(framesAfter - fBase_);
  const double predicted = tBase_ + frames * secondsPerFrame_;
  const double error = t - predicted;  // > 0: the callback came later than the line says
  if (std::fabs(error) > 0.75 * periodSec) {
    // A missed period or a restart: the line starts again here, at the rate measured so far.
    tBase_ = t;
    fBase_ = framesAfter;
    return;
  }
  const double b = 2 * kPi * kBandwidthHz * frames * secondsPerFrame_;
  const double w1 = std::sqrt(2.0) * b, w2 = b * b;
  tBase_ = predicted + w1 * error;
  fBase_ = framesAfter;
  secondsPerFrame_ += w2 * error / frames;
  // A wild estimate (a stall read as a rate) is held to 1 % of the nominal rate.
  secondsPerFrame_ = std::clamp(secondsPerFrame_, 0.99 / nominalRate_, 1.01 / nominalRate_);
}

std::optional<double> HeardClock::FramesAt(double t) const {
  if (!started_) return std::nullopt;
  double f = static_cast<double>(fBase_) + (t - tBase_) / secondsPerFrame_;
  // Nothing is played beyond what was mixed plus the period the device holds.
  f = std::min(f, static_cast<double>(lastFrames_) + period_);
  if (t >= lastQuery_) {
    f = std::max(f, lastAnswer_);
    lastQuery_ = t;
    lastAnswer_ = f;
  }
  return f;
}

}  // namespace engine::audio
