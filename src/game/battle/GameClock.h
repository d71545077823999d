#pragma once
// The battle's clocks on the game's frame: the runtime's frame stamp and the game frame time, standing
// still while GameConfig::BattlePause is set, settling outcomes up to the input's stamp horizon, and
// following the vocal track's heard position once FollowSource is called.
#include "game/rules/BattleClock.h"

namespace engine::sound {
class AudioSource;
}

namespace battle {

class GameClock : public BattleClock {
 public:
  GameClock();

  // Follow this audio source once the music starts (it must outlive the clock's use).
  void FollowSource(const engine::sound::AudioSource* voice);
};

}  // namespace battle
