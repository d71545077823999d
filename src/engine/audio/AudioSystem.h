#pragma once
// AudioSystem: the mixer and the device that plays it, made once at start-up. Headless runs
// ask for the virtual device; otherwise the sound card is opened, and when that fails (no card,
// no server) one warning is written and the game goes on silent on the virtual device.
// Call Update once per frame with the frame time: it drives the virtual device (so a silent run
// still has an audio clock) and releases finished one-shots.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"

#include <functional>
#include <memory>

namespace engine::audio {

struct AudioConfig {
  bool useVirtualDevice = false;  // headless: no sound card, time moves through Update
  int sampleRate = 48000;
  int bufferFrames = 512;
  // The clock a sound card's callbacks are stamped on (seconds, read on the audio thread); it
  // should be the clock input events are stamped on. Empty: the steady clock.
  std::function<double()> clock;
};

class AudioSystem {
 public:
  // Opens the device (see above); always ends with a working mixer and device.
  explicit AudioSystem(const AudioConfig& config = {});
  // Closes the device, then the mixer goes; destroy Sources before this.
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Where Sources are made.
  Mixer& GetMixer() { return mixer_; }
  AudioDevice& Device() { return *device_; }
  // True when nothing is heard: headless, or no device could be opened.
  bool IsVirtual() const { return device_->IsVirtual(); }
  // Once per frame, on the frame thread.
  void Update(double frameSeconds);

 private:
  Mixer mixer_;  // declared first: outlives the device
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine::audio
