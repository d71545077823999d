#pragma once
// AudioDevice: where the mix goes. A device pulls periods from its Mixer (Mixer::Render) and
// tells the mixer its rate and latency when it opens. SdlAudioDevice runs on SDL's audio
// thread at the sound card's pace; VirtualAudioDevice has no thread and mixes exactly the
// time it is advanced by (headless runs, tests, and the silent fallback).
// A device must be destroyed before its mixer.
#include <cstdint>

namespace engine::audio {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Output frames per second actually obtained.
  virtual int SampleRate() const = 0;
  // Frames per period (one callback).
  virtual int BufferFrames() const = 0;
  // Estimated time from mixing a sample to hearing it.
  virtual double LatencySeconds() const = 0;
  // True when nothing is heard and time moves only through Advance.
  virtual bool IsVirtual() const = 0;
  // Mixes `seconds` of output on a device without its own clock; real devices ignore it.
  // Answers the frames mixed.
  virtual std::int64_t Advance(double seconds) = 0;
};

}  // namespace engine::audio
