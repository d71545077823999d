// Sources on rendered buffers: transport, looping, gains, one-shots, resampling, alignment.
#include "engine/audio/Mixer.h"
#include "engine/audio/Source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace engine::audio;

namespace {

// Output rate of every mixer in these tests. Clips made at this rate map one clip frame to one
// output frame, so positions and rendered frames can be compared as whole numbers.
constexpr int kRate = 48000;

// A clip whose every frame says which it is, in 16-bit steps: left = i + 1 (counting from 1 again
// after 32767 frames), right = -left, both times `scale`.
ClipPtr IndexClip(std::int64_t frames, int rate = kRate, float scale = 1.0f) {
  std::vector<float> s(std::size_t(frames) * 2);
  for (std::int64_t i = 0; i < frames; ++i) {
    // The + 1 keeps the numbering away from zero, so frame 0 is one step above silence and can be
    // told from it. Frame 32766 holds 32767 steps and frame 32767 starts again at 1.
    s[2 * i] = scale * float(i % 32767 + 1) / Clip::kFullScale;
    s[2 * i + 1] = -s[2 * i];
  }
  return Clip::FromSamples("index", rate, std::move(s));
}

// `frames` counts stereo frames, so the buffer holds twice as many floats. Each call moves the
// mixer on, and the next call continues where this one ended.
std::vector<float> Render(Mixer& m, int frames) {
  std::vector<float> out(std::size_t(frames) * 2);
  m.Render(out.data(), frames);
  return out;
}

// Clip frame each output frame came from (-1 for silence), read back from an IndexClip.
std::vector<int> Frames(const std::vector<float>& out) {
  std::vector<int> f;
  // Reads the left channel only. A left value of 1 step gives 1 - 1 = 0, and silence gives 0 - 1 =
  // -1. This needs an IndexClip at scale 1 that plays alone at full gain.
  for (std::size_t i = 0; i < out.size(); i += 2) f.push_back(int(std::lround(out[i] * Clip::kFullScale)) - 1);
  return f;
}

std::vector<int> Range(int from, int count) {
  std::vector<int> r;
  for (int i = 0; i < count; ++i) r.push_back(from + i);
  return r;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> r;
  for (auto& p : parts) r.insert(r.end(), p.begin(), p.end());
  return r;
}

TEST(MixerTest, PlayPauseSeekStopTimeline) {
  Mixer m(kRate);
  Source s(m);
  s.SetClip(IndexClip(5000));
  EXPECT_EQ(Frames(Render(m, 10)), std::vector<int>(10, -1)) << "a clip alone does not play";

  s.Play();
  EXPECT_EQ(Frames(Render(m, 100)), Range(0, 100));
  s.Pause();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(Frames(Render(m, 50)), std::vector<int>(50, -1));
  EXPECT_EQ(s.PositionFrames(), 100);
  s.Play();
  EXPECT_EQ(Frames(Render(m, 50)), Range(100, 50)) << "Play resumes where Pause held";
  s.SeekFrames(1000);
  EXPECT_EQ(Frames(Render(m, 10)), Range(1000, 10)) << "seeking while playing";
  s.Pause();
  s.Seek(0.5 / kRate * 4000);  // 2000 frames, set while paused
  EXPECT_EQ(s.PositionFrames(), 2000);
  s.Play();
  EXPECT_EQ(Frames(Render(m, 5)), Range(2000, 5));
  // The source is at frame 2005 and still playing here, so the 0 below comes from Stop itself.
  s.Stop();
  EXPECT_EQ(s.PositionFrames(), 0);
  EXPECT_EQ(Frames(Render(m, 5)), std::vector<int>(5, -1));
  s.Play();
  EXPECT_EQ(Frames(Render(m, 5)), Range(0, 5)) << "Stop rewinds";

  // Replaces the clip in mid-play at frame 5, to show that both the playing state and the position
  // are reset.
  s.SetClip(IndexClip(300));
  EXPECT_FALSE(s.IsPlaying()) << "a new clip stops the old one";
  EXPECT_EQ(s.PositionFrames(), 0);
}

TEST(MixerTest, SeekIsClampedToTheClip) {
  Mixer m(kRate);
  Source s(m);
  s.SetClip(IndexClip(4800));
  struct Row {
    double seconds;
    std::int64_t frame;
  };
  // 0.05 s x 48000 is frame 2400, and 0.1 s is exactly 4800, one past the last frame and still a
  // valid position. Negative and NaN times go to 0, times past the end go to the clip's length.
  for (Row r : {Row{0.05, 2400}, Row{-1, 0}, Row{99, 4800}, Row{NAN, 0}, Row{1.0 / kRate, 1}, Row{0.1, 4800}}) {
    s.Seek(r.seconds);
    EXPECT_EQ(s.PositionFrames(), r.frame) << r.seconds;
  }
  s.SeekFrames(-5);
  EXPECT_EQ(s.PositionFrames(), 0);
  s.SeekFrames(1 << 30);
  EXPECT_EQ(s.PositionFrames(), 4800);
  s.Play();  // from the very end: starts over
  EXPECT_EQ(Frames(Render(m, 3)), Range(0, 3));
}

TEST(MixerTest, EndStopsOrLoops) {
  Mixer m(kRate);
  Source once(m);
  once.SetClip(IndexClip(300));
  once.Play();
  // The clip ends inside the buffer: 300 frames sound and the other 212 of the 512 must be silent.
  EXPECT_EQ(Frames(Render(m, 512)), Join({Range(0, 300), std::vector<int>(212, -1)}));
  EXPECT_FALSE(once.IsPlaying());
  // A finished source rests at the clip's length instead of rewinding, and Play from there starts
  // at frame 0.
  EXPECT_EQ(once.PositionFrames(), 300);
  once.Play();
  EXPECT_EQ(Frames(Render(m, 4)), Range(0, 4)) << "Play after the end starts over";
  // `once` has played only 4 of its 300 frames. Left running, it would be summed into the output
  // that `looped` is checked against.
  once.Stop();

  Source looped(m);
  looped.SetClip(IndexClip(300));
  looped.SetLoop(true);
  looped.Play();
  // 700 frames wrap twice within a single buffer, 300 + 300 + 100, with no gap at the seams.
  EXPECT_EQ(Frames(Render(m, 700)), Join({Range(0, 300), Range(0, 300), Range(0, 100)}));
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_EQ(looped.PositionFrames(), 100);
  looped.SetLoop(false);
  // From frame 100 there are 200 frames left, so 512 are enough to reach the end once looping is
  // off.
  Render(m, 512);
  EXPECT_FALSE(looped.IsPlaying());
}

TEST(MixerTest, VolumeAndMuteOfSourceAndMaster) {
  struct Row {
    float volume;
    bool mute;
    float master;
    bool masterMute;
    float gain;
  };
  const Row rows[] = {
      {1, false, 1, false, 1},  {0.5f, false, 1, false, 0.5f}, {0.5f, false, 0.5f, false, 0.25f},
      {1, true, 1, false, 0},   {1, false, 1, true, 0},        {3, false, 1, false, 1},
      {-2, false, 1, false, 0}, {NAN, false, 1, false, 0},     {1, false, 7, false, 1},
  };
  ClipPtr clip = IndexClip(1000, kRate, 0.25f);
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.volume << " " << r.mute << " " << r.master << " " << r.masterMute);
    Mixer m(kRate);
    Source s(m);
    s.SetClip(clip);
    s.SetVolume(r.volume);
    s.SetMute(r.mute);
    m.SetMasterVolume(r.master);
    m.SetMasterMute(r.masterMute);
    s.Play();
    std::vector<float> out = Render(m, 100);
    for (int i = 0; i < 200; ++i) ASSERT_FLOAT_EQ(out[i], r.gain * clip->Sample(i)) << i;
    EXPECT_EQ(s.PositionFrames(), 100) << "silenced sources keep time";
  }
}

