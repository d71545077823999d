/*
 * Plays named clips through a pool of audio sources that grows on demand up to a fixed limit. Game
 * code raises GameEvents::PlaySound, the listener passes the name to PlaySound, and a delayed call
 * frees the player when the clip's length has passed. Pool entries are never removed, so an index
 * into the pool stays good for the controller's life.
 */
#include "game/minigames/dotgame/SoundController.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "game/minigames/dotgame/GameEvents.h"

#include <algorithm>

// Relies on Instance being set by the time AddComponent returns. If the clip does not load, the
// list stays empty and PlaySound answers false for "Blip".
SoundController& SoundController::Ensure() {
  if (!Instance) {
    engine::Node* root = engine::SceneManager::Instance().Persistent().CreateRoot("SoundController");
    auto* c = root->AddComponent<SoundController>();
    if (auto clip = engine::assets::Resources::Instance().LoadClip("DotsGame/Sounds/Blip"))
      c->audios.push_back({"Blip", clip});
  }
  return *Instance;
}

void SoundController::Awake() {
  ManagerSingleton::Awake();
  // A second copy stops here, before it listens; otherwise one event would play the sound twice.
  if (!IsInstance()) return;
  GameEvents::PlaySound.Listen(this, &SoundController::OnPlaySound, engine::Until::Destroyed);
}

void SoundController::OnDestroy() { ManagerSingleton::OnDestroy(); }

void SoundController::OnPlaySound(const std::string& name) { PlaySound(name); }

size_t SoundController::BusyCount() const {
  return static_cast<size_t>(std::count_if(players_.begin(), players_.end(), [](const Player& p) { return p.busy; }));
}

bool SoundController::PlaySound(const std::string& name) {
  auto audio = std::find_if(audios.begin(), audios.end(), [&](const Audios& a) { return a.name == name; });
  if (audio == audios.end() || !audio->clip) return false;
  size_t index = players_.size();
  // Below the limit a new player is made even when an earlier one is idle, so reuse begins with
  // the eleventh accepted sound.
  if (players_.size() < kMaxPlayers) {
    engine::Node* n = node().AddChild(engine::Node::Create("Player" + std::to_string(players_.size())));
    players_.push_back({n->AddComponent<engine::sound::AudioSource>(), false});
    index = players_.size() - 1;
  } else {
    // Counts down without taking the unsigned index below zero. If players 4 and 7 are idle, 7 is
    // taken; if none is, index keeps the pool size, which the test below reads as full.
    for (size_t i = players_.size(); i-- > 0;)
      if (!players_[i].busy) {
        index = i;
        break;
      }
    if (index == players_.size()) return false;
  }
  Player& p = players_[index];
  p.busy = true;
  p.source->SetClip(audio->clip);
  p.source->Play();
  // Captures the index and not a reference to the player, because a later push_back may move the
  // vector's elements before this call runs.
  engine::Invoke(*this, audio->clip->LengthSeconds(), [this, index] { players_[index].busy = false; });
  return true;
}
