// The song tracks as a listener's tools hear them: decoded from the MP3 the generator writes,
// every sung note starts within 1 ms of its chart time, levels stay under -1 dBFS, the
// instrumental plays on the chart's grid from its intro on, and pitches stay in the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "contentgen_music/ChartDesign.h"
#include "contentgen_music/Composer.h"
#include "contentgen_music/EffectSounds.h"
#include "contentgen_music/GachaSounds.h"
#include "contentgen_music/Instrumental.h"
#include "contentgen_music/Mastering.h"
#include "contentgen_music/Mp3.h"
#include "contentgen_music/MusicCatalog.h"
#include "contentgen_music/VocalSynth.h"
#include "engine/audio/Clip.h"

using namespace contentgen::music;

namespace {

ContentSong Content(const std::string& name) {
  for (const ContentSong& c : GroupContent(CatalogFromGame()))
    if (c.name == name) return c;
  return {};
}

struct Tracks {
  Song song;
  StereoBuffer vocal, instrumental;  // decoded from MP3 by libsndfile
  StereoBuffer vocalInGame;          // decoded by the game's own audio clips (libmpg123, gapless)
};

// A short cut of a real song, mastered, encoded and decoded again.
const Tracks& ShortSong() {
  static const Tracks tracks = [] {
    Tracks t;
    t.song = Compose(DesignChart(Content("bopeebo"), 1), 1);
    TruncateSong(t.song, 12.0);
    StereoBuffer vocal = RenderVocals(t.song);
    StereoBuffer instrumental = RenderInstrumental(t.song);
    MasterTracks(vocal, &instrumental);
    std::string vocalMp3, instMp3, error;
    EXPECT_TRUE(EncodeMp3(vocal, 64, vocalMp3, error)) << error;
    EXPECT_TRUE(EncodeMp3(instrumental, 80, instMp3, error)) << error;
    EXPECT_TRUE(DecodeAudio(vocalMp3, t.vocal, error)) << error;
    EXPECT_TRUE(DecodeAudio(instMp3, t.instrumental, error)) << error;
    const auto clip = engine::audio::Clip::LoadMemory(
        std::span(reinterpret_cast<const std::uint8_t*>(vocalMp3.data()), vocalMp3.size()), "bopeebo");
    EXPECT_TRUE(clip);
    if (clip) {
      for (size_t i = 0; i + 1 < clip->Samples().size(); i += 2) {
        t.vocalInGame.left.push_back(clip->Sample(i));
        t.vocalInGame.right.push_back(clip->Sample(i + 1));
      }
    }
    return t;
  }();
  return tracks;
}

float Amplitude(const StereoBuffer& b, long long i) {
  return std::max(std::fabs(b.left[static_cast<size_t>(i)]), std::fabs(b.right[static_cast<size_t>(i)]));
}

float Peak(const StereoBuffer& b) {
  float peak = 0;
  for (size_t i = 0; i < b.Frames(); ++i) peak = std::max(peak, Amplitude(b, static_cast<long long>(i)));
  return peak;
}

double Rms(const StereoBuffer& b, long long from, long long to) {
  double sum = 0;
  for (long long i = from; i < to; ++i) sum += b.left[static_cast<size_t>(i)] * b.left[static_cast<size_t>(i)];
  return std::sqrt(sum / std::max(1LL, to - from));
}

}  // namespace

// Onset of a note: the first sample, searched from 10 ms before the chart time, whose level
// passes a quarter of the note's peak over its first 10 ms. Early energy (the last note's tail,
// encoder pre-echo) and a slow attack would both move it more than 1 ms off.
void ExpectOnsetsOnChartTimes(const Song& song, const StereoBuffer& vocal) {
  ASSERT_EQ(vocal.Frames(), static_cast<size_t>(std::ceil(song.LengthSeconds() * kSampleRate)));
  std::vector<double> times;
  for (const SungNote& n : song.notes) times.push_back(n.timeMs);
  std::sort(times.begin(), times.end());
  ASSERT_GT(times.size(), 20u);
  const long long window = kSampleRate / 100;
  for (double ms : times) {
    const long long at = MsToFrame(ms);
    float peak = 0;
    for (long long i = at; i < at + window; ++i) peak = std::max(peak, Amplitude(vocal, i));
    long long onset = -1;
    for (long long i = at - window; i < at + window && onset < 0; ++i)
      if (Amplitude(vocal, i) > 0.25f * peak) onset = i;
    const double errorMs = static_cast<double>(onset - at) * 1000.0 / kSampleRate;
    EXPECT_LE(std::fabs(errorMs), 1.0) << "note at " << ms << " ms starts " << errorMs << " ms off";
  }
}