TEST(MixerTest, MutedSourceResumesWhereItWouldBe) {
  Mixer m(kRate);
  Source s(m);
  s.SetClip(IndexClip(1000));
  s.Play();
  Render(m, 10);
  s.SetMute(true);
  // Rendered while muted, these 90 frames still advance the source: 10 + 90 puts it at frame 100
  // when the mute is lifted.
  Render(m, 90);
  s.SetMute(false);
  EXPECT_EQ(Frames(Render(m, 3)), Range(100, 3));
}

TEST(MixerTest, OneShotsOverlapFollowTheirSourceAndEndWithStop) {
  Mixer m(kRate);
  Source music(m), sfx(m);
  ClipPtr base = IndexClip(10000, kRate, 0.5f);
  // 200 frames of a constant level, so what each one-shot adds to the mix does not depend on how
  // far it has played.
  ClipPtr shot = Clip::FromSamples("shot", kRate, std::vector<float>(200 * 2, 0.125f));
  music.SetClip(base);
  music.Play();
  sfx.SetVolume(0.5f);
  sfx.PlayOneShot(shot);
  Render(m, 100);
  sfx.PlayOneShot(shot, 0.5f);  // overlaps the first, which has 100 frames left
  EXPECT_EQ(m.PlayingVoices(), 3);
  std::vector<float> out = Render(m, 150);
  for (int i = 0; i < 150; ++i) {
    // The source's volume of 0.5 scales both one-shots, and the second has its own 0.5 on top.
    // While both sound they add 0.0625 + 0.03125 = 0.09375 to the music; from i = 100 only 0.03125
    // is left.
    float expected = base->Sample(2 * (100 + i)) + 0.5f * 0.125f * ((i < 100 ? 1.0f : 0.0f) + 0.5f);
    ASSERT_FLOAT_EQ(out[2 * i], expected) << i;
  }
  EXPECT_EQ(m.PlayingVoices(), 2) << "the first one-shot has ended";
  EXPECT_FALSE(sfx.IsPlaying()) << "one-shots are not the source's own clip";

  sfx.SetMute(true);
  out = Render(m, 10);
  EXPECT_FLOAT_EQ(out[0], base->Sample(2 * 250)) << "a muted source mutes its one-shots";
  sfx.SetMute(false);
  // The second one-shot has played 150 + 10 of its 200 frames, so it is Stop that ends it here,
  // not its own length. The music is the one voice left.
  sfx.Stop();
  EXPECT_EQ(m.PlayingVoices(), 1);

  // Finished one-shots keep their clip until the frame thread releases them.
  EXPECT_EQ(shot.use_count(), 3);
  // The 3 references are `shot` itself and one for each of the two ended one-shots. Releasing them
  // leaves only the local pointer.
  m.ReleaseFinished();
  EXPECT_EQ(shot.use_count(), 1);
}

