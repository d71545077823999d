#pragma once
// The dot game's sounds: one per process, kept across scene changes. PlaySound(name) finds the clip of
// that name; while the pool has fewer than 10 players a new one is made for it, otherwise the last
// idle player in pool order is reused; the player is idle again after the clip's length. When all ten
// are busy the new sound is dropped (the ones playing are not cut).
#include "engine/audio/Clip.h"
#include "game/framework/ManagerSingleton.h"

#include <string>
#include <vector>

namespace engine::sound {
class AudioSource;
}

class SoundController : public Vask::ManagerSingleton<SoundController> {
 public:
  static constexpr size_t kMaxPlayers = 10;
  struct Audios {
    std::string name;
    engine::audio::ClipPtr clip;
  };
  std::vector<Audios> audios;

  // The controller (made on first use under a persistent root "SoundController", with the clips of
  // the built-in resources "DotsGame/Sounds/<name>").
  static SoundController& Ensure();

  void Awake() override;
  void OnDestroy() override;
  // Answers whether a player took the sound.
  bool PlaySound(const std::string& name);
  size_t PlayerCount() const { return players_.size(); }
  size_t BusyCount() const;

 private:
  void OnPlaySound(const std::string& name);

 private:
  struct Player {
    engine::sound::AudioSource* source = nullptr;
    bool busy = false;
  };
  std::vector<Player> players_;
};
