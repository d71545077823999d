// Devices: the virtual device's frame count over uneven frame times, the SDL device on SDL's
// dummy driver, and the silent fallback when no device opens.
#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Source.h"
#include "engine/audio/VirtualAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

using namespace engine::audio;
using engine::log::Level;

namespace {

ClipPtr Numbered(int rate, std::int64_t frames) {
  std::vector<float> s(std::size_t(frames) * 2);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = float(i % 4093) / 8192;
  return Clip::FromSamples("numbered", rate, std::move(s));
}

TEST(VirtualAudioDeviceTest, MixesExactlyTheTimeItIsAdvancedBy) {
  Mixer mixer;
  VirtualAudioDevice device(mixer, 48000);
  EXPECT_EQ(mixer.SampleRate(), 48000);
  ClipPtr same = Numbered(48000, 48000 * 30), other = Numbered(44100, 44100 * 30);
  Source a(mixer), b(mixer);
  a.SetClip(same);
  b.SetClip(other);
  b.SetMute(true);  // so the capture holds `a` alone
  mixer.PlayTogether({&a, &b});
  std::vector<float> captured;
  device.SetCapture(&captured);

  // Frame times in whole microseconds, so the expected total is exact integer arithmetic.
  std::mt19937 rng(42);
  std::int64_t micros = 0;
  for (int step = 0; step < 1500; ++step) {
    int dt = std::uniform_int_distribution<int>(1000, 33000)(rng);
    micros += dt;
    device.Advance(dt * 1e-6);
    std::int64_t expected = (micros * 48 + 500) / 1000;  // round(seconds x 48000)
    ASSERT_EQ(device.FramesRendered(), expected) << step;
    ASSERT_EQ(mixer.MixedFrames(), expected);
    ASSERT_EQ(a.PositionFrames(), expected);
    ASSERT_EQ(b.PositionFrames(), expected * 44100 / 48000);
  }
  ASSERT_EQ(captured.size(), std::size_t(device.FramesRendered()) * 2);
  for (std::size_t i = 0; i < captured.size(); ++i) ASSERT_EQ(captured[i], same->Sample(i)) << i;
  EXPECT_EQ(a.HeardPositionSeconds(), a.PositionSeconds()) << "no output latency";

  EXPECT_EQ(device.Advance(-1), 0);
  EXPECT_EQ(device.Advance(NAN), 0);
  EXPECT_EQ(device.FramesRendered(), (micros * 48 + 500) / 1000);
}

struct ScopedEnv {
  explicit ScopedEnv(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  ~ScopedEnv() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudioDeviceTest, OpensOnTheDummyDriverAndRunsTheMixer) {
  ScopedEnv env("dummy");
  audiotest::LogCapture log;
  AudioSystem audio;
  ASSERT_FALSE(audio.IsVirtual());
  auto& device = static_cast<SdlAudioDevice&>(audio.Device());
  EXPECT_EQ(device.DriverName(), "dummy");
  EXPECT_GT(device.SampleRate(), 0);
  EXPECT_GT(device.BufferFrames(), 0);
  EXPECT_DOUBLE_EQ(device.LatencySeconds(), double(device.BufferFrames()) / device.SampleRate());
  EXPECT_EQ(audio.GetMixer().SampleRate(), device.SampleRate());
  EXPECT_DOUBLE_EQ(audio.GetMixer().LatencySeconds(), device.LatencySeconds());

  Source song(audio.GetMixer());
  song.SetClip(Numbered(44100, 44100 * 10));
  song.Play();
  // Waits for the callback thread to mix a few periods (bounded, not a timing check).
  for (int i = 0; i < 500 && song.PositionFrames() < 4 * device.BufferFrames(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(song.PositionFrames(), 2 * device.BufferFrames());
  audio.Update(1.0);  // real devices keep their own time
  EXPECT_EQ(log.Count(Level::Error) + log.Count(Level::Warn), 0);
}

TEST(SdlAudioDeviceTest, FallsBackToSilentVirtualDeviceWithOneWarning) {
  ScopedEnv env("no-such-driver");
  audiotest::LogCapture log;
  AudioSystem audio;
  EXPECT_TRUE(audio.IsVirtual());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].first, Level::Warn);
  EXPECT_NE(log.lines[0].second.find("silent"), std::string::npos) << log.lines[0].second;

  Source song(audio.GetMixer());
  song.SetClip(Numbered(48000, 48000));
  song.Play();
  audio.Update(0.25);  // the frame clock now drives the audio clock
  EXPECT_EQ(song.PositionFrames(), 12000);
}

}  // namespace
