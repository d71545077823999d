/*
 * Synthesises the crane game's music loop and its three machine sounds from sines and simple
 * integer noise. RenderGachaSound picks the renderer by path. Each renderer fills a mono buffer
 * from formulas of time and hands it to FromMono, which sets the level and copies the signal to
 * both channels. Levels inside a renderer therefore matter only relative to each other. The noise
 * generators start from constants, so the samples do not change from run to run.
 */
#include "GachaSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace contentgen::music {
namespace {

// Both channels, with the peak brought to -3 dBFS (room for the encoder's overshoot).
StereoBuffer FromMono(std::vector<float> mono) {
  // A silent signal has a peak of 0 and stays as it is, which avoids a division by zero. The gains
  // below are 1.0, so both channels keep the 0.708 peak.
  float peak = 0;
  for (float v : mono) peak = std::max(peak, std::abs(v));
  if (peak > 0)
    for (float& v : mono) v *= 0.708f / peak;
  StereoBuffer out(mono.size());
  out.Add(mono, 0, 1.0f, 1.0f);
  return out;
}

// Eight bars of four half-second beats give 16 s, or 705600 frames. The four roots and chords go
// round twice.
StereoBuffer Music() {
  const double beat = 0.5;
  const int bars = 8;
  const size_t n = static_cast<size_t>(bars * 4 * beat * kSampleRate);
  std::vector<float> mono(n, 0.0f);
  static const int kRoots[] = {48, 45, 41, 43};
  static const int kChords[][3] = {{0, 4, 7}, {0, 3, 7}, {0, 4, 7}, {0, 4, 7}};
  // Adds one note to the mix, cut off at the end of the buffer. It rises over 2.5 ms (t * 400
  // reaches 1) and decays with exp(-6t). Harmonic h has the strength 1/h², so a higher count
  // sounds brighter.
  auto note = [&](double start, double len, int midi, double vol, int harmonics) {
    const double f = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    const size_t s0 = static_cast<size_t>(start * kSampleRate);
    for (size_t i = 0; i < static_cast<size_t>(len * kSampleRate) && s0 + i < n; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double env = std::exp(-t * 6) * std::min(1.0, t * 400);
      double v = 0;
      for (int h = 1; h <= harmonics; ++h) v += std::sin(2 * kPi * f * h * t) / (h * h);
      mono[s0 + i] += static_cast<float>(vol * env * v);
    }
  };
  for (int bar = 0; bar < bars; ++bar) {
    const int root = kRoots[bar % 4];
    const double t0 = bar * 4 * beat;
    // The bass alternates between the root and the fifth above it: in the first bar 36, 43, 36,
    // 43.
    for (int b = 0; b < 4; ++b) note(t0 + b * beat, beat * 0.9, root - 12 + (b % 2 ? 7 : 0), 0.28, 3);
    // Eighth notes cycle through the three chord tones, and the second half of the bar lies an
    // octave higher. The first bar plays 72, 76, 79, 72, 88, 91, 84, 88.
    for (int k = 0; k < 8; ++k)
      note(t0 + k * beat / 2, beat, root + 24 + kChords[bar % 4][k % 3] + (k >= 4 ? 12 : 0), 0.09, 2);
    // A soft hi-hat on the off-beats (a decaying noise burst from a fixed-seed generator).
    uint32_t noise = 0x9e3779b9u + static_cast<uint32_t>(bar);
    for (int b = 0; b < 4; ++b) {
      const size_t s0 = static_cast<size_t>((t0 + b * beat + beat / 2) * kSampleRate);
      for (size_t i = 0; i < static_cast<size_t>(0.05 * kSampleRate) && s0 + i < n; ++i) {
        noise = noise * 1664525u + 1013904223u;
        // Uses the upper 24 bits, as the low bits of such a generator repeat quickly, and scales
        // them to -1 up to just below 1.
        const double r = static_cast<double>(noise >> 8) / (1 << 24) * 2 - 1;
        mono[s0 + i] += static_cast<float>(0.04 * r * std::exp(-static_cast<double>(i) / kSampleRate * 80));
      }
    }
  }
  return FromMono(mono);
}

// 110, 220, 330 and 4 Hz all complete whole cycles in the one-second buffer, so the wave meets its
// own start when looped. A new frequency must also be a whole number.
StereoBuffer Hum() {
  std::vector<float> mono(static_cast<size_t>(kSampleRate));
  for (size_t i = 0; i < mono.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    mono[i] = static_cast<float>(0.05 * std::sin(2 * kPi * 110 * t) + 0.025 * std::sin(2 * kPi * 220 * t) +
                                 0.012 * std::sin(2 * kPi * 330 * t) * (1 + std::sin(2 * kPi * 4 * t)));
  }
  return FromMono(mono);
}

StereoBuffer Move() {
  std::vector<float> mono(static_cast<size_t>(kSampleRate / 2));
  uint32_t noise = 3;
  float lp = 0;
  for (size_t i = 0; i < mono.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    noise = noise * 1664525u + 1013904223u;
    const float r = static_cast<float>(noise >> 8) / static_cast<float>(1 << 24) * 2 - 1;
    // A one-pole low-pass: it moves 6% of the way to the new noise value per sample, which turns
    // hiss into a dull rumble.
    lp += (r - lp) * 0.06f;
    // In half a second the 180 Hz tone completes 90 cycles and its 30 Hz flutter 15, so the tonal
    // part joins up when looped.
    mono[i] =
        static_cast<float>(0.5 * lp + 0.3 * std::sin(2 * kPi * 180 * t) * (0.6 + 0.4 * std::sin(2 * kPi * 30 * t)));
  }
  return FromMono(mono);
}

StereoBuffer Land() {
  std::vector<float> mono(static_cast<size_t>(kSampleRate * 0.9));
  for (size_t i = 0; i < mono.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The phase is (90 - 40t) * t, so the heard pitch is its slope, 90 - 80t Hz: it starts at 90
    // Hz and has fallen to 82 Hz after 0.1 s.
    const double thump = 0.5 * std::exp(-t * 30) * std::sin(2 * kPi * (90 - 40 * t) * t);
    // The chime enters 50 ms after the thump, and its decay is counted from that moment so that it
    // starts at full level.
    const double chime = t > 0.05 ? 0.18 * std::exp(-(t - 0.05) * 5) *
                                        (std::sin(2 * kPi * 1318.5 * t) + 0.6 * std::sin(2 * kPi * 1975.5 * t))
                                  : 0.0;
    mono[i] = static_cast<float>(thump + chime);
  }
  return FromMono(mono);
}

}  // namespace

const std::vector<std::string>& GachaSoundPaths() {
  static const std::vector<std::string> paths = {"Musics/gacha", "Sounds/claw-hum", "Sounds/claw-move",
                                                 "Sounds/prize-land"};
  return paths;
}

StereoBuffer RenderGachaSound(const std::string& path) {
  if (path == "Musics/gacha") return Music();
  if (path == "Sounds/claw-hum") return Hum();
  if (path == "Sounds/claw-move") return Move();
  if (path == "Sounds/prize-land") return Land();
  return StereoBuffer();
}

}  // namespace contentgen::music
