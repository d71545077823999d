#include "engine/audio/detail/Decode.h"

#include <algorithm>
#include <cmath>

namespace engine::audio::detail {
namespace {

// No codec we read packs more than this many frames into one input byte (very low bit-rate MP3 or
// Vorbis reach about 12); only used to cap the up-front reservation.
constexpr std::int64_t kMaxFramesPerByte = 64;

float Clean(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void PcmBuffer::Reserve(std::int64_t claimedFrames, std::size_t inputBytes) {
  std::int64_t plausible = static_cast<std::int64_t>(inputBytes) * kMaxFramesPerByte;
  std::int64_t frames = std::min({claimedFrames, plausible, maxFrames_});
  if (frames > 0) samples_.reserve(static_cast<std::size_t>(frames) * 2);
}

bool PcmBuffer::Room(std::int64_t frames) {
  if (Frames() + frames <= maxFrames_) return true;
  return Fail("decodes to more than the limit of " + std::to_string(maxFrames_) + " frames");
}

bool PcmBuffer::AppendInterleaved(const float* in, std::int64_t frames, int channels) {
  if (!Room(frames)) return false;
  std::size_t at = samples_.size();
  samples_.resize(at + static_cast<std::size_t>(frames) * 2);
  float* out = samples_.data() + at;
  for (std::int64_t i = 0; i < frames; ++i) {
    const float* f = in + i * channels;
    out[2 * i] = Clean(f[0]);
    out[2 * i + 1] = Clean(channels > 1 ? f[1] : f[0]);
  }
  return true;
}

bool PcmBuffer::AppendPlanar(float* const* in, std::int64_t frames, int channels) {
  if (!Room(frames)) return false;
  std::size_t at = samples_.size();
  samples_.resize(at + static_cast<std::size_t>(frames) * 2);
  float* out = samples_.data() + at;
  const float* left = in[0];
  const float* right = channels > 1 ? in[1] : in[0];
  for (std::int64_t i = 0; i < frames; ++i) {
    out[2 * i] = Clean(left[i]);
    out[2 * i + 1] = Clean(right[i]);
  }
  return true;
}

bool PcmBuffer::Fail(std::string reason) {
  error_ = std::move(reason);
  return false;
}

}  // namespace engine::audio::detail
