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

// One row per container and codec. `lossless` selects the comparison with the source signal:
// sample by sample, or by lag and signal-to-noise ratio.
struct FormatCase {
  const char* file;  // deliberately misleading extensions: the format must come from the content
  int sfFormat;
  bool lossless;
};

// googletest finds this by argument-dependent lookup and prints the file name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.file; }

const FormatCase kFormats[] = {
    {"wav.ogg", SF_FORMAT_WAV | SF_FORMAT_PCM_16, true},
    {"flac.bin", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true},
    {"vorbis.mp3", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false},
    {"mp3.wav", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, false},
};

// Answers an empty vector when the file cannot be opened.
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
  std::filesystem::path path = dir.Path() / c.file;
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

  // The mixer runs at the clip's own rate; resampling would make the exact comparison of output
  // and clip samples below impossible.
  Mixer mixer(kRate);
  Source source(mixer);
  source.SetClip(clip);
  constexpr int kWindow = 1024;
  std::vector<float> out(kWindow * 2);
  // The positions jump back and forth so that a seek cannot lean on the previous one. They include
  // the first frame, an odd one next to it, and 132300 - 1024 = 131276, whose window ends exactly
  // at the last frame.
  for (std::int64_t at : {std::int64_t{100001}, std::int64_t{0}, kFrames - kWindow, std::int64_t{37003},
                          std::int64_t{1}, std::int64_t{66150}, std::int64_t{4410}}) {
    SCOPED_TRACE(at);
    // Seek takes seconds, and at / kRate is seldom exact in binary; the source still has to land
    // on the frame itself, not one before it.
    source.Seek(double(at) / kRate);
    ASSERT_EQ(source.PositionFrames(), at);
    source.Play();
    mixer.Render(out.data(), kWindow);
    source.Pause();
    EXPECT_EQ(source.PositionFrames(), at + kWindow);
    // Interleaved stereo: frame `at` starts at sample 2 * at. Equality is exact here because both
    // sides come from the same decode.
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], clip->Sample(std::size_t(at) * 2 + i)) << i;
    if (c.lossless) {
      float worst = 0;
      for (std::size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::abs(out[i] - signal[at * 2 + i]));
      // One step of 16-bit audio, the room needed for rounding when the file is written and read.
      EXPECT_LE(worst, 1.0f / 32768);
    } else {
      // Leftover encoder delay would show as a lag; the search range of 1200 is a little wider
      // than the 1152 frames of one MP3 frame.
      EXPECT_EQ(BestLag(out.data(), kWindow, signal, at, 1200), 0);
      // 20 dB means that the error has less than a hundredth of the signal's power. The default
      // channel is the left one, the chirp.
      EXPECT_GT(SnrDb(out.data(), kWindow, signal, at), 20.0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ClipFormatTest, ::testing::ValuesIn(kFormats));

// Samples made in code and decoded from files that are not 16-bit come to the nearest 16-bit value,
// clipped to full scale; NaN and infinities become silence.
TEST(ClipTest, FloatSamplesAreRoundedAndClippedTo16Bits) {
  // One 16-bit step. A sample is scaled by 32768 and rounded: 0.6 of a step gives 1 and 0.4 gives
  // 0. 1.0 would be 32768 and is clipped to 32767, while -1.0 fits as -32768.
  constexpr float kLsb = 1.0f / 32768;
  const float inf = INFINITY;
  struct Row {
    float in;
    std::int16_t out;
  };
  // Read as interleaved stereo: left, right, left, right, ...
  const Row rows[] = {{0, 0},
                      {0.5f, 16384},
                      {-0.5f, -16384},
                      {0.6f * kLsb, 1},
                      {0.4f * kLsb, 0},
                      {-0.6f * kLsb, -1},
                      {-0.4f * kLsb, 0},
                      {1.0f, 32767},
                      {-1.0f, -32768},
                      {1.0f - kLsb, 32767},
                      {1.5f, 32767},
                      {-7.0f, -32768},
                      {NAN, 0},
                      {inf, 0},
                      {-inf, 0},
                      {0.25f, 8192}};
  std::vector<float> stereo;
  for (const Row& r : rows) stereo.push_back(r.in);
  ClipPtr clip = Clip::FromSamples("made", 8000, stereo);
  // The 16 rows make 8 stereo frames, so the number of rows has to stay even.
  ASSERT_EQ(clip->FrameCount(), std::ssize(rows) / 2);
  for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(clip->Samples()[i], rows[i].out) << rows[i].in;
  // Sample divides by 32768 again: 16384 gives 0.5 and -32768 gives -1.0, both exactly. The
  // indexes are positions in `rows` and move if rows are inserted before them.
  EXPECT_EQ(clip->Sample(1), 0.5f);
  EXPECT_EQ(clip->Sample(8), -1.0f);

  // The same rule for files: a float WAV beyond full scale (libsndfile's 16-bit reader would
  // wrap it) and 24-bit PCM (its 16-bit reader would truncate). Mono files play on both sides.
  TempDir dir;
  struct File {
    const char* name;
    int format;
    std::vector<Row> rows;
  };
  // In 24-bit PCM one 16-bit step is 256 units: 0.7 of a step is stored as about 179 and -0.3 as
  // about -77. Rounding gives 1 and 0, where dropping the low byte would give 0 and -1.
  const File files[] = {
      {"float.wav",
       SF_FORMAT_WAV | SF_FORMAT_FLOAT,
       {{1.5f, 32767}, {-2.0f, -32768}, {NAN, 0}, {0.6f * kLsb, 1}, {-0.6f * kLsb, -1}, {0.25f, 8192}}},
      {"pcm24.wav",
       SF_FORMAT_WAV | SF_FORMAT_PCM_24,
       {{0.7f * kLsb, 1}, {-0.3f * kLsb, 0}, {0.5f, 16384}, {-0.5f, -16384}, {-1.3f * kLsb, -1}}},
  };
  for (const File& f : files) {
    SCOPED_TRACE(f.name);
    std::vector<float> mono;
    for (const Row& r : f.rows) mono.push_back(r.in);
    // One channel, so each row is a frame of its own and the number of rows is the expected frame
    // count.
    ASSERT_TRUE(WriteSoundFile(dir.Path() / f.name, f.format, 22050, 1, mono));
    ClipPtr decoded = Clip::LoadFile(dir.Path() / f.name);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->SampleRate(), 22050);
    ASSERT_EQ(decoded->FrameCount(), std::ssize(f.rows));
    for (std::size_t i = 0; i < f.rows.size(); ++i) {
      // The decoded clip is stereo even for a mono file: frame i sits at 2i and 2i + 1, and both
      // must hold the row's value.
      EXPECT_EQ(decoded->Samples()[2 * i], f.rows[i].out) << f.rows[i].in;
      EXPECT_EQ(decoded->Samples()[2 * i + 1], f.rows[i].out) << f.rows[i].in;
    }
  }
}

