#pragma once
// HeardClock: where a sound card's output stands between its callbacks. Each callback is recorded
// with the moment it ran and the output frames mixed once it returns; between callbacks the
// position is read off a line through them at the device's own measured rate, so it moves
// continuously instead of in period-sized steps. The line is a second-order delay-locked loop on
// the callback moments: callback jitter is smoothed, a device a few hundred ppm off the clock is
// followed without a lag. A callback that comes right after another (drivers that ask for two
// periods at once) is part of the same burst and does not move the line; a callback far off the
// line (a missed period, a device that stopped and started again) sets the line afresh. Answers
// never run backwards for later moments, and never pass one period beyond what was mixed (a device
// that stops stops the position). Not thread-safe: the mixer guards it.
//
//   clock.Reset(48000, 512);
//   clock.OnCallback(now, framesMixedAfterThisCallback);   // audio thread, in the callback
//   clock.FramesAt(t)                                        // any thread, under the same lock
#include <cstdint>
#include <optional>

namespace engine::audio {

class HeardClock {
 public:
  // Nominal rate and period; forgets every callback.
  void Reset(int sampleRate, int periodFrames);
  // A callback ran at `t` (seconds) and mixed up to `framesAfter` output frames.
  void OnCallback(double t, std::int64_t framesAfter);
  // Output frames mixed by moment t, interpolated; nullopt before the first callback.
  std::optional<double> FramesAt(double t) const;
  // Measured frames per second.
  double Rate() const { return 1.0 / secondsPerFrame_; }
  bool Started() const { return started_; }

 private:
  double nominalRate_ = 48000;
  double period_ = 512;
  bool started_ = false;
  double tBase_ = 0;        // filtered moment of the last burst's first callback ...
  std::int64_t fBase_ = 0;  // ... and the frames mixed by then
  double secondsPerFrame_ = 1.0 / 48000;
  double lastCallback_ = 0;
  std::int64_t lastFrames_ = 0;
  mutable double lastQuery_ = -1e300, lastAnswer_ = -1e300;
};

}  // namespace engine::audio