TEST(MusicAudio, SungNotesStartWithinOneMillisecondOfTheirChartTimes) {
  const Tracks& t = ShortSong();
  {
    SCOPED_TRACE("libsndfile");
    ExpectOnsetsOnChartTimes(t.song, t.vocal);
  }
  {
    SCOPED_TRACE("game clip");
    ExpectOnsetsOnChartTimes(t.song, t.vocalInGame);
  }
}

TEST(MusicAudio, TracksStayBelowMinusOneDecibelAndLineUp) {
  const Tracks& t = ShortSong();
  const float limit = std::pow(10.0f, -1.0f / 20.0f);
  EXPECT_LE(Peak(t.vocal), limit);
  EXPECT_LE(Peak(t.instrumental), limit);
  ASSERT_EQ(t.vocal.Frames(), t.instrumental.Frames());
  StereoBuffer sum = t.vocal;
  MixInto(sum, t.instrumental);
  EXPECT_LE(Peak(sum), limit);
  EXPECT_GT(Peak(t.vocal), 0.1f);
  EXPECT_GT(Peak(t.instrumental), 0.1f);
}

// The intro before the first note has music but no voice.
TEST(MusicAudio, InstrumentalPlaysTheIntroAndTheVoiceWaits) {
  const Tracks& t = ShortSong();
  double first = 1e9;
  for (const SungNote& n : t.song.notes) first = std::min(first, n.timeMs);
  ASSERT_GT(first, 500.0);
  const long long end = MsToFrame(first) - kSampleRate / 100;
  EXPECT_GT(Rms(t.instrumental, 0, end), 0.01);
  EXPECT_LT(Rms(t.vocal, 0, end), 0.001);
}

// Onset strength of the instrumental (rise of the energy of its first difference, which keeps
// the attacks and drops the low notes' slow waves, over 5 ms frames) lands on the sixteenth grid.
TEST(MusicAudio, InstrumentalHitsTheChartsGrid) {
  const Tracks& t = ShortSong();
  const long long frame = kSampleRate / 200;
  std::vector<double> energy;
  for (long long i = 1; i + frame <= static_cast<long long>(t.instrumental.Frames()); i += frame) {
    double sum = 0;
    for (long long j = i; j < i + frame; ++j) {
      const double d = t.instrumental.left[static_cast<size_t>(j)] - t.instrumental.left[static_cast<size_t>(j - 1)];
      sum += d * d;
    }
    energy.push_back(std::sqrt(sum / frame));
  }
  auto strengthNear = [&](double ms) {
    const long long k = MsToFrame(ms) / frame;
    double best = 0;
    for (long long j = k; j <= k + 1 && j < static_cast<long long>(energy.size()); ++j)
      if (j > 0) best = std::max(best, energy[static_cast<size_t>(j)] - energy[static_cast<size_t>(j - 1)]);
    return best;
  };
  double onGrid = 0, offGrid = 0;
  for (int step = 0; step < t.song.totalSteps; ++step) {
    onGrid += strengthNear(t.song.StepTimeMs(step));
    offGrid += strengthNear(t.song.StepTimeMs(step) + t.song.stepMs / 2);
  }
  EXPECT_GT(onGrid, 3.0 * offGrid);
}