TEST(MixerTest, ResamplesLinearlyAndCountsClipFramesExactly) {
  // A 441 Hz sine at 44.1 kHz played on a 48 kHz mixer stays a 441 Hz sine.
  constexpr int kClipRate = 44100;
  std::vector<float> s(std::size_t(kClipRate) * 90 * 2);
  for (std::size_t i = 0; i < s.size() / 2; ++i)
    s[2 * i] = s[2 * i + 1] = float(0.5 * std::sin(2 * M_PI * 441 * i / kClipRate));
  ClipPtr clip = Clip::FromSamples("sine", kClipRate, std::move(s));
  Mixer m(kRate);
  Source src(m);
  src.SetClip(clip);
  src.Play();
  std::vector<float> out = Render(m, 4800);
  for (int i = 0; i < 4800; ++i) ASSERT_NEAR(out[2 * i], 0.5 * std::sin(2 * M_PI * 441 * i / kRate), 1e-3) << i;
  EXPECT_EQ(src.PositionFrames(), 4410);
  EXPECT_DOUBLE_EQ(src.PositionSeconds(), 0.1);

  // A minute of uneven periods, some muted: the position is exactly rate x time, no drift.
  std::mt19937 rng(7);
  std::int64_t rendered = 4800;
  std::vector<float> buf(2048 * 2);
  while (rendered < std::int64_t{kRate} * 60) {
    int n = std::uniform_int_distribution<int>(1, 2048)(rng);
    src.SetMute(n % 3 == 0);
    m.Render(buf.data(), n);
    rendered += n;
    ASSERT_EQ(src.PositionFrames(), rendered * kClipRate / kRate);
  }
  EXPECT_EQ(m.MixedFrames(), rendered);
}

