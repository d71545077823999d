#pragma once
// A millisecond clock that runs on frame time until it is told to follow a track, and from then on
// stays locked to the track's play position. Each frame it moves on by the frame time and is pulled a
// fraction of the remaining way to where the track says it should be, so the coarse steps in which a
// sound card reports its position are smoothed out while a drifting device clock (a few hundred ppm)
// is followed to within a fraction of a millisecond. It never runs backwards while following, except
// that a large difference (a seek, a stall, a device that starts late) is taken at once.
//
//   clock.Reset(30000);                 // spawning starts at chart time 30 s
//   clock.Advance(dt, std::nullopt);    // lead-in: frame time only
//   clock.Follow(30849, 30.0);          // the music starts: position 30.0 s reads 30849 ms
//   clock.Advance(dt, voiceSeconds);    // every frame while the track plays
#include <optional>

namespace battle {

class SongClock {
 public:
  // A difference from the track beyond this is taken at once.
  static constexpr double kSnapMs = 50;
  // Share of the difference from the track taken per frame.
  static constexpr double kPull = 0.1;

  // The track reports a continuous, already smoothed position (a sound card's heard clock): the
  // clock then takes it as it is, without the pull and its lag, still never backwards.
  bool continuous = false;

  // Sets the clock to ms and stops following.
  void Reset(double ms);
  // From now on, track position anchorSec reads anchorMs (and 1 s of track is 1000 ms).
  void Follow(double anchorMs, double anchorSec);
  bool Following() const { return following_; }
  // One frame of dtSec; trackSec is the track's position this frame, or nullopt while it is not playing.
  void Advance(double dtSec, std::optional<double> trackSec);
  // The clock's value this frame.
  double Ms() const { return ms_; }
  // What the track's position says the clock should read.
  double TrackMs(double trackSec) const { return anchorMs_ + (trackSec - anchorSec_) * 1000.0; }

 private:
  double ms_ = 0;
  double anchorMs_ = 0, anchorSec_ = 0;
  bool following_ = false;
};

}  // namespace battle
