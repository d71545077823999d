#pragma once
// Placed in the first scene: the first one made initialises the audio settings asset (its channels
// and the switch components of every audio source) and stays for the whole run.
#include "game/framework/Audio.h"
#include "game/framework/ManagerSingleton.h"

namespace Vask {

class AudioInitiator : public ManagerSingleton<AudioInitiator> {
 protected:
  void Awake() override {
    ManagerSingleton::Awake();
    if (!IsInstance()) return;
    Audio::Init();
    Audio::instance().MakeChannels();
  }
};

}  // namespace Vask
