/*
 * Pairs the mixer with whichever device could be opened, then on each frame moves that device on
 * before clearing out finished one-shots.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/VirtualAudioDevice.h"
#include "engine/core/Log.h"

namespace engine::audio {

AudioSystem::AudioSystem(const AudioConfig& config) : mixer_(config.sampleRate) {
  if (!config.useVirtualDevice) {
    std::string error;
    device_ = SdlAudioDevice::Open(mixer_, {config.sampleRate, config.bufferFrames, config.clock}, &error);
    if (!device_) log::Warn("audio: {}; the game runs silent", error);
  }
  if (!device_) device_ = std::make_unique<VirtualAudioDevice>(mixer_, config.sampleRate, config.bufferFrames);
}

AudioSystem::~AudioSystem() { device_.reset(); }

void AudioSystem::Update(double frameSeconds) {
  // Mixing first lets a one-shot that ends in this step be released in the same call.
  device_->Advance(frameSeconds);
  mixer_.ReleaseFinished();
}

}  // namespace engine::audio
