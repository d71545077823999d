/*
 * Plugs the engine into BattleClock through callbacks that read the frame, pause flag and input
 * horizon afresh at each call.
 */
#include "game/battle/GameClock.h"

#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "game/core/GameConfig.h"

namespace battle {

GameClock::GameClock() {
  frameSource = [] {
    const auto& t = engine::Time();
    return Frame{t.frameCount, engine::platform::Runtime::Instance().Time().realTime, t.deltaTime};
  };
  paused = [] { return GameConfig::BattlePause; };
  stampHorizon = [] { return engine::input::Input::Instance().StampHorizon(); };
}

void GameClock::FollowSource(const engine::sound::AudioSource* voice) {
  FollowHeardTrack([voice](double stamp) -> std::optional<double> {
    // A missing or silent voice yields no position rather than zero, which would read as the start
    // of the track.
    if (!voice || !voice->IsPlaying()) return std::nullopt;
    return voice->HeardTimeAt(stamp);
  });
}

}  // namespace battle
