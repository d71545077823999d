/*
 * Turns encoded bytes, or floats made in code, into immutable 16-bit stereo clips. LoadFile and
 * LoadMemory both end in Decode, which picks a decoder from the content and collects its output in
 * a PcmBuffer; FromSamples fills the same kind of buffer directly. A failed load logs its reason
 * and answers null, while bad arguments to FromSamples are asserted.
 */
#include "engine/audio/Clip.h"

#include "engine/audio/detail/Decode.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <fstream>
#include <limits>
#include <system_error>

namespace engine::audio {

// std::make_shared needs a public constructor. This key type is defined only here, so code
// elsewhere sees an incomplete type and has to go through the factories.
struct Clip::Private {};

Clip::Clip(const Private&, std::string name, int sampleRate, std::vector<std::int16_t> stereo)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(stereo)) {}

namespace {

ClipPtr Decode(std::span<const std::uint8_t> bytes, const std::string& label, std::string name,
               std::int64_t maxFrames) {
  detail::PcmBuffer pcm(maxFrames);
  bool ok = false;
  switch (detail::Sniff(bytes)) {
    case detail::Format::Sndfile:
    case detail::Format::OggOther:
      ok = detail::DecodeSndfile(bytes, pcm);
      break;
    case detail::Format::Vorbis:
      ok = detail::DecodeVorbis(bytes, pcm);
      break;
    case detail::Format::Mp3:
      ok = detail::DecodeMp3(bytes, pcm);
      break;
    case detail::Format::Unknown:
      pcm.Fail(bytes.empty() ? "empty input" : "not a WAV, AIFF, FLAC, Ogg or MP3 stream");
      break;
  }
  // A decoder may succeed without delivering a frame; that counts as a failure too, so a clip that
  // was loaded has at least one frame. FromSamples makes no such promise.
  if (ok && pcm.Frames() == 0) ok = pcm.Fail("contains no audio");
  if (!ok) {
    log::Error("audio clip {} cannot be loaded: {}", label, pcm.Error());
    return nullptr;
  }
  pcm.Samples().shrink_to_fit();
  return std::make_shared<const Clip>(Clip::Private{}, std::move(name), pcm.sampleRate, std::move(pcm.Samples()));
}

}  // namespace

ClipPtr Clip::LoadFile(const std::filesystem::path& path, std::int64_t maxFrames) {
  std::string label = fmt::format("'{}'", path.string());
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    log::Error("audio clip {} cannot be loaded: {}", label, ec.message());
    return nullptr;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxFileBytes) {
    log::Error("audio clip {} cannot be loaded: {} bytes is over the {} MiB limit", label, size, kMaxFileBytes >> 20);
    return nullptr;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    log::Error("audio clip {} cannot be loaded: read error", label);
    return nullptr;
  }
  return Decode(bytes, label, path.stem().string(), maxFrames);
}

ClipPtr Clip::LoadMemory(std::span<const std::uint8_t> bytes, std::string name, std::int64_t maxFrames) {
  // Built before `name` is moved into Decode, which needs both.
  std::string label = fmt::format("'{}'", name);
  return Decode(bytes, label, std::move(name), maxFrames);
}

ClipPtr Clip::FromSamples(std::string name, int sampleRate, std::vector<float> stereo) {
  ENG_ASSERT(sampleRate > 0 && "Clip::FromSamples needs a positive sample rate");
  ENG_ASSERT(stereo.size() % 2 == 0 && "Clip::FromSamples takes interleaved stereo: an even number of floats");
  // No length limit here: the caller already holds the samples in memory.
  detail::PcmBuffer pcm(std::numeric_limits<std::int64_t>::max());
  pcm.Reserve(static_cast<std::int64_t>(stereo.size() / 2), stereo.size());
  pcm.AppendInterleaved(stereo.data(), static_cast<std::int64_t>(stereo.size() / 2), 2);
  return std::make_shared<const Clip>(Private{}, std::move(name), sampleRate, std::move(pcm.Samples()));
}

}  // namespace engine::audio
