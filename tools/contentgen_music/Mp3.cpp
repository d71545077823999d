/*
 * Encodes and decodes audio entirely in memory by handing libsndfile a set of callbacks instead of
 * a file on disk. The callbacks all work on one MemoryFile, passed through as the user pointer,
 * whose byte string and cursor behave like an open file. Encoding opens it empty, fixes the bit
 * rate, writes interleaved blocks and takes the bytes out only after the handle is closed.
 * Decoding loads it with the input and reads blocks until none are left.
 */
#include "Mp3.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace contentgen::music {
namespace {

// A growable in-memory file for libsndfile's virtual I/O.
struct MemoryFile {
  std::string data;
  // May lie past the end of data after a seek; Read then returns 0 and Write fills the gap with
  // zeros.
  sf_count_t position = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->data.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = f->position;
  else if (whence == SEEK_END) base = static_cast<sf_count_t>(f->data.size());
  // SEEK_SET keeps a base of 0. A target before the start is refused and leaves the position
  // unchanged.
  const sf_count_t target = base + offset;
  if (target < 0) return -1;
  f->position = target;
  return f->position;
}

sf_count_t Read(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(f->data.size());
  // With 100 bytes stored and the position at 90, a request for 64 gives 10. The lower bound of 0
  // covers a position beyond the end.
  const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - f->position));
  if (n > 0) std::memcpy(ptr, f->data.data() + f->position, static_cast<size_t>(n));
  f->position += n;
  return n;
}

sf_count_t Write(const void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const size_t end = static_cast<size_t>(f->position + count);
  // Grows only when the write passes the end, so going back to rewrite a header replaces bytes in
  // place and keeps what follows.
  if (f->data.size() < end) f->data.resize(end);
  std::memcpy(f->data.data() + f->position, ptr, static_cast<size_t>(count));
  f->position += count;
  return count;
}

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// The order is fixed by SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO kMemoryIo = {Length, Seek, Read, Write, Tell};

}  // namespace

bool EncodeMp3(const StereoBuffer& audio, int kbps, std::string& out, std::string& error) {
  MemoryFile file;
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  SNDFILE* sf = sf_open_virtual(&kMemoryIo, SFM_WRITE, &info, &file);
  if (!sf) {
    // There is no handle after a failed open, so the error is asked for with null.
    error = sf_strerror(nullptr);
    return false;
  }
  // The bit rate comes from the compression level (320 kbps at 0 .. 32 kbps at 1); setting the
  // mode afterwards re-reads it, so both must be set before any sample is written.
  double level = (320.0 - kbps) / 288.0;
  int mode = SF_BITRATE_MODE_CONSTANT;
  // For 192 kbps the level is 128 / 288, about 0.444.
  if (sf_command(sf, SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level)) != SF_TRUE ||
      sf_command(sf, SFC_SET_BITRATE_MODE, &mode, sizeof(mode)) != SF_TRUE) {
    // The message must be read before sf_close, which frees the handle it comes from.
    error = std::string("cannot set the MP3 bit rate: ") + sf_strerror(sf);
    sf_close(sf);
    return false;
  }
  const size_t chunk = 8192;
  std::vector<float> interleaved(chunk * 2);
  for (size_t at = 0; at < audio.Frames(); at += chunk) {
    const size_t n = std::min(chunk, audio.Frames() - at);
    for (size_t i = 0; i < n; ++i) {
      interleaved[2 * i] = std::clamp(audio.left[at + i], -1.0f, 1.0f);
      interleaved[2 * i + 1] = std::clamp(audio.right[at + i], -1.0f, 1.0f);
    }
    if (sf_writef_float(sf, interleaved.data(), static_cast<sf_count_t>(n)) != static_cast<sf_count_t>(n)) {
      error = std::string("MP3 encoding failed: ") + sf_strerror(sf);
      sf_close(sf);
      return false;
    }
  }
  // Closing flushes the encoder's last frames into the memory file, so the data is complete only
  // after this succeeds. On every failure `out` keeps its old content.
  if (sf_close(sf) != 0) {
    error = "MP3 encoder did not finish";
    return false;
  }
  out = std::move(file.data);
  return true;
}

bool DecodeAudio(const std::string& bytes, StereoBuffer& out, std::string& error) {
  MemoryFile file;
  file.data = bytes;
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&kMemoryIo, SFM_READ, &info, &file);
  if (!sf) {
    error = sf_strerror(nullptr);
    return false;
  }
  const int channels = info.channels;
  // One block holds 4096 frames of all channels; a frame's samples lie side by side, so the
  // channel count is the stride. Channels after the second are ignored.
  std::vector<float> block(static_cast<size_t>(4096 * channels));
  out = StereoBuffer();
  for (;;) {
    const sf_count_t n = sf_readf_float(sf, block.data(), 4096);
    if (n <= 0) break;
    for (sf_count_t i = 0; i < n; ++i) {
      const float l = block[static_cast<size_t>(i * channels)];
      out.left.push_back(l);
      out.right.push_back(channels > 1 ? block[static_cast<size_t>(i * channels + 1)] : l);
    }
  }
  sf_close(sf);
  return true;
}

}  // namespace contentgen::music
