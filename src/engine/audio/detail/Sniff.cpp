#include "engine/audio/detail/Decode.h"

#include <cstring>

namespace engine::audio::detail {
namespace {

bool StartsWith(std::span<const std::uint8_t> b, std::size_t at, const char* magic) {
  std::size_t n = std::strlen(magic);
  return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
}

// An MPEG audio frame header (any version, layers I-III), rejecting the reserved values so that
// AAC (layer 0) and random 0xFF bytes are not taken for MP3.
bool IsMpegFrameHeader(std::span<const std::uint8_t> b, std::size_t at) {
  if (b.size() < at + 4) return false;
  std::uint8_t b1 = b[at + 1], b2 = b[at + 2];
  return b[at] == 0xFF && (b1 & 0xE0) == 0xE0 && ((b1 >> 3) & 3) != 1 && ((b1 >> 1) & 3) != 0 && (b2 >> 4) != 15 &&
         ((b2 >> 2) & 3) != 3;
}

}  // namespace

Format Sniff(std::span<const std::uint8_t> b) {
  if ((StartsWith(b, 0, "RIFF") || StartsWith(b, 0, "RIFX") || StartsWith(b, 0, "RF64")) && StartsWith(b, 8, "WAVE"))
    return Format::Sndfile;
  if (StartsWith(b, 0, "FORM") && (StartsWith(b, 8, "AIFF") || StartsWith(b, 8, "AIFC"))) return Format::Sndfile;
  if (StartsWith(b, 0, "fLaC")) return Format::Sndfile;
  if (StartsWith(b, 0, "OggS")) {
    // The first packet starts after the 27-byte page header and its segment table.
    if (b.size() < 27) return Format::Unknown;
    std::size_t packet = 27 + b[26];
    return StartsWith(b, packet, "\x01vorbis") ? Format::Vorbis : Format::OggOther;
  }
  if (StartsWith(b, 0, "ID3") && b.size() >= 10) {
    // Skip the ID3v2 tag (syncsafe size, optional footer) to see what it is attached to.
    std::size_t size = (std::size_t(b[6] & 0x7F) << 21) | (std::size_t(b[7] & 0x7F) << 14) |
                       (std::size_t(b[8] & 0x7F) << 7) | std::size_t(b[9] & 0x7F);
    std::size_t end = 10 + size + ((b[5] & 0x10) ? 10 : 0);
    return StartsWith(b, end, "fLaC") ? Format::Sndfile : Format::Mp3;
  }
  if (IsMpegFrameHeader(b, 0)) return Format::Mp3;
  return Format::Unknown;
}

}  // namespace engine::audio::detail