// Each arrow sings a tone of the song's scale, higher arrows higher within a chord.
TEST(MusicAudio, LanesPickPitchesOfTheScale) {
  const Song song = Compose(DesignChart(Content("milf"), 1), 1);
  std::set<int> scale;
  for (int d = 0; d < 7; ++d) scale.insert(((song.harmony.tonic + song.harmony.Semitones(d)) % 12 + 12) % 12);
  const int rankOf[4] = {1, 0, 3, 2};  // arrow -> pitch rank: left 1, down 0, up 3, right 2
  for (const SungNote& a : song.notes) {
    EXPECT_TRUE(scale.count((static_cast<int>(a.midi) % 12 + 12) % 12)) << a.timeMs;
    for (const SungNote& b : song.notes) {
      if (a.singer != b.singer ||
          static_cast<int>(a.timeMs / (16 * song.stepMs)) != static_cast<int>(b.timeMs / (16 * song.stepMs)))
        continue;
      if (rankOf[a.direct] < rankOf[b.direct]) { EXPECT_LT(a.midi, b.midi); }
    }
  }
}

TEST(MusicAudio, SameSongSameBytes) {
  Song song = Compose(DesignChart(Content("coward"), 3), 3);
  TruncateSong(song, 4.0);
  auto encode = [&] {
    StereoBuffer vocal = RenderVocals(song);
    StereoBuffer instrumental = RenderInstrumental(song);
    MasterTracks(vocal, &instrumental);
    std::string a, b, error;
    EncodeMp3(vocal, 64, a, error);
    EncodeMp3(instrumental, 80, b, error);
    return a + b;
  };
  const std::string first = encode();
  EXPECT_GT(first.size(), 10000u);
  EXPECT_EQ(first, encode());
}

TEST(MusicAudio, EffectSoundsAreShortAndClean) {
  ASSERT_EQ(EffectSoundPaths().size(), 8u);
  for (const std::string& path : EffectSoundPaths()) {
    SCOPED_TRACE(path);
    const StereoBuffer sound = RenderEffectSound(path);
    ASSERT_GT(sound.Frames(), 0u);
    EXPECT_LT(sound.Frames(), static_cast<size_t>(kSampleRate));
    std::string mp3, error;
    ASSERT_TRUE(EncodeMp3(sound, 80, mp3, error)) << error;
    StereoBuffer decoded;
    ASSERT_TRUE(DecodeAudio(mp3, decoded, error)) << error;
    EXPECT_EQ(decoded.Frames(), sound.Frames());
    EXPECT_GT(Peak(decoded), 0.3f);
    EXPECT_LE(Peak(decoded), std::pow(10.0f, -1.0f / 20.0f));
  }
  EXPECT_EQ(RenderEffectSound("Sounds/none").Frames(), 0u);
}

// The claw crane's music and hum loop in the game, the landing is a one-shot: all reach the effect-sound
// renderer (which the generator's jobs call), survive the encoder and stay below clipping.
TEST(MusicAudio, ClawCraneSoundsEncodeCleanly) {
  const struct {
    const char* path;
    double minSec, maxSec;
  } rows[] = {{"Musics/gacha", 15.9, 16.1},
              {"Sounds/claw-hum", 0.99, 1.01},
              {"Sounds/claw-move", 0.49, 0.51},
              {"Sounds/prize-land", 0.5, 1.0}};
  ASSERT_EQ(GachaSoundPaths().size(), std::size(rows));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    const StereoBuffer sound = RenderEffectSound(row.path);
    const double sec = static_cast<double>(sound.Frames()) / kSampleRate;
    EXPECT_GE(sec, row.minSec);
    EXPECT_LE(sec, row.maxSec);
    std::string mp3, error;
    ASSERT_TRUE(EncodeMp3(sound, 80, mp3, error)) << error;
    StereoBuffer decoded;
    ASSERT_TRUE(DecodeAudio(mp3, decoded, error)) << error;
    EXPECT_EQ(decoded.Frames(), sound.Frames());
    EXPECT_GT(Peak(decoded), 0.5f);
    EXPECT_LE(Peak(decoded), std::pow(10.0f, -1.0f / 20.0f));
  }
}
