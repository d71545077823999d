// The battle's clocks: locked to the vocal track without drifting, smooth, frozen while paused.
#include "game/rules/BattleClock.h"
#include "game/rules/SongClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using battle::BattleClock;
using battle::SongClock;

namespace {

// A track that runs `ppm` off the frame clock and reports its position in steps of `grainSec`.
struct Track {
  double ppm = 0;
  double grainSec = 0;
  double exact = 0;
  void Advance(double dt) { exact += dt * (1 + ppm * 1e-6); }
  double Reported() const { return grainSec > 0 ? std::floor(exact / grainSec) * grainSec : exact; }
};

TEST(SongClock, StaysWithinAMillisecondOfADriftingTrackOverAWholeSong) {
  for (double ppm : {0.0, 250.0, -250.0}) {
    SongClock clock;
    clock.Reset(30849);
    clock.Follow(30849, 30.0);
    Track track{ppm, 0, 30.0};
    double worst = 0;
    for (int frame = 0; frame < 3 * 60 * 60 * 3; ++frame) {   // 9 minutes at 60 fps
      const double dt = 1.0 / 60 + (frame % 7 - 3) * 0.0013;  // uneven frames
      track.Advance(dt);
      clock.Advance(dt, track.Reported());
      worst = std::max(worst, std::fabs(clock.Ms() - clock.TrackMs(track.exact)));
    }
    EXPECT_LT(worst, 1.0) << ppm << " ppm: worst " << worst << " ms";
    std::printf("clock - track over 9 min at %+.0f ppm: worst %.4f ms\n", ppm, worst);
  }
}

TEST(SongClock, SmoothsACoarselyReportedPositionWithoutRunningBackwards) {
  SongClock clock;
  clock.Reset(0);
  clock.Follow(0, 0);
  Track track{0, 512.0 / 48000};  // a sound card reporting in 512-frame periods
  double previous = clock.Ms(), worst = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    track.Advance(1.0 / 60);
    clock.Advance(1.0 / 60, track.Reported());
    EXPECT_GE(clock.Ms(), previous) << "frame " << frame;
    previous = clock.Ms();
    if (frame > 120) worst = std::max(worst, std::fabs(clock.Ms() - clock.TrackMs(track.Reported())));
  }
  EXPECT_LT(worst, 512.0 / 48 + 2) << "within about one reporting period of the track";
}

TEST(SongClock, TakesLargeJumpsAtOnceAndRunsOnFrameTimeWithoutATrack) {
  SongClock clock;
  clock.Reset(1000);
  clock.Advance(0.5, std::nullopt);
  EXPECT_DOUBLE_EQ(clock.Ms(), 1500) << "not following yet: frame time only";
  clock.Follow(1500, 10.0);
  clock.Advance(0.1, 12.0);  // the track was sought 2 s ahead
  EXPECT_DOUBLE_EQ(clock.Ms(), 3500);
  clock.Advance(0.1, std::nullopt);  // the track stopped: frame time again
  EXPECT_DOUBLE_EQ(clock.Ms(), 3600);
  clock.Advance(0.1, 11.0);  // far behind: taken at once, even backwards
  EXPECT_DOUBLE_EQ(clock.Ms(), 2500);
}

// A frame loop for the battle clock with a track and a pause switch.
struct ClockRig {
  BattleClock clock;
  uint64_t frame = 1;
  double real = 100, dt = 0;
  bool paused = false;
  bool playing = false;
  double track = 0;
  ClockRig() {
    clock.frameSource = [this] { return BattleClock::Frame{frame, real, dt}; };
    clock.paused = [this] { return paused; };
    clock.trackPosition = [this]() -> std::optional<double> {
      return playing ? std::optional<double>(track) : std::nullopt;
    };
  }
  void Step(double d) {
    ++frame;
    real += d;
    dt = d;
    if (playing && !paused) track += d;
  }
};

TEST(BattleClock, LeadInThenTheTrackAndPausesFreezeEverything) {
  ClockRig r;
  r.clock.Start(30000, 849);
  EXPECT_DOUBLE_EQ(r.clock.SpawnMs(), 30000);
  EXPECT_DOUBLE_EQ(r.clock.BattleMs(), 30000 - 849);
  int frames = 0;
  while (!r.clock.MusicDue()) r.Step(1.0 / 60), ++frames;
  EXPECT_EQ(frames, 51) << "0.849 s of lead-in at 60 fps";
  // The music starts late by the frame's overshoot; the tracks start that much further in.
  const double late = r.clock.SpawnMs() - 30849;
  EXPECT_GT(late, 0);
  const double at = r.clock.StartMusic(30.0);
  EXPECT_NEAR(at, 30.0 + late / 1000, 1e-9);
  r.track = at;
  r.playing = true;
  for (int i = 0; i < 600; ++i) r.Step(1.0 / 60);
  EXPECT_NEAR(r.clock.SpawnMs(), 30849 + (r.track - 30.0) * 1000, 1e-6);
  EXPECT_NEAR(r.clock.BattleMs(), r.track * 1000, 1e-6) << "the opponent sings on the track's own time";

  const double before = r.clock.SpawnMs();
  r.paused = true;
  for (int i = 0; i < 300; ++i) r.Step(1.0 / 60);
  EXPECT_DOUBLE_EQ(r.clock.SpawnMs(), before) << "paused: nothing moves";
  r.paused = false;
  r.Step(1.0 / 60);
  EXPECT_NEAR(r.clock.SpawnMs(), before + 1000.0 / 60, 1e-6) << "resumed where it stopped";
}

