// MP3 through libmpg123: gapless (the encoder delay and padding of the LAME tag are removed, so
// the audio starts on its first real sample), 16-bit output rounded and clipped by the decoder's
// own synthesis, reading the input bytes in place.
#include "engine/audio/detail/Decode.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine::audio::detail {
namespace {

struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  off_t pos = 0;
};

mpg123_ssize_t Read(void* user, void* dst, size_t count) {
  auto* f = static_cast<MemoryFile*>(user);
  off_t size = static_cast<off_t>(f->bytes.size());
  size_t n = std::min(count, static_cast<size_t>(std::max<off_t>(0, size - f->pos)));
  std::copy_n(f->bytes.data() + f->pos, n, static_cast<std::uint8_t*>(dst));
  f->pos += static_cast<off_t>(n);
  return static_cast<mpg123_ssize_t>(n);
}

off_t Seek(void* user, off_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(user);
  off_t size = static_cast<off_t>(f->bytes.size());
  off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : size;
  off_t to = base + offset;
  if (to < 0 || to > size) return -1;
  f->pos = to;
  return to;
}

void InitOnce() {
  // A no-op in current libmpg123, required by older ones; must not race.
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

bool DecodeMp3(std::span<const std::uint8_t> bytes, PcmBuffer& out) {
  InitOnce();
  int err = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) return out.Fail(mpg123_plain_strerror(err));
  struct Closer {
    mpg123_handle* mh;
    ~Closer() {
      mpg123_close(mh);
      mpg123_delete(mh);
    }
  } closer{mh};

  // Eight frames of preroll make every layer III frame decode exactly, as after a seek.
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_param(mh, MPG123_PREFRAMES, 8, 0);
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

  MemoryFile file{bytes};
  if (mpg123_replace_reader_handle(mh, Read, Seek, nullptr) != MPG123_OK || mpg123_open_handle(mh, &file) != MPG123_OK)
    return out.Fail(mpg123_strerror(mh));
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK) return out.Fail(mpg123_strerror(mh));
  if (rate < kMinSampleRate || rate > kMaxSampleRate || encoding != MPG123_ENC_SIGNED_16)
    return out.Fail("unsupported MP3 format");
  out.sampleRate = static_cast<int>(rate);
  out.Reserve(mpg123_length(mh), bytes.size());

  std::vector<std::int16_t> chunk(16384);
  for (;;) {
    size_t done = 0;
    int rc = mpg123_read(mh, chunk.data(), chunk.size() * sizeof(std::int16_t), &done);
    std::int64_t frames = static_cast<std::int64_t>(done / (sizeof(std::int16_t) * channels));
    if (frames > 0 && !out.AppendInterleaved(chunk.data(), frames, channels)) return false;
    if (rc == MPG123_DONE) break;
    if (rc == MPG123_NEW_FORMAT) {
      long r = 0;
      mpg123_getformat(mh, &r, &channels, &encoding);
      if (r != rate) return out.Fail("sample rate changes within the stream");
      continue;
    }
    if (rc != MPG123_OK) return out.Fail(mpg123_strerror(mh));
  }
  return true;
}

}  // namespace engine::audio::detail
