#include "Mastering.h"

#include <algorithm>
#include <cmath>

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
  double sumPeak = 0, sumSquares = 0;
  for (size_t i = 0; i < vocal.Frames(); ++i) {
    const double l = vocal.left[i] + (instrumental ? instrumental->left[i] : 0.0f);
    const double r = vocal.right[i] + (instrumental ? instrumental->right[i] : 0.0f);
    sumPeak = std::max({sumPeak, std::fabs(l), std::fabs(r)});
    sumSquares += l * l + r * r;
  }
  const double rms = std::sqrt(sumSquares / std::max<double>(1.0, 2.0 * vocal.Frames()));
  const double targetRms = std::pow(10.0, -15.0 / 20.0);
  double gain = rms > 0 ? targetRms / rms : 1.0;
  if (sumPeak > 0) gain = std::min(gain, kMasterPeak / sumPeak);
  const double vocalPeak = Peak(vocal);
  if (vocalPeak > 0) gain = std::min(gain, kMasterPeak / vocalPeak);
  if (instrumental) {
    const double instPeak = Peak(*instrumental);
    if (instPeak > 0) gain = std::min(gain, kMasterPeak / instPeak);
    Scale(*instrumental, gain);
  }
  Scale(vocal, gain);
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
