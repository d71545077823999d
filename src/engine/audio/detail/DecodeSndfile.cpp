// WAV, AIFF and FLAC (and Ogg Opus/FLAC) through libsndfile's virtual I/O over the input bytes.
#include "engine/audio/detail/Decode.h"

#include <sndfile.h>

#include <algorithm>
#include <limits>

namespace engine::audio::detail {
namespace {

struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  sf_count_t pos = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : Length(user);
  sf_count_t to = base + offset;
  if (to < 0) return -1;
  f->pos = to;
  return to;
}

sf_count_t Read(void* dst, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t left = std::max<sf_count_t>(0, Length(user) - f->pos);
  sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
  if (n > 0) std::copy_n(f->bytes.data() + f->pos, n, static_cast<std::uint8_t*>(dst));
  f->pos += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

}  // namespace

bool DecodeSndfile(std::span<const std::uint8_t> bytes, PcmBuffer& out) {
  MemoryFile file{bytes};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sf) return out.Fail(sf_strerror(nullptr));
  struct Closer {
    SNDFILE* sf;
    ~Closer() { sf_close(sf); }
  } closer{sf};

  if (info.channels < 1) return out.Fail("no audio channels");
  if (info.samplerate < kMinSampleRate || info.samplerate > kMaxSampleRate)
    return out.Fail("unsupported sample rate " + std::to_string(info.samplerate) + " Hz");
  out.sampleRate = info.samplerate;
  out.Reserve(info.frames, bytes.size());

  constexpr sf_count_t kChunkFrames = 4096;
  std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * info.channels);
  for (;;) {
    sf_count_t n = sf_readf_float(sf, chunk.data(), kChunkFrames);
    if (n <= 0) break;
    if (!out.AppendInterleaved(chunk.data(), n, info.channels)) return false;
  }
  if (sf_error(sf) != SF_ERR_NO_ERROR) return out.Fail(sf_strerror(sf));
  // FLAC and PCM headers state the length; a file that stops short was cut off in transfer.
  if (info.frames != std::numeric_limits<sf_count_t>::max() && out.Frames() < info.frames)
    return out.Fail("truncated: " + std::to_string(out.Frames()) + " of " + std::to_string(info.frames) +
                    " frames decoded");
  return true;
}

}  // namespace engine::audio::detail
