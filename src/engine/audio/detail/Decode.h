#pragma once
// Inside the audio module: format detection and the three decoders behind Clip::Load*.
// Every decoder fills a PcmBuffer (16-bit stereo at the file's rate) or answers false with a reason.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::audio::detail {

enum class Format { Unknown, Sndfile, Vorbis, Mp3, OggOther };

// Looks at the first bytes only: RIFF/RF64/FORM/fLaC -> libsndfile, Ogg Vorbis -> libvorbisfile,
// ID3 or an MPEG audio frame header -> libmpg123. Ogg holding another codec is OggOther (Opus, FLAC).
Format Sniff(std::span<const std::uint8_t> bytes);

// Sample rates outside this range are refused as corrupt or hostile.
inline constexpr int kMinSampleRate = 1000;
inline constexpr int kMaxSampleRate = 384000;

class PcmBuffer {
 public:
  explicit PcmBuffer(std::int64_t maxFrames) : maxFrames_(maxFrames) {}

  // Reserves for the length a header claims, but never more than the input could plausibly
  // hold, so a lying header cannot make us allocate hundreds of megabytes up front.
  void Reserve(std::int64_t claimedFrames, std::size_t inputBytes);
  // Appends frames of `channels` interleaved samples, keeping channel 0 as left and channel
  // `right` as right (the last channel when there are fewer: mono is duplicated). Floats at full scale 1.0 are rounded
  // to the nearest 16-bit value and clipped; NaN and infinities become silence.
  bool AppendInterleaved(const std::int16_t* in, std::int64_t frames, int channels, int right = 1);
  bool AppendInterleaved(const float* in, std::int64_t frames, int channels, int right = 1);
  // Records the reason and answers false, for `return buf.Fail(...)`.
  bool Fail(std::string reason);

  std::int64_t Frames() const { return static_cast<std::int64_t>(samples_.size() / 2); }
  std::vector<std::int16_t>& Samples() { return samples_; }
  const std::string& Error() const { return error_; }
  int sampleRate = 0;

 private:
  bool Room(std::int64_t frames);

  template <typename T>
  bool Append(const T* in, std::int64_t frames, int channels, int right);

  std::int64_t maxFrames_;
  std::vector<std::int16_t> samples_;
  std::string error_;
};

bool DecodeSndfile(std::span<const std::uint8_t> bytes, PcmBuffer& out);
bool DecodeVorbis(std::span<const std::uint8_t> bytes, PcmBuffer& out);
bool DecodeMp3(std::span<const std::uint8_t> bytes, PcmBuffer& out);

}  // namespace engine::audio::detail
