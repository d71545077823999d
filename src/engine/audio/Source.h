#pragma once
// Source: a player of one clip, owned by the frame thread (a scene component wraps it).
// SetClip chooses what plays; Play starts or resumes from the current position, Pause holds
// it, Stop rewinds to 0; Seek moves it, playing or not. PlayOneShot fires a clip on top
// (any number overlap) that follows this source's volume and mute and ends with Stop.
// A muted source keeps playing silently, so unmuting finds it where it would have been.
// Positions are exact: PositionFrames counts the clip frames mixed so far. Sources meant to
// start on the same sample (the tracks of a song) start through Mixer::PlayTogether.
#include "engine/audio/Clip.h"
#include "engine/audio/Mixer.h"

#include <cstdint>

namespace engine::audio {

class Source {
 public:
  // A voice on `mixer`, with no clip, volume 1, not muted, not looping.
  explicit Source(Mixer& mixer);
  // Ends the clip and every one-shot of this source.
  ~Source();
  // The voice moves along; the moved-from source is left inert.
  Source(Source&& other) noexcept;
  Source& operator=(Source&& other) noexcept;
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  // Replaces the clip (nullptr for none): stops and rewinds to 0.
  void SetClip(ClipPtr clip);
  const ClipPtr& GetClip() const { return clip_; }  // nullptr when none

  // Plays from the current position; at the end of the clip, from the start. No clip: nothing.
  void Play();
  void Pause();
  // Stops, rewinds to 0 and ends this source's one-shots.
  void Stop();
  // Moves the play position, clamped to the clip (0 without one); keeps playing or paused.
  void Seek(double seconds);
  // The same in clip frames: the exact form.
  void SeekFrames(std::int64_t frame);

  // Plays `clip` once on top of whatever this source plays, at `volume` times the source volume.
  void PlayOneShot(ClipPtr clip, float volume = 1.0f);

  // Volume 0..1 (clamped), applied to the clip and the one-shots.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  void SetMute(bool mute);
  bool IsMuted() const { return muted_; }
  // A looping source wraps to 0 at the end instead of stopping.
  void SetLoop(bool loop);
  bool IsLooping() const { return loop_; }

  // True from Play until Pause, Stop or the end of a clip that does not loop.
  bool IsPlaying() const;
  // Clip frames mixed so far: the exact play position.
  std::int64_t PositionFrames() const;
  // The play position in seconds of the clip (fractions of a frame included when resampling).
  double PositionSeconds() const;
  // Play position as heard: mixed position minus the device's output latency. It runs
  // continuously through pause and resume, and is negative just after a start from 0.
  double HeardPositionSeconds() const;
  // The same at moment t of the mixer's heard clock: between callbacks a playing source moves on
  // continuously at the device's measured pace (HeardPositionSeconds without a heard clock).
  double HeardPositionSecondsAt(double t) const;

 private:
  friend class Mixer;

  // Frees this source's voice and its one-shots, and forgets the mixer.
  void Detach();
  // This source's voice; the caller holds the mixer lock and has checked mixer_.
  Mixer::Voice& VoiceLocked() const;

  Mixer* mixer_ = nullptr;
  int slot_ = -1;
  ClipPtr clip_;  // the frame thread's copy; the voice holds another reference
  float volume_ = 1.0f;
  bool muted_ = false, loop_ = false;
};

}  // namespace engine::audio
