/*
 * Mixes mono sound into a stereo buffer and computes the coefficients of three biquad filters. The
 * filter designs share Prepare and divide by a0, which Process expects. They leave the delay state
 * untouched, so a filter can be retuned while it runs.
 */
#include "Dsp.h"

#include <algorithm>

namespace contentgen::music {
namespace {
struct Terms {
  double cosw, alpha;
};
Terms Prepare(double hz, double q) {
  // Keeps the frequency between 10 and 19845 Hz, below half the sample rate, so the sine stays
  // positive. q must not be zero, as it divides below.
  hz = std::clamp(hz, 10.0, 0.45 * kSampleRate);
  const double w0 = 2.0 * kPi * hz / kSampleRate;
  return {std::cos(w0), std::sin(w0) / (2.0 * q)};
}
}  // namespace

void StereoBuffer::Add(const std::vector<float>& mono, long long start, float gainLeft, float gainRight) {
  const long long frames = static_cast<long long>(Frames());
  // A negative start skips the head of the sound: at -100, frame 0 takes mono[100]. Sound wholly
  // outside the buffer leaves an empty range.
  const long long begin = std::max(0LL, start);
  const long long end = std::min(frames, start + static_cast<long long>(mono.size()));
  for (long long i = begin; i < end; ++i) {
    const float v = mono[static_cast<size_t>(i - start)];
    left[static_cast<size_t>(i)] += v * gainLeft;
    right[static_cast<size_t>(i)] += v * gainRight;
  }
}

void Biquad::BandPass(double hz, double q) {
  const Terms t = Prepare(hz, q);
  const double a0 = 1.0 + t.alpha;
  b0 = t.alpha / a0;
  b1 = 0;
  b2 = -t.alpha / a0;
  a1 = -2.0 * t.cosw / a0;
  a2 = (1.0 - t.alpha) / a0;
}

void Biquad::HighPass(double hz, double q) {
  const Terms t = Prepare(hz, q);
  const double a0 = 1.0 + t.alpha;
  b0 = (1.0 + t.cosw) / 2.0 / a0;
  b1 = -(1.0 + t.cosw) / a0;
  b2 = b0;
  a1 = -2.0 * t.cosw / a0;
  a2 = (1.0 - t.alpha) / a0;
}

void Biquad::LowPass(double hz, double q) {
  const Terms t = Prepare(hz, q);
  const double a0 = 1.0 + t.alpha;
  b0 = (1.0 - t.cosw) / 2.0 / a0;
  b1 = (1.0 - t.cosw) / a0;
  b2 = b0;
  a1 = -2.0 * t.cosw / a0;
  a2 = (1.0 - t.alpha) / a0;
}

}  // namespace contentgen::music