// One resampled voice written out plainly: linear interpolation between clip frames, the position
// stepped by clipRate / outputRate in whole frames and a remainder; volume, loop and end as a source.
struct PlainVoice {
  ClipPtr clip;
  std::int64_t frame = 0, fraction = 0;
  float gain = 1;
  bool loop = false, playing = false;
  void MixInto(std::vector<float>& out, int outRate) {
    const std::int64_t count = clip->FrameCount(), rate = clip->SampleRate();
    for (std::size_t i = 0; i < out.size() / 2 && playing; ++i) {
      const std::int64_t b = frame + 1 < count ? frame + 1 : (loop ? 0 : frame);
      const float t = float(double(fraction) / outRate);
      for (int c = 0; c < 2; ++c) {
        const float x = clip->Sample(std::size_t(2 * frame + c)), y = clip->Sample(std::size_t(2 * b + c));
        out[2 * i + c] += gain * (x + (y - x) * t);
      }
      fraction += rate;
      frame += fraction / outRate;
      fraction %= outRate;
      if (frame >= count) {
        if (loop) frame %= count;
        else playing = false;
      }
    }
  }
};

TEST(MixerTest, ACrowdOnOneResampledClipMixesAsItsVoicesOneByOne) {
  // Voices of one 44.1 kHz clip: several at one fraction of a frame (they mix as a group), others
  // at other fractions, one looping across the clip's end, one ending inside a period, one muted,
  // at different volumes. The mix equals the plain sum of the voices, period after period, and
  // every position ends where the plain voice's does.
  constexpr int kClipRate = 44100;
  constexpr std::int64_t kLength = 20000;
  std::vector<float> s(std::size_t(kLength) * 2);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> noise(-0.4f, 0.4f);
  for (float& x : s) x = noise(rng);
  ClipPtr clip = Clip::FromSamples("crowd", kClipRate, std::move(s));
  struct Setup {
    std::int64_t seek;
    int startAfter;  // output frames rendered before this voice starts
    float volume;
    bool loop;
    bool mute;
  };
  const std::vector<Setup> setups = {
      {0, 0, 1.0f, false, false},      {5000, 0, 0.5f, false, false},  {12000, 0, 0.25f, false, false},
      {3000, 37, 0.8f, false, false},  {9000, 37, 0.3f, false, false}, {19700, 0, 0.6f, true, false},
      {19900, 37, 0.7f, false, false}, {7000, 0, 0.9f, false, true},   {100, 101, 0.4f, false, false},
  };
  Mixer crowd(kRate);
  std::vector<Source> sources;
  std::vector<PlainVoice> plain;
  sources.reserve(setups.size());
  for (const Setup& v : setups) {
    sources.emplace_back(crowd);
    Source& src = sources.back();
    src.SetClip(clip);
    src.SeekFrames(v.seek);
    src.SetVolume(v.volume);
    src.SetLoop(v.loop);
    src.SetMute(v.mute);
    plain.push_back({clip, v.seek, 0, v.mute ? 0.0f : v.volume, v.loop, false});
  }
  int rendered = 0;
  for (int period : {37, 64, 512, 512, 1000, 7, 512}) {
    for (std::size_t i = 0; i < setups.size(); ++i)
      if (setups[i].startAfter == rendered) {
        sources[i].Play();
        plain[i].playing = true;
      }
    std::vector<float> mixed = Render(crowd, period);
    std::vector<float> expected(mixed.size(), 0.0f);
    for (PlainVoice& v : plain) v.MixInto(expected, kRate);
    for (std::size_t j = 0; j < mixed.size(); ++j)
      ASSERT_NEAR(mixed[j], std::clamp(expected[j], -1.0f, 1.0f), 1e-5f)
          << "period from " << rendered << ", sample " << j;
    rendered += period;
    for (std::size_t i = 0; i < setups.size(); ++i) {
      ASSERT_EQ(sources[i].PositionFrames(), plain[i].frame) << "voice " << i;
      ASSERT_EQ(sources[i].IsPlaying(), plain[i].playing) << "voice " << i;
    }
  }
  EXPECT_FALSE(sources[6].IsPlaying()) << "the voice near the end finished inside a period";
  EXPECT_TRUE(sources[5].IsPlaying()) << "the looping one wrapped";
}

