// Decoding: every format gives the source signal back at the right position, and seeking a
// source to any frame plays exactly what the straight-through decode has there.
#include "AudioTestSupport.h"
#include "engine/audio/Clip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace engine::audio;
using namespace audiotest;
using engine::log::Level;

namespace {

struct FormatCase {
  const char* file;  // deliberately misleading extensions: the format must come from the content
  int sfFormat;
  bool lossless;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.file; }

const FormatCase kFormats[] = {
    {"wav.ogg", SF_FORMAT_WAV | SF_FORMAT_PCM_16, true},
    {"flac.bin", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true},
    {"vorbis.mp3", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false},
    {"mp3.wav", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, false},
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ClipFormatTest : public ::testing::TestWithParam<FormatCase> {
 protected:
  TempDir dir;
  std::vector<float> signal = TestSignal();
};

TEST_P(ClipFormatTest, DecodesAndSeeksSampleAccurately) {
  const FormatCase& c = GetParam();
  std::filesystem::path path = dir.path / c.file;
  ASSERT_TRUE(WriteSoundFile(path, c.sfFormat, kRate, 2, signal));

  ClipPtr clip = Clip::LoadFile(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), path.stem().string());
  EXPECT_EQ(clip->SampleRate(), kRate);
  EXPECT_EQ(clip->FrameCount(), kFrames);  // gapless: no encoder delay or padding left in
  EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 3.0);

  // The same bytes from memory (the catalog's path) decode identically.
  std::vector<std::uint8_t> bytes = ReadBytes(path);
  ClipPtr fromMemory = Clip::LoadMemory(bytes, "Voices");
  ASSERT_NE(fromMemory, nullptr);
  EXPECT_EQ(fromMemory->Name(), "Voices");
  EXPECT_TRUE(std::ranges::equal(fromMemory->Samples(), clip->Samples()));

  Mixer mixer(kRate);
  Source source(mixer);
  source.SetClip(clip);
  constexpr int kWindow = 1024;
  std::vector<float> out(kWindow * 2);
  for (std::int64_t at : {std::int64_t{100001}, std::int64_t{0}, kFrames - kWindow, std::int64_t{37003},
                          std::int64_t{1}, std::int64_t{66150}, std::int64_t{4410}}) {
    SCOPED_TRACE(at);
    source.Seek(double(at) / kRate);
    ASSERT_EQ(source.PositionFrames(), at);
    source.Play();
    mixer.Render(out.data(), kWindow);
    source.Pause();
    EXPECT_EQ(source.PositionFrames(), at + kWindow);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), clip->Samples().begin() + at * 2));
    if (c.lossless) {
      float worst = 0;
      for (std::size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::abs(out[i] - signal[at * 2 + i]));
      EXPECT_LE(worst, 1.0f / 32768);
    } else {
      EXPECT_EQ(BestLag(out.data(), kWindow, signal, at, 1200), 0);
      EXPECT_GT(SnrDb(out.data(), kWindow, signal, at), 20.0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ClipFormatTest, ::testing::ValuesIn(kFormats));

TEST(ClipTest, MonoIsDuplicatedAndTheFileRateKept) {
  TempDir dir;
  std::vector<float> mono(22050);
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = float(std::sin(i * 0.05) * 0.5);
  ASSERT_TRUE(WriteSoundFile(dir.path / "mono.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 1, mono));
  ClipPtr clip = Clip::LoadFile(dir.path / "mono.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->SampleRate(), 22050);
  ASSERT_EQ(clip->FrameCount(), 22050);
  EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 1.0);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    ASSERT_EQ(clip->Samples()[2 * i], mono[i]);
    ASSERT_EQ(clip->Samples()[2 * i + 1], mono[i]);
  }
}

std::vector<std::uint8_t> Prefix(const std::vector<std::uint8_t>& b, std::size_t n) {
  return {b.begin(), b.begin() + std::ptrdiff_t(std::min(n, b.size()))};
}

TEST(ClipTest, BadInputGivesNullAndOneErrorLineNamingIt) {
  TempDir dir;
  std::vector<float> signal = TestSignal(kRate / 2);
  ASSERT_TRUE(WriteSoundFile(dir.path / "a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, kRate, 2, signal));
  ASSERT_TRUE(WriteSoundFile(dir.path / "a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, kRate, 2, signal));
  ASSERT_TRUE(WriteSoundFile(dir.path / "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 2, signal));
  std::vector<std::uint8_t> flac = ReadBytes(dir.path / "a.flac"), ogg = ReadBytes(dir.path / "a.ogg"),
                            wav = ReadBytes(dir.path / "a.wav");
  std::vector<std::uint8_t> id3(4096, 0);
  std::copy_n("ID3\x03\0\0\0\0\0\0", 10, id3.begin());
  std::string text = "this is a chart, not a song";

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"text", {text.begin(), text.end()}},
      {"wav-header-only", Prefix(wav, 44)},
      {"wav-header-garbled", [&] { auto b = wav; std::fill_n(b.begin() + 12, 24, 0xEE); return b; }()},
      {"flac-cut-in-half", Prefix(flac, flac.size() / 2)},
      {"ogg-first-page", Prefix(ogg, 60)},
      {"ogg-garbled-headers", [&] { auto b = ogg; std::fill(b.begin() + 28, b.begin() + 4000, 0x55); return b; }()},
      {"id3-then-nothing", id3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(Clip::LoadMemory(c.bytes, c.name), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, Level::Error);
    EXPECT_NE(log.lines[0].second.find(c.name), std::string::npos) << log.lines[0].second;
  }

  for (std::filesystem::path missing : {dir.path / "missing.ogg", dir.path}) {
    LogCapture log;
    EXPECT_EQ(Clip::LoadFile(missing), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, Level::Error);
    EXPECT_NE(log.lines[0].second.find(missing.string()), std::string::npos) << log.lines[0].second;
  }
}

TEST(ClipTest, DecodedLengthIsCapped) {
  TempDir dir;
  ASSERT_TRUE(WriteSoundFile(dir.path / "long.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, kRate, 2, TestSignal(kRate)));
  LogCapture log;
  EXPECT_EQ(Clip::LoadFile(dir.path / "long.ogg", kRate - 1), nullptr);
  ASSERT_EQ(log.Count(Level::Error), 1);
  EXPECT_NE(log.lines[0].second.find("limit"), std::string::npos) << log.lines[0].second;
  EXPECT_NE(Clip::LoadFile(dir.path / "long.ogg", kRate), nullptr);
}

}  // namespace
