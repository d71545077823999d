#include "game/rules/BattleClock.h"

#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "game/core/GameConfig.h"

#include <algorithm>

namespace battle {

BattleClock::BattleClock() {
  frameSource = [] {
    const auto& t = engine::Time();
    return Frame{t.frameCount, engine::platform::Runtime::Instance().Time().realTime, t.deltaTime};
  };
  paused = [] { return GameConfig::BattlePause; };
}

void BattleClock::FollowSource(const engine::sound::AudioSource* voice) {
  clock_.continuous = true;
  // Where the track is heard at this frame's stamp (between the card's callbacks, not where the
  // last callback left it).
  trackPosition = [this, voice]() -> std::optional<double> {
    if (!voice || !voice->IsPlaying()) return std::nullopt;
    return voice->HeardTimeAt(frameRealTime_);
  };
}

void BattleClock::Start(double startMs, double leadMs) {
  const Frame f = frameSource();
  frameIndex_ = f.index;
  frameRealTime_ = f.realTime;
  synced_ = true;  // this frame is already accounted for: the clock reads startMs now
  startMs_ = startMs;
  leadMs_ = leadMs;
  clock_.Reset(startMs);
  started_ = true;
  musicStarted_ = false;
}

bool BattleClock::MusicDue() { return started_ && !musicStarted_ && SpawnMs() >= startMs_ + leadMs_; }

double BattleClock::StartMusic(double songStartSec) {
  const double lateMs = SpawnMs() - (startMs_ + leadMs_);
  // Started that much earlier in the track, the track is heard on time with the clocks.
  const double at = std::max(0.0, songStartSec + (lateMs + audioOffsetMs) / 1000.0);
  clock_.Follow(startMs_ + leadMs_, songStartSec);
  musicStarted_ = true;
  return at;
}

void BattleClock::Sync() {
  const Frame f = frameSource();
  if (synced_ && f.index == frameIndex_) return;
  synced_ = true;
  frameIndex_ = f.index;
  frameRealTime_ = f.realTime;
  if (!started_ || (paused && paused())) return;
  std::optional<double> track;
  if (musicStarted_ && trackPosition) track = trackPosition();
  if (track) *track -= audioOffsetMs / 1000.0;
  clock_.Advance(f.deltaTime, track);
}

double BattleClock::SpawnMs() {
  Sync();
  return clock_.Ms();
}

double BattleClock::BattleMs() { return SpawnMs() - leadMs_; }

double BattleClock::SpawnMsAt(double eventRealTime) {
  const double now = SpawnMs();
  if (!started_ || (paused && paused())) return now;
  return now - std::max(0.0, frameRealTime_ - eventRealTime) * 1000.0;
}

}  // namespace battle

namespace battle {

double BattleClock::DecidedMs() { return std::min(SpawnMs(), SpawnMsAt(engine::input::Input::Instance().StampHorizon())); }

}  // namespace battle