TEST(MixerTest, PlayTogetherStartsOnTheSameSample) {
  // Two tracks at the clip rate of a song, seeked to the same point: one is the negative of the
  // other, so any offset between them shows up as non-zero output.
  ClipPtr voice = IndexClip(50000, 44100, 1.0f);
  ClipPtr inst = IndexClip(50000, 44100, -1.0f);
  Mixer m(kRate);
  Source a(m), b(m);
  a.SetClip(voice);
  b.SetClip(inst);
  a.SeekFrames(12345);
  b.SeekFrames(12345);
  // Moves the mixer on while both sources are stopped, so the common start is not at the mixer's
  // frame 0.
  Render(m, 100);
  m.PlayTogether({&a, &b});
  EXPECT_TRUE(a.IsPlaying() && b.IsPlaying());
  // Uneven buffer sizes put the borders at varying fractional clip positions. Together they use
  // about 1950 clip frames from 12345 on, well before the clip's end.
  for (int n : {1, 511, 512, 77, 1024}) {
    std::vector<float> out = Render(m, n);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    EXPECT_EQ(a.PositionFrames(), b.PositionFrames());
  }
  a.SetMute(true);
  // With `a` muted, `b` is heard alone. IndexClip samples are never zero, so silence here would
  // mean that the zeros above proved nothing.
  EXPECT_NE(Render(m, 1)[0], 0.0f) << "the tracks do sound";
}

TEST(MixerTest, SourcesOutlivingOrMovingAwayFromTheMixer) {
  ClipPtr clip = IndexClip(1000);
  auto m = std::make_unique<Mixer>(kRate);
  Source first(*m);
  first.SetClip(clip);
  first.Play();
  // The move happens during playback, and the render below must start at frame 0 without losing or
  // restarting the voice.
  Source moved(std::move(first));
  EXPECT_EQ(Frames(Render(*m, 3)), Range(0, 3));
  moved.Pause();
  EXPECT_EQ(m->PlayingVoices(), 0) << "the moved-to source controls the voice";
  first.Play();  // moved-from: inert
  EXPECT_EQ(m->PlayingVoices(), 0);
  {
    // `moved` is paused by now, so the two voices counted in this block are the clip and the
    // one-shot of `temp`.
    Source temp(*m);
    temp.SetClip(clip);
    temp.Play();
    temp.PlayOneShot(clip);
    EXPECT_EQ(m->PlayingVoices(), 2);
  }
  EXPECT_EQ(m->PlayingVoices(), 0) << "a destroyed source takes its voices with it";

  // Destroys the mixer while `moved` still refers to it. From then on the source reports position
  // 0, not the frame 3 at which it was paused.
  m.reset();
  moved.Play();  // detached: harmless
  EXPECT_FALSE(moved.IsPlaying());
  EXPECT_EQ(moved.PositionFrames(), 0);
}

}  // namespace
