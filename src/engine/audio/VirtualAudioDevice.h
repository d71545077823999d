#pragma once
// VirtualAudioDevice: an output with no sound card and no thread. Advance(seconds) mixes on the
// calling thread exactly as many frames as that time holds, carrying the fraction of a frame, so
// that after any sequence of steps the total is round(sum of seconds x rate). Latency is 0.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

#include <vector>

namespace engine::audio {

class VirtualAudioDevice final : public AudioDevice {
 public:
  explicit VirtualAudioDevice(Mixer& mixer, int sampleRate = 48000, int bufferFrames = 512);

  int SampleRate() const override { return sampleRate_; }
  int BufferFrames() const override { return bufferFrames_; }
  double LatencySeconds() const override { return 0.0; }
  bool IsVirtual() const override { return true; }
  // Negative or non-finite steps mix nothing.
  std::int64_t Advance(double seconds) override;

  // Output frames mixed since construction.
  std::int64_t FramesRendered() const { return framesRendered_; }
  // Appends every mixed sample (interleaved stereo) to `sink`, or stops when nullptr.
  void SetCapture(std::vector<float>* sink) { capture_ = sink; }

 private:
  Mixer& mixer_;
  int sampleRate_;
  int bufferFrames_;
  double secondsTotal_ = 0.0;
  std::int64_t framesRendered_ = 0;
  std::vector<float> period_;
  std::vector<float>* capture_ = nullptr;
};

}  // namespace engine::audio
