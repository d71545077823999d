#include "engine/audio/detail/Decode.h"

#include <algorithm>
#include <cmath>

namespace engine::audio::detail {
namespace {

// No codec we read packs more than this many frames into one input byte (very low bit-rate MP3 or
// Vorbis reach about 12); only used to cap the up-front reservation.
constexpr std::int64_t kMaxFramesPerByte = 64;

std::int16_t ToInt16(std::int16_t v) { return v; }

// Full scale 1.0 is 32768, as libmpg123, libvorbisfile and libsndfile's own readers scale it, so a
// 16-bit source read as floats comes back to its exact values.
std::int16_t ToInt16(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int16_t>(std::lrint(std::clamp(v * 32768.0f, -32768.0f, 32767.0f)));
}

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

template <typename T>
bool PcmBuffer::Append(const T* in, std::int64_t frames, int channels, int right) {
  if (!Room(frames)) return false;
  right = std::clamp(right, 0, channels - 1);
  std::size_t at = samples_.size();
  samples_.resize(at + static_cast<std::size_t>(frames) * 2);
  std::int16_t* out = samples_.data() + at;
  for (std::int64_t i = 0; i < frames; ++i) {
    const T* f = in + i * channels;
    out[2 * i] = ToInt16(f[0]);
    out[2 * i + 1] = ToInt16(f[right]);
  }
  return true;
}

bool PcmBuffer::AppendInterleaved(const std::int16_t* in, std::int64_t frames, int channels, int right) {
  return Append(in, frames, channels, right);
}

bool PcmBuffer::AppendInterleaved(const float* in, std::int64_t frames, int channels, int right) {
  return Append(in, frames, channels, right);
}

bool PcmBuffer::Fail(std::string reason) {
  error_ = std::move(reason);
  return false;
}

}  // namespace engine::audio::detail
