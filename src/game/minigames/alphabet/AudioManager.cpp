/*
 * Plays music snippets and one-shot effects on two separate sources, each held back while its
 * switch is off. PlayBackgroundMusic starts a countdown that Update runs down each frame, stopping
 * the music at zero.
 */
#include "game/minigames/alphabet/AudioManager.h"

#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"

void AudioManager::ReadSettings() {
  auto& store = engine::store::Prefs();
  // Any stored value other than 1 counts as off.
  soundOn = store.GetInt(kSoundKey, 1) == 1;
  musicOn = store.GetInt(kMusicKey, 1) == 1;
}

void AudioManager::Start() { ReadSettings(); }

void AudioManager::Update() {
  if (!playWithDuration) return;
  audioduration -= engine::DeltaTime();
  if (audioduration <= 0) {
    playWithDuration = false;
    if (musicPlayer) musicPlayer->Stop();
  }
}

void AudioManager::PlayBackgroundMusic(engine::audio::ClipPtr clip, double time, double duration) {
  if (!musicOn || !musicPlayer || !clip) return;
  musicPlayer->SetClip(std::move(clip));
  musicPlayer->Play();
  musicPlayer->SetTime(time);
  // A new snippet replaces the countdown of the one before, so the earlier duration cannot cut it
  // short.
  playWithDuration = true;
  audioduration = duration;
}

void AudioManager::PlaySoundEffect(engine::audio::ClipPtr clip, float volume) {
  if (!soundOn || !effectPlayer || !clip) return;
  effectPlayer->PlayOneShot(std::move(clip), volume);
}

void AudioManager::StopAll() {
  if (musicPlayer) musicPlayer->Stop();
  if (effectPlayer) effectPlayer->Stop();
  playWithDuration = false;
}

void AudioManager::ChangeSoundSetting() {
  soundOn = !soundOn;
  engine::store::Prefs().SetInt(kSoundKey, soundOn ? 1 : 0);
}

void AudioManager::ChangeMusicSetting() {
  musicOn = !musicOn;
  engine::store::Prefs().SetInt(kMusicKey, musicOn ? 1 : 0);
  // The choice is already stored here, so it is kept even without a player. Music is paused and
  // not stopped, which lets UnPause carry on from the same position.
  if (!musicPlayer) return;
  if (musicOn) musicPlayer->UnPause();
  else musicPlayer->Pause();
}
