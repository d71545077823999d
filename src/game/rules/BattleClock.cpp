#include "game/rules/BattleClock.h"

#include <algorithm>
#include <utility>

namespace battle {

void BattleClock::FollowHeardTrack(std::function<std::optional<double>(double stamp)> heardAt) {
  clock_.continuous = true;
  // Where the track is heard at this frame's stamp (between the card's callbacks, not where the
  // last callback left it).
  trackPosition = [this, heardAt = std::move(heardAt)]() -> std::optional<double> { return heardAt(frameRealTime_); };
}

void BattleClock::Start(double startMs, double leadMs) {
  const Frame f = frameSource ? frameSource() : Frame{};
  frameIndex_ = f.index;
  frameRealTime_ = f.realTime;
  synced_ = true;  // this frame is already accounted for: the clock reads startMs now
  startMs_ = startMs;
  leadMs_ = leadMs;
  clock_.Reset(startMs);
  started_ = true;
  musicStarted_ = false;
}

bool BattleClock::MusicDue() {
  // A track heard earlier than the device reports (a negative offset) would have to start before its
  // beginning to be heard on time: it starts that much later instead, so the clocks never jump ahead.
  const double wait = std::max(0.0, -(startMs_ + audioOffsetMs));
  return started_ && !musicStarted_ && SpawnMs() >= startMs_ + leadMs_ + wait;
}

double BattleClock::StartMusic(double songStartSec) {
  const double lateMs = SpawnMs() - (startMs_ + leadMs_);
  // Started that much earlier in the track, the track is heard on time with the clocks.
  const double at = std::max(0.0, songStartSec + (lateMs + audioOffsetMs) / 1000.0);
  clock_.Follow(startMs_ + leadMs_, songStartSec);
  musicStarted_ = true;
  return at;
}

void BattleClock::Sync() {
  const Frame f = frameSource ? frameSource() : Frame{};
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

double BattleClock::DecidedMs() {
  const double now = SpawnMs();
  return stampHorizon ? std::min(now, SpawnMsAt(stampHorizon())) : now;
}

}  // namespace battle
