#pragma once
// Mixer: adds every playing voice (16-bit clips, scaled to full scale 1.0) into the float stereo
// output at the device rate.
// Two threads meet here. The frame thread creates Sources and calls their controls; the audio
// device calls Render from its own thread (or, for the virtual device, from the frame thread).
// One mutex guards all voice state: controls take it for a few instructions, Render for one
// period's mix. Render never allocates and never frees a clip: finished one-shots keep their
// clip until the frame thread calls ReleaseFinished (AudioSystem::Update does, every frame).
// A voice's position is counted in its clip's own frames; a clip at another rate is resampled
// linearly, with the position stepped in exact integer arithmetic so it never drifts.
// Resampled voices of one clip that stand at the same fraction of a frame (a crowd of sources on
// one song) share their resampling: their samples are summed at the clip's rate, then the sum is
// interpolated once per period, so each further voice costs one scaled add per sample.
// Destroy every Source before its Mixer; sources still alive then are detached and fall silent.
#include "engine/audio/Clip.h"
#include "engine/audio/HeardClock.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <mutex>
#include <vector>

namespace engine::audio {

class Source;

class Mixer {
 public:
  // `sampleRate` until a device sets its own through SetOutputFormat.
  explicit Mixer(int sampleRate = 48000);
  // Close the device first: Render must not run during or after this.
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Set by the device when it opens: the output rate and its latency (buffered output, seconds).
  void SetOutputFormat(int sampleRate, double latencySeconds);
  int SampleRate() const;
  double LatencySeconds() const;  // 0 until a device says otherwise

  // Overwrites `out` with `frames` frames of interleaved stereo; the device callback.
  void Render(float* out, int frames);
  // Output frames rendered since construction: the audio clock.
  std::int64_t MixedFrames() const;
  // A device with a clock of its own: each Render records the moment it ran on `clock` (seconds,
  // called on the audio thread), so positions can be read between callbacks (HeardClock). Call
  // before the device starts.
  void EnableHeardClock(std::function<double()> clock, int periodFrames);
  // Output frames mixed by moment t on that clock, interpolated between callbacks; nullopt without
  // a heard clock or before the first callback.
  std::optional<double> MixedFramesAt(double t) const;
  // The device's measured rate (frames per second); the nominal rate without a heard clock.
  double MeasuredRate() const;

  // Starts every source in one step, so all begin on the same output sample.
  void PlayTogether(std::initializer_list<Source*> sources);

  // Scales the whole mix (clamped to 0..1); mute silences it while every voice keeps advancing.
  void SetMasterVolume(float volume);
  float MasterVolume() const;
  void SetMasterMute(bool mute);
  bool IsMasterMuted() const;

  // Frees the slots and clips of one-shots that have finished. Frame thread only.
  void ReleaseFinished();
  // Voices playing right now, one-shots included.
  int PlayingVoices() const;

 private:
  friend class Source;

  enum class Kind : std::uint8_t { Free, Source, OneShot };
  struct Voice {
    ClipPtr clip;
    std::int64_t frame = 0;     // position in clip frames ...
    std::int64_t fraction = 0;  // ... plus fraction / outputRate_ of a frame
    float volume = 1.0f;
    bool muted = false, loop = false, playing = false;
    Kind kind = Kind::Free;
    int parent = -1;          // a one-shot's source voice: its volume and mute apply too
    Source* owner = nullptr;  // a source voice's handle, detached when the mixer goes
  };

  // Helpers for Source; the caller holds mutex_.
  // A free slot (or a finished one-shot's) reset to `kind`; its old clip goes to `released`.
  int AllocateLocked(Kind kind, ClipPtr& released);
  void StartLocked(Voice& v);
  float GainLocked(const Voice& v) const;
  void MixVoiceLocked(Voice& v, float* out, int frames, float gain);
  // Clip frames a resampled voice at `fraction` reads in `frames` output frames (the last one's
  // interpolation partner included), and whether they all lie inside its clip with no wrap.
  std::int64_t SpanLocked(const Voice& v, int frames) const;
  // Mixes the voices listed in shared_ by groups of one clip and one fraction (see above).
  void MixSharedLocked(float* out, int frames);
  // Seconds of output from the last rendered frame to moment t (negative between callbacks); 0
  // without a heard clock.
  double InterpolationLocked(double t) const;

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<int> shared_;      // Render's list of voices that mix in groups (capacity kept)
  std::vector<float> groupSum_;  // one group's sum at the clip rate (allocated once)
  int outputRate_;
  double latencySeconds_ = 0.0;
  float masterVolume_ = 1.0f;
  bool masterMute_ = false;
  std::int64_t mixedFrames_ = 0;
  std::function<double()> callbackClock_;
  HeardClock heard_;
};

}  // namespace engine::audio
