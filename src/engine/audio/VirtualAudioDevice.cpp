/*
 * Turns elapsed time into mixer output on the caller's thread. A step adds to a running total,
 * derives the frame count due by then and renders the difference in pieces no longer than one
 * period. The pieces share one buffer, so a capture vector receives its copy before the next piece
 * overwrites it.
 */
#include "engine/audio/VirtualAudioDevice.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

VirtualAudioDevice::VirtualAudioDevice(Mixer& mixer, int sampleRate, int bufferFrames)
    : mixer_(mixer), sampleRate_(sampleRate), bufferFrames_(bufferFrames), period_(std::size_t(bufferFrames) * 2) {
  ENG_ASSERT(sampleRate > 0 && bufferFrames > 0 && "VirtualAudioDevice needs a positive rate and period");
  mixer_.SetOutputFormat(sampleRate_, 0.0);
}

std::int64_t VirtualAudioDevice::Advance(double seconds) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return 0;
  // The target comes from the running total, so no rounding error survives a step.
  secondsTotal_ += seconds;
  // At 48000 Hz, two steps of 0.00001 s give totals of 0.48 and 0.96 frames, so the first mixes
  // nothing and the second mixes one.
  std::int64_t target = std::llround(secondsTotal_ * sampleRate_);
  std::int64_t todo = target - framesRendered_;
  for (std::int64_t left = todo; left > 0;) {
    int n = int(std::min<std::int64_t>(left, bufferFrames_));
    mixer_.Render(period_.data(), n);
    if (capture_) capture_->insert(capture_->end(), period_.begin(), period_.begin() + std::ptrdiff_t(n) * 2);
    left -= n;
  }
  framesRendered_ = target;
  return std::max<std::int64_t>(todo, 0);
}

}  // namespace engine::audio
