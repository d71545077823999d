#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace contentgen::music {
namespace {
double Peak(const StereoBuffer& b) {
  float peak = 0;
  for (size_t i = 0; i < b.Frames(); ++i) peak = std::max({peak, std::fabs(b.left[i]), std::fabs(b.right[i])});
  return peak;
}
void Scale(StereoBuffer& b, double gain) {
  const float g = static_cast<float>(gain);
  for (float& v : b.left) v *= g;
  for (float& v : b.right) v *= g;
}
}  // namespace

double MasterTracks(StereoBuffer& vocal, StereoBuffer* instrumental) {
  const size_t frames = vocal.Frames();
  // Loudness: one gain that brings the mix of both tracks to the target RMS.
  double sumSquares = 0;
  std::vector<float> peak(frames);  // the highest level of either track or their sum, per frame
  for (size_t i = 0; i < frames; ++i) {
    const float il = instrumental ? instrumental->left[i] : 0.0f, ir = instrumental ? instrumental->right[i] : 0.0f;
    const float l = vocal.left[i] + il, r = vocal.right[i] + ir;
    sumSquares += static_cast<double>(l) * l + static_cast<double>(r) * r;
    peak[i] = std::max({std::fabs(l), std::fabs(r), std::fabs(vocal.left[i]), std::fabs(vocal.right[i]), std::fabs(il),
                        std::fabs(ir)});
  }
  const double rms = std::sqrt(sumSquares / std::max<double>(1.0, 2.0 * frames));
  const double gain = rms > 0 ? kTargetRms / rms : 1.0;

  // Peaks: a limiter on both tracks at once (same gain, so they stay balanced and aligned). The
  // gain already falls 1 ms before a peak and recovers over 60 ms, so no sample passes the ceiling.
  const size_t lookahead = kSampleRate / 1000;
  const double release = 1.0 - std::exp(-1.0 / (0.06 * kSampleRate));
  std::deque<size_t> window;  // frames of decreasing peak within the lookahead
  double smoothed = 1.0;
  auto scale = [&](size_t i, double g) {
    const float f = static_cast<float>(g);
    vocal.left[i] *= f;
    vocal.right[i] *= f;
    if (instrumental) {
      instrumental->left[i] *= f;
      instrumental->right[i] *= f;
    }
  };
  for (size_t i = 0; i < frames + lookahead; ++i) {
    if (i < frames) {
      while (!window.empty() && peak[window.back()] <= peak[i]) window.pop_back();
      window.push_back(i);
    }
    if (i < lookahead) continue;
    const size_t at = i - lookahead;
    while (window.front() < at) window.pop_front();
    const double level = peak[window.front()] * gain;
    const double wanted = level > kMasterPeak ? kMasterPeak / level : 1.0;
    smoothed = wanted < smoothed ? wanted : smoothed + (wanted - smoothed) * release;
    scale(at, gain * smoothed);
  }
  return gain;
}

void MixInto(StereoBuffer& vocal, const StereoBuffer& instrumental) {
  const size_t n = std::min(vocal.Frames(), instrumental.Frames());
  for (size_t i = 0; i < n; ++i) {
    vocal.left[i] += instrumental.left[i];
    vocal.right[i] += instrumental.right[i];
  }
}

void NormalizePeak(StereoBuffer& sound, double peak) {
  const double p = Peak(sound);
  if (p > 0) Scale(sound, peak / p);
}

}  // namespace contentgen::music
