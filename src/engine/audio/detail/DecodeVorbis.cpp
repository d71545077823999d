// Ogg Vorbis through libvorbisfile (libsndfile's Vorbis path is not sample-exact), from memory.
#include "engine/audio/detail/Decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>

namespace engine::audio::detail {
namespace {

// Read and Seek both keep pos between 0 and bytes.size(). Read relies on that: its unsigned
// subtraction would wrap if pos ever passed the end.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

size_t Read(void* dst, size_t size, size_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  if (size == 0) return 0;
  // Only whole items are copied, as fread does: with 10 bytes left and size 4, two items are
  // delivered and pos moves by 8. At the end this gives 0.
  size_t items = std::min(count, (f->bytes.size() - f->pos) / size);
  std::copy_n(f->bytes.data() + f->pos, items * size, static_cast<std::uint8_t*>(dst));
  f->pos += items * size;
  return items;
}

int Seek(void* user, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(user);
  ogg_int64_t size = static_cast<ogg_int64_t>(f->bytes.size());
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos) : size;
  ogg_int64_t to = base + offset;
  // Landing exactly on size is allowed, because vorbisfile seeks to the end and asks Tell for the
  // length. A refused seek leaves pos where it was.
  if (to < 0 || to > size) return -1;
  f->pos = static_cast<std::size_t>(to);
  return 0;
}

long Tell(void* user) { return static_cast<long>(static_cast<MemoryFile*>(user)->pos); }

const char* Describe(long code) {
  switch (code) {
    case OV_EREAD:
      return "read error";
    case OV_ENOTVORBIS:
      return "not Vorbis data";
    case OV_EVERSION:
      return "unsupported Vorbis version";
    case OV_EBADHEADER:
      return "invalid Vorbis header";
    case OV_EFAULT:
      return "internal Vorbis decoder fault";
    case OV_HOLE:
      return "corrupt or missing data in the stream";
    case OV_EBADLINK:
      return "invalid chained stream";
    case OV_EINVAL:
      return "invalid stream";
    default:
      return "Vorbis decoding failed";
  }
}

}  // namespace

bool DecodeVorbis(std::span<const std::uint8_t> bytes, PcmBuffer& out) {
  MemoryFile file{bytes};
  // The close callback is null because the bytes belong to the caller and there is nothing to
  // close.
  ov_callbacks callbacks{Read, Seek, nullptr, Tell};
  OggVorbis_File vf;
  int rc = ov_open_callbacks(&file, &vf, nullptr, 0, callbacks);
  // A failed open has already released vf, so Closer is set up only after this check.
  if (rc < 0) return out.Fail(Describe(rc));
  struct Closer {
    OggVorbis_File* vf;
    ~Closer() { ov_clear(vf); }
  } closer{&vf};

  const vorbis_info* vi = ov_info(&vf, -1);
  if (!vi || vi->channels < 1) return out.Fail("no audio channels");
  if (vi->rate < kMinSampleRate || vi->rate > kMaxSampleRate)
    return out.Fail("unsupported sample rate " + std::to_string(vi->rate) + " Hz");
  out.sampleRate = static_cast<int>(vi->rate);
  // A negative error code from ov_pcm_total is harmless here: Reserve ignores counts that are not
  // positive.
  out.Reserve(ov_pcm_total(&vf, -1), bytes.size());

  // ov_read rounds and clips to 16 bits itself, interleaved, in whole frames of the current link.
  constexpr bool kBigEndian = std::endian::native == std::endian::big;
  std::vector<std::int16_t> chunk(32768);
  // No section is numbered -1, so the first block with data also goes through the link check
  // below.
  int link = -1;
  int channels = vi->channels;
  for (;;) {
    int section = 0;
    long n = ov_read(&vf, reinterpret_cast<char*>(chunk.data()), static_cast<int>(chunk.size() * sizeof(std::int16_t)),
                     kBigEndian, 2, 1, &section);
    if (n == 0) break;
    // A gap in the stream (OV_HOLE) also ends the decode as a failure, though out may already hold
    // earlier frames.
    if (n < 0) return out.Fail(Describe(n));
    if (section != link) {
      // A chained file may change format between links; a clip has one rate.
      const vorbis_info* li = ov_info(&vf, section);
      // Only the rate has to match. The channel count may change, since PcmBuffer stores two
      // samples per frame whatever comes in.
      if (!li || li->rate != out.sampleRate) return out.Fail("sample rate changes between chained streams");
      channels = li->channels;
      link = section;
    }
    // Vorbis orders three channels and five or more as left, centre, right, ...
    int right = channels == 3 || channels >= 5 ? 2 : 1;
    // n counts bytes: 4096 bytes of stereo are 4096 / (2 * 2) = 1024 frames.
    std::int64_t frames = n / (static_cast<long>(sizeof(std::int16_t)) * channels);
    if (!out.AppendInterleaved(chunk.data(), frames, channels, right)) return false;
  }
  return true;
}

}  // namespace engine::audio::detail
