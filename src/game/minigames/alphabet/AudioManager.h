#pragma once
// The sound test's players: music (snippets of the long clip, stopped after their duration) and
// effects (one-shots), each behind a stored switch ("musicsetting", "sountsetting"; 1 = on, default).
#include "engine/audio/Clip.h"
#include "engine/scene/Component.h"

namespace engine::sound {
class AudioSource;
}

class AudioManager : public engine::Component {
 public:
  static constexpr const char* kSoundKey = "sountsetting";
  static constexpr const char* kMusicKey = "musicsetting";
  engine::sound::AudioSource* musicPlayer = nullptr;
  engine::sound::AudioSource* effectPlayer = nullptr;
  bool soundOn = true;
  bool musicOn = true;
  bool playWithDuration = false;
  double audioduration = 0;

  void Start() override;
  void Update() override;
  // Plays `clip` from `time` s for `duration` s on the music player, while music is on.
  void PlayBackgroundMusic(engine::audio::ClipPtr clip, double time, double duration);
  // A one-shot on the effect player, while sound is on.
  void PlaySoundEffect(engine::audio::ClipPtr clip, float volume);
  void StopAll();
  void ChangeSoundSetting();
  void ChangeMusicSetting();
  bool IsSoundOn() const { return soundOn; }
  bool IsMusicOn() const { return musicOn; }
  // Reads the two switches (Start does).
  void ReadSettings();
};
