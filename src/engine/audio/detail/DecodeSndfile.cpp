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

template <typename T>
bool ReadAll(SNDFILE* sf, int channels, PcmBuffer& out, sf_count_t (*read)(SNDFILE*, T*, sf_count_t)) {
  constexpr sf_count_t kChunkFrames = 4096;
  std::vector<T> chunk(static_cast<std::size_t>(kChunkFrames) * channels);
  for (;;) {
    sf_count_t n = read(sf, chunk.data(), kChunkFrames);
    if (n <= 0) return true;
    if (!out.AppendInterleaved(chunk.data(), n, channels)) return false;
  }
}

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

  // 16-bit and 8-bit PCM are read as they are stored. Everything else (24/32-bit, float, Opus)
  // comes as floats and is rounded here: libsndfile's short reader truncates 24-bit samples and
  // reads float files unscaled (0.5 becomes 0).
  int sub = info.format & SF_FORMAT_SUBMASK;
  bool native16 = sub == SF_FORMAT_PCM_16 || sub == SF_FORMAT_PCM_S8 || sub == SF_FORMAT_PCM_U8;
  if (!(native16 ? ReadAll<std::int16_t>(sf, info.channels, out, sf_readf_short)
                 : ReadAll<float>(sf, info.channels, out, sf_readf_float)))
    return false;
  if (sf_error(sf) != SF_ERR_NO_ERROR) return out.Fail(sf_strerror(sf));
  // FLAC and PCM headers state the length; a file that stops short was cut off in transfer.
  if (info.frames != std::numeric_limits<sf_count_t>::max() && out.Frames() < info.frames)
    return out.Fail("truncated: " + std::to_string(out.Frames()) + " of " + std::to_string(info.frames) +
                    " frames decoded");
  return true;
}

}  // namespace engine::audio::detail
