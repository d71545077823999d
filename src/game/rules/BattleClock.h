#pragma once
// The battle's clocks, kept together so they cannot drift apart: the spawn clock (ms of chart time on
// which the player's notes are due) and the battle clock (the same minus the lead-in, on which the
// opponent sings). Both start when the countdown ends, run on frame time through the lead-in, and
// once the music plays they follow the vocal track's heard position (SongClock). While the battle is
// paused they stand still.
//
//   clock.Start(startTimeWithCurChar, battle::LeadInMs(metrics));   // countdown over
//   if (clock.MusicDue()) { double at = clock.StartMusic(timeStartSong); voice.SetTime(at); ... Play(); }
//   clock.SpawnMs(), clock.BattleMs()                               // any time during a frame
//   clock.SpawnMsAt(event.time)                                      // where the song was at a press
//
// Every reader calls Sync() (the accessors do it), and only the first call of a frame advances, so
// the order in which components read it does not matter. Everything it reads comes through the
// functions below; the battle's clock on the game's frame is battle::GameClock.
#include "game/rules/SongClock.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace battle {

class BattleClock {
 public:
  struct Frame {
    uint64_t index = 0;    // frame number (a new value advances the clock)
    double realTime = 0;   // the frame's stamp on the clock input events are stamped with, seconds
    double deltaTime = 0;  // game seconds since the previous frame
  };

  // The running frame (unset: frame 0 at time 0, so the clocks stand still).
  std::function<Frame()> frameSource;
  // The vocal track's heard position in seconds while it plays, nullopt otherwise.
  std::function<std::optional<double>()> trackPosition;
  // True while the clocks must stand still (unset: never).
  std::function<bool()> paused;
  // The earliest stamp, on the frame's clock, a press still on its way may carry (unset: none is).
  std::function<double()> stampHorizon;

  // How much later the track is heard than the device reports, ms (the player's audio offset):
  // the clocks read that much less, so judging and the notes both move later by it.
  double audioOffsetMs = 0;

  // Once the music starts, follow a track whose heard position at a stamp of the frame's clock is
  // heardAt(stamp) (nullopt while it does not play): a continuous, already smoothed position.
  void FollowHeardTrack(std::function<std::optional<double>(double stamp)> heardAt);

  // The countdown ended: the spawn clock reads startMs now (the track's position startMs / 1000 belongs
  // to it); the music is due leadMs later, or later still by however much a negative audio offset
  // would need the track to have started before its beginning.
  void Start(double startMs, double leadMs);
  bool Started() const { return started_; }
  double LeadMs() const { return leadMs_; }
  // The lead-in is over and the music has not been started yet.
  bool MusicDue();
  // The music starts now: answers where to start the tracks (songStartSec plus however late this
  // call is after the lead-in), and from here on the clocks follow the track.
  double StartMusic(double songStartSec);
  bool MusicStarted() const { return musicStarted_; }

  // Brings the clocks to the current frame (once per frame).
  void Sync();
  // Spawn clock this frame, ms.
  double SpawnMs();
  // Battle clock this frame, ms (the spawn clock minus the lead-in).
  double BattleMs();
  // Spawn clock at the moment eventRealTime of this frame's input (stamped on the frame's clock).
  double SpawnMsAt(double eventRealTime);
  // Spawn-clock reading that the track's heard position trackSec stands for (the audio offset
  // applied); meaningful once the music has started.
  double SpawnMsOfTrack(double trackSec) const { return clock_.TrackMs(trackSec - audioOffsetMs / 1000.0); }
  // Spawn clock up to which outcomes decided by time alone (misses, ends of holds) may be settled
  // this frame: the moment of the earliest stamp a press still on its way may carry.
  double DecidedMs();

 private:
  SongClock clock_;
  double startMs_ = 0, leadMs_ = 0;
  double frameRealTime_ = 0;
  uint64_t frameIndex_ = 0;
  bool synced_ = false;
  bool started_ = false, musicStarted_ = false;
};

}  // namespace battle
