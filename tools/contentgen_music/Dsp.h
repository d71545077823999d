#pragma once
// Small sound-synthesis building blocks shared by the voice, instrument and effect renderers:
// a planar stereo buffer, band-limited oscillators, one-pole and biquad filters, panning.
#include <cmath>
#include <cstddef>
#include <vector>

namespace contentgen::music {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct StereoBuffer {
  std::vector<float> left;
  std::vector<float> right;

  explicit StereoBuffer(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t Frames() const { return left.size(); }
  // Adds `mono` starting at frame `start` with the given channel gains (clipped to the buffer).
  void Add(const std::vector<float>& mono, long long start, float gainLeft, float gainRight);
};

// Sample index of a time in milliseconds (round to nearest).
inline long long MsToFrame(double ms) { return std::llround(ms * kSampleRate / 1000.0); }

// Constant-power gains for a pan position in -1 (left) .. 1 (right).
inline void PanGains(double pan, float& left, float& right) {
  const double angle = (pan + 1.0) * kPi / 4.0;
  left = static_cast<float>(std::cos(angle));
  right = static_cast<float>(std::sin(angle));
}

// PolyBLEP correction of a naive sawtooth/square edge; t = phase 0..1, dt = phase step.
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Band-limited sawtooth with its phase (0..1).
struct SawOsc {
  double phase = 0;
  // Next sample at frequency hz; sets `wrapped` when a cycle ended.
  double Next(double hz, bool* wrapped = nullptr) {
    const double dt = hz / kSampleRate;
    const double value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    phase += dt;
    if (phase >= 1.0) {
      phase -= 1.0;
      if (wrapped) *wrapped = true;
    }
    return value;
  }
};

// Band-limited square wave.
struct SquareOsc {
  double phase = 0;
  double Next(double hz) {
    const double dt = hz / kSampleRate;
    double value = phase < 0.5 ? 1.0 : -1.0;
    value += PolyBlep(phase, dt);
    double shifted = phase + 0.5;
    if (shifted >= 1.0) shifted -= 1.0;
    value -= PolyBlep(shifted, dt);
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return value;
  }
};

// One-pole low-pass; SetCutoff before use.
struct OnePole {
  double a = 1, y = 0;
  void SetCutoff(double hz) { a = 1.0 - std::exp(-2.0 * kPi * hz / kSampleRate); }
  double Low(double x) { return y += a * (x - y); }
  double High(double x) { return x - Low(x); }
};

// Biquad filter (direct form I), RBJ cookbook designs.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // Band-pass with 0 dB gain at the centre.
  void BandPass(double hz, double q);
  void HighPass(double hz, double q);
  void LowPass(double hz, double q);
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

}  // namespace contentgen::music
