/*
 * Opens the default sound card through SDL and feeds it from a Mixer. Open starts the audio
 * subsystem, opens the device paused, gives the granted rate and period to the mixer, and only
 * then lets callbacks run. From there SDL's thread pulls each period through Callback into Render.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

namespace engine::audio {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, const SdlAudioConfig& config, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio cannot start");

  std::unique_ptr<SdlAudioDevice> dev(new SdlAudioDevice(mixer));
  SDL_AudioSpec want{}, have{};
  want.freq = config.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // Clamped before the cast, because Uint16 would wrap a large request: 65536 would become 0.
  want.samples = Uint16(std::clamp(config.bufferFrames, 64, 8192));
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = dev.get();
  // Rate and period may differ from the request (SDL converts format and channel count).
  dev->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (dev->device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("no audio output device");
  }
  dev->sampleRate_ = have.freq;
  dev->bufferFrames_ = have.samples;
  const char* driver = SDL_GetCurrentAudioDriver();
  dev->driver_ = driver ? driver : "";
  mixer.SetOutputFormat(dev->sampleRate_, dev->LatencySeconds());
  std::function<double()> clock = config.clock;
  if (!clock) {
    clock = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
  }
  mixer.EnableHeardClock(std::move(clock), dev->bufferFrames_);
  SDL_PauseAudioDevice(dev->device_, 0);
  return dev;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Zero means the open failed and Open already gave the subsystem back; quitting again would
  // unbalance SDL's reference count.
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* user, unsigned char* stream, int bytes) {
  auto* dev = static_cast<SdlAudioDevice*>(user);
  // A stereo float frame takes 8 bytes, so a 4096-byte buffer asks for 512 frames.
  dev->mixer_.Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace engine::audio
