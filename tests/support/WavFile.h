#pragma once
// Writes 16-bit PCM WAV files (RIFF, one fmt and one data chunk) for tests that need sound files of
// their own: interleaved samples from -1 to 1, clamped, scaled by 32767 and rounded.
//
//   testsupport::WriteWav(dir / "a.wav", testsupport::Tone(0.3, 22050, 440, 0.1), 22050, 1);
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::string WavBytes(const std::vector<float>& samples, int rate, int channels) {
  const auto data = static_cast<uint32_t>(samples.size() * 2);
  std::string w;
  auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
  w += "RIFF";
  u32(36 + data);
  w += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  w += "data";
  u32(data);
  for (float s : samples) {
    const float v = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lrint(v * 32767.f))));
  }
  return w;
}

// Writes the file (and its folders); false when it cannot be written.
inline bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate, int channels) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary);
  const std::string bytes = WavBytes(samples, rate, channels);
  return static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
}

// `seconds` of a sine of `hz` at `amplitude`, the same on each of `channels`.
inline std::vector<float> Tone(double seconds, int rate, double hz, float amplitude, int channels = 1) {
  const auto frames = static_cast<size_t>(seconds * rate);
  std::vector<float> s(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i) {
    const float v = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
    for (int c = 0; c < channels; ++c) s[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = v;
  }
  return s;
}

}  // namespace testsupport
