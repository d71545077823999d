#pragma once
// SdlAudioDevice: the sound card through SDL2. Open asks for float stereo at 48 kHz with a short
// period and takes whatever rate and period SDL grants (SDL converts the format); the mixer
// renders on SDL's audio thread, which stamps every callback (the mixer's HeardClock) so positions
// move on between callbacks. Latency is estimated as one period. Closing (the destructor)
// waits for a running callback to return, so the mixer may be destroyed right after.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::audio {

struct SdlAudioConfig {
  int sampleRate = 48000;         // asked for; the device may choose another
  int bufferFrames = 512;         // period asked for (512 or 1024 keep latency low)
  std::function<double()> clock;  // callbacks are stamped on it (empty: the steady clock)
};

class SdlAudioDevice final : public AudioDevice {
 public:
  // Opens the default output and starts it; nullptr and `error` filled when it cannot.
  static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, const SdlAudioConfig& config, std::string* error);
  ~SdlAudioDevice() override;

  int SampleRate() const override { return sampleRate_; }
  int BufferFrames() const override { return bufferFrames_; }
  double LatencySeconds() const override { return double(bufferFrames_) / sampleRate_; }
  bool IsVirtual() const override { return false; }
  std::int64_t Advance(double) override { return 0; }
  // SDL's audio driver ("pulseaudio", "alsa", "dummy", ...).
  const std::string& DriverName() const { return driver_; }

 private:
  explicit SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {}
  static void Callback(void* user, unsigned char* stream, int bytes);

  Mixer& mixer_;
  std::uint32_t device_ = 0;
  int sampleRate_ = 0;
  int bufferFrames_ = 0;
  std::string driver_;
};

}  // namespace engine::audio