TEST(BattleClock, OneAdvancePerFrameAndEventsMapToTheirOwnMoment) {
  ClockRig r;
  r.clock.Start(0, 849);
  r.Step(0.02);
  EXPECT_DOUBLE_EQ(r.clock.SpawnMs(), 20);
  EXPECT_DOUBLE_EQ(r.clock.SpawnMs(), 20) << "a second reader in the same frame sees the same value";
  EXPECT_NEAR(r.clock.SpawnMsAt(r.real - 0.0125), 7.5, 1e-9) << "a press 12.5 ms before this frame";
  EXPECT_DOUBLE_EQ(r.clock.SpawnMsAt(r.real + 1), 20) << "stamps after the frame read as now";
  EXPECT_DOUBLE_EQ(r.clock.DecidedMs(), 20) << "no press on its way: everything up to now is decided";
  r.clock.stampHorizon = [&r] { return r.real - 0.005; };
  EXPECT_NEAR(r.clock.DecidedMs(), 15, 1e-9) << "a press still on its way may carry a stamp 5 ms old";
  BattleClock idle;
  idle.frameSource = r.clock.frameSource;
  EXPECT_FALSE(idle.MusicDue());
  EXPECT_DOUBLE_EQ(idle.SpawnMs(), 0) << "not started";
}

TEST(BattleClock, TheAudioOffsetMovesTheClocksLaterByExactlyItsValue) {
  // The sound is heard `offset` ms after the device reports it: a note is due when the device
  // reports its time plus the offset, and the tracks start that much further in to keep the lead-in.
  for (double offset : {-30.0, 0.0, 45.0}) {
    SCOPED_TRACE(offset);
    ClockRig r;
    r.clock.audioOffsetMs = offset;
    r.clock.Start(0, 849);
    while (!r.clock.MusicDue()) r.Step(1.0 / 60);
    const double late = r.clock.SpawnMs() - 849;
    const double at = r.clock.StartMusic(0.0);
    EXPECT_NEAR(at, std::max(0.0, (late + offset) / 1000), 1e-9);
    r.track = at;
    r.playing = true;
    for (int i = 0; i < 600; ++i) r.Step(1.0 / 60);
    EXPECT_NEAR(r.clock.SpawnMs(), 849 + (r.track * 1000 - offset), 1e-6);
    EXPECT_NEAR(r.clock.BattleMs(), r.track * 1000 - offset, 1e-6);
  }
}

TEST(BattleClock, AnOffsetHeardEarlierThanTheTrackCanStartDelaysTheMusicInsteadOfJumping) {
  // A track heard earlier than reported (negative offset) would have to start before its beginning
  // to keep the lead-in: the music waits that long instead, and the clocks run on without a jump.
  for (double offset : {-500.0, -100.0, -30.0, 0.0, 45.0, 500.0}) {
    SCOPED_TRACE(offset);
    ClockRig r;
    r.clock.audioOffsetMs = offset;
    r.clock.Start(0, 849);
    int frames = 0;
    while (!r.clock.MusicDue()) r.Step(1.0 / 60), ++frames;
    const double at = r.clock.StartMusic(0.0);
    EXPECT_NEAR(at, (r.clock.SpawnMs() - 849 + offset) / 1000, 1e-9) << "never cut to the track's start";
    EXPECT_NEAR(frames, std::ceil((849 + std::max(0.0, -offset)) * 60 / 1000), 1);
    r.track = at;
    r.playing = true;
    double last = r.clock.SpawnMs(), largest = 0;
    for (int i = 0; i < 600; ++i) {
      r.Step(1.0 / 60);
      largest = std::max(largest, r.clock.SpawnMs() - last);
      last = r.clock.SpawnMs();
    }
    EXPECT_NEAR(largest, 1000.0 / 60, 1e-6) << "no frame moves the notes further than its own time";
    EXPECT_NEAR(r.clock.SpawnMs(), 849 + (r.track * 1000 - offset), 1e-6);
  }
}

}  // namespace
