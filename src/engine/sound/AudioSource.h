#pragma once
// An audio player on a node: one clip with play, pause, stop, seek, one-shots, volume, mute and
// loop, mixed by the process-wide audio system. Disabling the component stops it; a clone starts
// stopped with the same clip and settings. `time` is the position as heard (mixer minus latency).
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Clip.h"
#include "engine/audio/Source.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <memory>
#include <optional>
#include <string>

namespace engine::sound {

// The audio system of the run (created with SetAudioSystem by the application; a silent virtual
// one is made on first use otherwise).
audio::AudioSystem& System();
void SetAudioSystem(std::unique_ptr<audio::AudioSystem> system);

class AudioSource;
// The volume of every source of one output group ("" = the default group), 0..1, applied at once to
// the sources playing and to those made later; a source is heard at its own volume times its group's.
void SetOutputVolume(const std::string& output, float volume);
float OutputVolume(const std::string& output);
// Called when each AudioSource wakes (one process-wide hook; an empty one for none). The game hangs
// what every source of every screen needs here, for instance the player's sound and music switches.
void SetSourceAwakeHook(std::function<void(AudioSource&)> hook);

class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  // A source of the mixer group `outputGroup` (see `output`).
  explicit AudioSource(std::string outputGroup) : output(std::move(outputGroup)) {}
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  bool playOnAwake = false;
  // The mixer group the source belongs to, by the game's name for it ("" = the default group). Give it
  // at construction (AddComponent<AudioSource>("Music")), or before the node is active: the awake hook
  // reads it.
  std::string output;

  void SetClip(audio::ClipPtr clip);
  const audio::ClipPtr& Clip() const { return clip_; }
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(audio::ClipPtr clip, float volume = 1.f);
  bool IsPlaying() const;
  // Play position in seconds as heard; setting it seeks.
  double Time() const;
  void SetTime(double seconds);
  // Play position as heard at moment t of the runtime clock: on a sound card it moves on between
  // the card's callbacks; on the virtual device it is Time().
  double HeardTimeAt(double t) const;
  std::int64_t TimeSamples() const;
  float Volume() const { return volume_; }
  void SetVolume(float v);
  bool Mute() const { return mute_; }
  void SetMute(bool m);
  bool Loop() const { return loop_; }
  void SetLoop(bool l);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  audio::Source& Voice();
  void ApplyVolume();
  std::optional<audio::Source> source_;
  audio::ClipPtr clip_;
  float volume_ = 1.f;
  bool mute_ = false, loop_ = false;
};

}  // namespace engine::sound