// Three channels: WAV orders them left, right, centre; Vorbis left, centre, right. The clip keeps
// left and right either way.
TEST(ClipTest, ThreeChannelFilesKeepTheirFrontLeftAndRight) {
  TempDir dir;
  // Expected: the chirp on the left and a steady tone on the right; the centre carries noise.
  std::vector<float> signal = TestSignal(), expected(signal.size());
  // The right side gets a tone of about 490 Hz instead of the signal's noise, because a lossy
  // codec keeps a tone closely enough for the ratio checked below.
  for (std::int64_t i = 0; i < kFrames; ++i) {
    expected[2 * i] = signal[2 * i];
    expected[2 * i + 1] = float(0.3 * std::sin(double(i) * 0.07));
  }
  struct File {
    const char* name;
    int format;
    // Positions of the right and centre channels within a frame in the file's own order; left is
    // at 0 in both formats.
    int rightAt, centreAt;
  };
  for (File f : {File{"three.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 2},
                 File{"three.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 1}}) {
    SCOPED_TRACE(f.name);
    std::vector<float> three(std::size_t(kFrames) * 3);
    for (std::int64_t i = 0; i < kFrames; ++i) {
      three[3 * i] = expected[2 * i];
      three[3 * i + f.rightAt] = expected[2 * i + 1];
      // Noise in the centre makes a mix-up visible: a clip that took the centre for the right, or
      // blended it in at strength, would fall below 20 dB.
      three[3 * i + f.centreAt] = signal[2 * i + 1];
    }
    ASSERT_TRUE(WriteSoundFile(dir.Path() / f.name, f.format, kRate, 3, three));
    ClipPtr clip = Clip::LoadFile(dir.Path() / f.name);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->FrameCount(), kFrames);
    std::vector<float> got(clip->Samples().size());
    for (std::size_t i = 0; i < got.size(); ++i) got[i] = clip->Sample(i);
    // Frames 20000 to 60000 lie well inside the 132300 of the clip, which matters because SnrDb
    // does not check its range. `got` is advanced by the same kAt that is passed for `expected`,
    // so both start at one frame.
    constexpr std::int64_t kAt = 20000, kWindow = 40000;
    EXPECT_GT(SnrDb(got.data() + kAt * 2, kWindow, expected, kAt, 0), 20.0);
    EXPECT_GT(SnrDb(got.data() + kAt * 2, kWindow, expected, kAt, 1), 20.0);
  }
}

// A length beyond the end gives the whole input.
std::vector<std::uint8_t> Prefix(const std::vector<std::uint8_t>& b, std::size_t n) {
  return {b.begin(), b.begin() + std::ptrdiff_t(std::min(n, b.size()))};
}

TEST(ClipTest, BadInputGivesNullAndOneErrorLineNamingIt) {
  TempDir dir;
  std::vector<float> signal = TestSignal(kRate / 2);
  ASSERT_TRUE(WriteSoundFile(dir.Path() / "a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, kRate, 2, signal));
  ASSERT_TRUE(WriteSoundFile(dir.Path() / "a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, kRate, 2, signal));
  ASSERT_TRUE(WriteSoundFile(dir.Path() / "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 2, signal));
  std::vector<std::uint8_t> flac = ReadBytes(dir.Path() / "a.flac"), ogg = ReadBytes(dir.Path() / "a.ogg"),
                            wav = ReadBytes(dir.Path() / "a.wav");
  std::vector<std::uint8_t> id3(4096, 0);
  // An ID3 tag header that announces an empty tag, followed by zeros: it starts like an MP3 but
  // holds no audio frame. The length is passed explicitly because the literal contains zero bytes.
  std::copy_n("ID3\x03\0\0\0\0\0\0", 10, id3.begin());
  std::string text = "this is a chart, not a song";

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // Apart from the empty input and the text, the inputs start like a real format, so recognising
  // the format is not enough to accept them. The halved FLAC holds real audio and must be refused
  // too, not answered as a shorter clip.
  const Case cases[] = {
      {"empty", {}},
      {"text", {text.begin(), text.end()}},
      {"wav-header-only", Prefix(wav, 44)},
      {"wav-header-garbled",
       [&] {
         auto b = wav;
         // Leaves the first 12 bytes, the RIFF and WAVE marks, and destroys the format chunk that
         // follows.
         std::fill_n(b.begin() + 12, 24, 0xEE);
         return b;
       }()},
      {"flac-cut-in-half", Prefix(flac, flac.size() / 2)},
      {"ogg-first-page", Prefix(ogg, 60)},
      {"ogg-garbled-headers",
       [&] {
         auto b = ogg;
         // Leaves the 28-byte header of the first Ogg page, so the data still looks like Ogg while
         // the Vorbis headers are gone.
         std::fill(b.begin() + 28, b.begin() + 4000, 0x55);
         return b;
       }()},
      {"id3-then-nothing", id3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(Clip::LoadMemory(c.bytes, c.name), nullptr);
    // Counts lines of every level, so an extra warning beside the error fails as well.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, Level::Error);
    EXPECT_NE(log.lines[0].second.find(c.name), std::string::npos) << log.lines[0].second;
  }

  // The second path is the folder itself: it exists but cannot be decoded, and has to be reported
  // like a missing file, by its full path.
  for (std::filesystem::path missing : {dir.Path() / "missing.ogg", dir.Path()}) {
    LogCapture log;
    EXPECT_EQ(Clip::LoadFile(missing), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, Level::Error);
    EXPECT_NE(log.lines[0].second.find(missing.string()), std::string::npos) << log.lines[0].second;
  }
}

TEST(ClipTest, DecodedLengthIsCapped) {
  TempDir dir;
  ASSERT_TRUE(WriteSoundFile(dir.Path() / "long.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, kRate, 2, TestSignal(kRate)));
  LogCapture log;
  // The limit counts frames and is inclusive: the file has 44100, so 44099 refuses it and 44100,
  // in the last check, lets it through.
  EXPECT_EQ(Clip::LoadFile(dir.Path() / "long.ogg", kRate - 1), nullptr);
  ASSERT_EQ(log.Count(Level::Error), 1);
  EXPECT_NE(log.lines[0].second.find("limit"), std::string::npos) << log.lines[0].second;
  EXPECT_NE(Clip::LoadFile(dir.Path() / "long.ogg", kRate), nullptr);
}

}  // namespace
