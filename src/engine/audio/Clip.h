#pragma once
// Clip: one sound decoded whole into memory, immutable, shared by every source that plays it.
// Load it once (from a file or from bytes handed over by the asset catalog), keep the
// shared_ptr, give it to Source::SetClip or Source::PlayOneShot. The format is found from the
// content (WAV, AIFF, FLAC through libsndfile; Ogg Vorbis through libvorbisfile; MP3 through
// libmpg123, gapless), never from the file name. Samples are 16-bit, interleaved stereo (mono is
// duplicated), at the file's own sample rate: songs come from 16-bit sources, so this loses nothing
// and holds a minute of song in 10 MiB. Decoding up front makes every seek sample-exact.
// A missing, unreadable or corrupt input answers nullptr and writes one error line naming it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

class Clip {
 public:
  // Decoded length limit: 20 minutes at 48 kHz (about 220 MiB of samples), so that a hostile
  // file cannot exhaust memory. Songs are a few minutes long.
  static constexpr std::int64_t kMaxFrames = std::int64_t{20} * 60 * 48000;
  // Encoded input limit for LoadFile (a 20-minute PCM WAV fits).
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

  // Decodes a file; the clip's name is the file name without its extension.
  static std::shared_ptr<const Clip> LoadFile(const std::filesystem::path& path, std::int64_t maxFrames = kMaxFrames);
  // Decodes bytes in memory (not kept); `name` names the clip and the error line.
  static std::shared_ptr<const Clip> LoadMemory(std::span<const std::uint8_t> bytes, std::string name,
                                                std::int64_t maxFrames = kMaxFrames);
  // Stores samples made in code (interleaved stereo, an even count, full scale 1.0) at
  // `sampleRate` Hz, rounded to 16 bits and clipped to full scale.
  static std::shared_ptr<const Clip> FromSamples(std::string name, int sampleRate, std::vector<float> stereo);

  // The name tracks are told apart by (file stem, or the name given to LoadMemory).
  const std::string& Name() const { return name_; }
  // Frames per second of the file; the mixer resamples when the device runs at another rate.
  int SampleRate() const { return sampleRate_; }
  // Length in frames (one frame = one left and one right sample).
  std::int64_t FrameCount() const { return static_cast<std::int64_t>(samples_.size() / 2); }
  double LengthSeconds() const { return static_cast<double>(FrameCount()) / sampleRate_; }
  // Interleaved stereo: left of frame i at [2i], right at [2i + 1]; full scale is kFullScale.
  std::span<const std::int16_t> Samples() const { return samples_; }
  // Samples()[i] as the mixer plays it, full scale 1.0.
  float Sample(std::size_t i) const { return static_cast<float>(samples_[i]) / kFullScale; }
  static constexpr float kFullScale = 32768.0f;

  struct Private;  // construction goes through the factories above
  Clip(const Private&, std::string name, int sampleRate, std::vector<std::int16_t> stereo);

 private:
  std::string name_;
  int sampleRate_;
  std::vector<std::int16_t> samples_;
};

using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace engine::audio
