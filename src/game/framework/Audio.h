#pragma once
// The game's two global audio channels (sound effects and background music), the player's on/off
// switch for each, kept in an object file (Audio::Data), and a keyed catalogue of short clips. The
// settings file "Audio" holds the channels' configuration and the catalogue.
//
//   Vask::Audio::Init();                              // once, by the AudioInitiator of the first scene
//   Vask::Audio::Play(Vask::AudioList::odd_friend, 1); // a catalogue clip on the effect channel
//   Vask::Audio::instance().ToggleMusic();            // stored at once, every music source follows
//
// Every AudioSource of every screen gets a switch component when it wakes: MusicState when its
// `output` is Audio::kMusicOutput, AudioState otherwise (AudioState.h). So a screen's music
// sources are tagged `source->output = Vask::Audio::kMusicOutput;` when the screen is built, and
// nothing else is needed.
#include "engine/audio/Clip.h"
#include "game/framework/AudioList.h"
#include "game/framework/ScriptableSingleton.h"
#include "game/framework/Serializable.h"
#include "game/framework/Signal.h"

#include <string>
#include <vector>

namespace engine::sound {
class AudioSource;
}

namespace Vask {

// One channel's configuration. The engine's sources play the clip, mute, play-on-awake, loop,
// volume and output group; the other values are kept for the content but change nothing here.
struct AudioSetting {
  std::string audioClip;  // resource path ("" = none)
  std::string output;     // mixer group
  bool mute = false;
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;
  bool playOnAwake = true;
  bool loop = false;
  int priority = 128;
  float volume = 1;
  float pitch = 1;
  float stereoPan = 0;
  float spatialBlend = 0;
  float preverbZoneMix = 1;
};

struct AudioInfo {
  std::string key;
  engine::audio::ClipPtr clip;
};

class Audio : public ScriptableSingleton<Audio> {
 public:
  // The output group of music sources; every other source counts as a sound effect.
  static constexpr const char* kMusicOutput = "Music";

  // The stored switches.
  struct Data : Serializable<Data> {
    bool enableMusic = true;
    bool enableSound = true;
    std::string ToJson() const override;
    bool FromJson(std::string_view json, std::string& error) override;
  };

  std::vector<AudioInfo> audioList;
  AudioSetting soundSetting;
  AudioSetting musicSetting;

  static inline engine::sound::AudioSource* soundEffect = nullptr;
  static inline engine::sound::AudioSource* backgroundMusic = nullptr;
  static inline Signal<bool> onSoundStateChanged;
  static inline Signal<bool> onMusicStateChanged;

  // Plays the catalogue clip of `key` once on the effect channel; nothing when it has no entry or
  // the channels are not made yet.
  static void Play(AudioList key, float volume);

  // Applies the stored switch to its channel and tells every listener.
  void LoadSoundState();
  void LoadMusicState();
  // Sets the stored switch, writes the record at once, then loads the state.
  void ChangeSound(bool enabled);
  void ChangeMusic(bool enabled);
  void ToggleSound();
  void ToggleMusic();

  // Gives `source` its switch component (AudioState or MusicState) unless it has one: the awake
  // hook of every AudioSource once the asset is initialised.
  static void AttachSwitch(engine::sound::AudioSource& source);
  // Makes the channels that do not exist (the initialisation does; a later run in the same process,
  // after the persistent objects went, needs them again).
  void MakeChannels();

 protected:
  void Apply(const Settings& s) override;
  // Logs the nickname, hooks the switch components to every new source, and makes the persistent
  // objects "SOUND EFFECT" and "BACKGROUND MUSIC" with one configured source each.
  void Initialize() override;
};

}  // namespace Vask
