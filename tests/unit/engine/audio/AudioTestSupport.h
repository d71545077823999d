#pragma once
// Helpers shared by the audio tests: a known test signal, files written from it by libsndfile,
// alignment by cross-correlation, and a capture of log lines.
#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace audiotest {

inline constexpr int kRate = 44100;
inline constexpr std::int64_t kFrames = 3 * kRate;

// Stereo test signal: left a linear chirp 200 -> 4000 Hz, right smoothed pseudo-random noise.
// The noise gives the cross-correlation one sharp peak; the chirp alone would repeat per period.
inline std::vector<float> TestSignal(std::int64_t frames = kFrames, int rate = kRate) {
  std::vector<float> s(std::size_t(frames) * 2);
  std::uint32_t seed = 12345;
  float smooth = 0;
  double seconds = double(frames) / rate;
  for (std::int64_t i = 0; i < frames; ++i) {
    double t = double(i) / rate;
    double phase = 2 * M_PI * (200 * t + (4000 - 200) * t * t / (2 * seconds));
    seed = seed * 1664525u + 1013904223u;
    float white = float(seed >> 8) / float(1 << 24) * 2 - 1;
    smooth += 0.3f * (white - smooth);
    s[2 * i] = float(0.5 * std::sin(phase));
    s[2 * i + 1] = 0.6f * smooth;
  }
  return s;
}

inline bool WriteSoundFile(const std::filesystem::path& path, int format, int rate, int channels,
                           const std::vector<float>& samples) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  // In pieces: libsndfile's Vorbis encoder crashes when handed minutes of audio in one call.
  sf_count_t frames = sf_count_t(samples.size()) / channels;
  bool ok = true;
  for (sf_count_t at = 0; at < frames && ok; at += 4096) {
    sf_count_t n = std::min<sf_count_t>(4096, frames - at);
    ok = sf_writef_float(f, samples.data() + at * channels, n) == n;
  }
  return sf_close(f) == 0 && ok;
}

using testsupport::TempDir;

// Lag (in frames, within +-maxLag) at which `got` best matches `ref` starting at `at`.
inline int BestLag(const float* got, std::int64_t frames, const std::vector<float>& ref, std::int64_t at, int maxLag) {
  std::int64_t refFrames = std::int64_t(ref.size() / 2);
  int best = 0;
  double bestScore = -1e300;
  for (int lag = -maxLag; lag <= maxLag; ++lag) {
    double score = 0;
    for (std::int64_t i = 0; i < frames; ++i) {
      std::int64_t j = at + i + lag;
      if (j < 0 || j >= refFrames) continue;
      score += double(got[2 * i]) * ref[2 * j] + double(got[2 * i + 1]) * ref[2 * j + 1];
    }
    if (score > bestScore) {
      bestScore = score;
      best = lag;
    }
  }
  return best;
}

// Signal-to-noise ratio (dB) of one channel of `got` against `ref` from frame `at`. Lossy codecs
// keep a chirp (the left channel) well but rebuild noise only in its spectrum, so tests use the left.
inline double SnrDb(const float* got, std::int64_t frames, const std::vector<float>& ref, std::int64_t at,
                    int channel = 0) {
  double signal = 0, noise = 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    double r = ref[std::size_t((at + i) * 2 + channel)], g = got[2 * i + channel];
    signal += r * r;
    noise += (g - r) * (g - r);
  }
  return 10 * std::log10(signal / std::max(noise, 1e-30));
}

// Collects log lines while alive.
struct LogCapture {
  std::vector<std::pair<engine::log::Level, std::string>> lines;
  LogCapture() {
    engine::log::SetListener(
        [this](engine::log::Level l, std::string_view s) { lines.emplace_back(l, std::string(s)); });
  }
  ~LogCapture() { engine::log::SetListener({}); }
  int Count(engine::log::Level level) const {
    int n = 0;
    for (auto& [l, s] : lines) n += l == level;
    return n;
  }
};

}  // namespace audiotest
