#pragma once
// The player's switches on one audio source: AudioState follows the sound switch, MusicState the
// music switch. Audio::AttachSwitch puts one on every source when it wakes; a component added by
// hand takes the first source of its own node.
//
// Each applies the stored switch when it is enabled, then follows the change events until it is
// disabled; MusicState also loads the music state when its screen starts, as every music source did.
#include "engine/scene/Component.h"

namespace engine::sound {
class AudioSource;
}

namespace Vask {

class AudioState : public engine::Component {
 public:
  AudioState() = default;
  explicit AudioState(engine::sound::AudioSource* source) : _src(source) {}
  engine::sound::AudioSource* _src = nullptr;

  void OnEnable() override;
  void OnSoundStateChanged(bool enabled);
};

class MusicState : public engine::Component {
 public:
  MusicState() = default;
  explicit MusicState(engine::sound::AudioSource* source) : src(source) {}
  engine::sound::AudioSource* src = nullptr;

  void OnEnable() override;
  void Start() override;
  void OnMusicStateChanged(bool enabled);
};

}  // namespace Vask
