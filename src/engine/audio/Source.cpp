/*
 * Turns calls on a Source into changes of its voice in the mixer, found by slot index under the
 * mixer's lock, so Render sees each change whole. The clip, volume, mute and loop flag are also
 * kept in the Source, where the frame thread reads them without locking. One-shots take slots of
 * their own and point back through their parent index. Once the mixer pointer is null, controls
 * leave voices alone and position queries answer 0.
 */
#include "engine/audio/Source.h"

#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine::audio {
namespace {

// NaN needs the finite test because std::clamp would pass it through; infinity also gives 0, not
// 1.
float ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

Source::Source(Mixer& mixer) : mixer_(&mixer) {
  // Locals are destroyed in reverse order, so declaring this before the guard unlocks the mutex
  // first and keeps a clip's deallocation from holding up Render.
  ClipPtr released;  // freed after the lock
  std::lock_guard lock(mixer.mutex_);
  slot_ = mixer.AllocateLocked(Mixer::Kind::Source, released);
  VoiceLocked().owner = this;
}

Source::~Source() { Detach(); }

void Source::Detach() {
  if (!mixer_) return;
  std::vector<ClipPtr> released;  // freed after the lock
  {
    std::lock_guard lock(mixer_->mutex_);
    for (std::size_t i = 0; i < mixer_->voices_.size(); ++i) {
      Mixer::Voice& v = mixer_->voices_[i];
      // One-shots go too: a leftover one would follow whichever source takes this slot next.
      if (int(i) == slot_ || (v.kind == Mixer::Kind::OneShot && v.parent == slot_)) {
        released.push_back(std::move(v.clip));
        v = Mixer::Voice{};
      }
    }
  }
  mixer_ = nullptr;
  slot_ = -1;
}

Source::Source(Source&& other) noexcept { *this = std::move(other); }

Source& Source::operator=(Source&& other) noexcept {
  if (this == &other) return *this;
  Detach();
  mixer_ = std::exchange(other.mixer_, nullptr);
  slot_ = std::exchange(other.slot_, -1);
  clip_ = std::move(other.clip_);
  volume_ = other.volume_;
  muted_ = other.muted_;
  loop_ = other.loop_;
  // The voice's owner still points at the moved-from object and must follow the handle.
  if (mixer_) {
    std::lock_guard lock(mixer_->mutex_);
    VoiceLocked().owner = this;
  }
  return *this;
}

Mixer::Voice& Source::VoiceLocked() const { return mixer_->voices_[std::size_t(slot_)]; }

// Every control below: nothing once the mixer is gone; otherwise the voice under the lock.
#define WITH_VOICE(v, ...)              \
  if (!mixer_) return __VA_ARGS__;      \
  std::lock_guard lock(mixer_->mutex_); \
  Mixer::Voice& v = VoiceLocked()

void Source::SetClip(ClipPtr clip) {
  ClipPtr released;  // freed after the lock
  clip_ = clip;
  WITH_VOICE(v);
  released = std::exchange(v.clip, std::move(clip));
  v.playing = false;
  v.frame = 0;
  v.fraction = 0;
}

void Source::Play() {
  WITH_VOICE(v);
  mixer_->StartLocked(v);
}

void Source::Pause() {
  WITH_VOICE(v);
  v.playing = false;
}

void Source::Stop() {
  WITH_VOICE(v);
  v.playing = false;
  v.frame = 0;
  v.fraction = 0;
  // One-shots are only marked as not playing; their clips stay in the slots for the mixer to
  // release later.
  for (Mixer::Voice& o : mixer_->voices_) {
    if (o.kind == Mixer::Kind::OneShot && o.parent == slot_) o.playing = false;
  }
}

void Source::Seek(double seconds) {
  if (!clip_ || !std::isfinite(seconds)) return SeekFrames(0);
  double clamped = std::clamp(seconds, 0.0, clip_->LengthSeconds());
  // For example, 1.5 s of a 44100 Hz clip is frame 66150.
  SeekFrames(std::llround(clamped * clip_->SampleRate()));
}

void Source::SeekFrames(std::int64_t frame) {
  WITH_VOICE(v);
  // The end itself is allowed, one past the last frame.
  v.frame = v.clip ? std::clamp<std::int64_t>(frame, 0, v.clip->FrameCount()) : 0;
  v.fraction = 0;
}

void Source::PlayOneShot(ClipPtr clip, float volume) {
  if (!clip || clip->FrameCount() == 0 || !mixer_) return;
  ClipPtr released;  // freed after the lock
  std::lock_guard lock(mixer_->mutex_);
  int slot = mixer_->AllocateLocked(Mixer::Kind::OneShot, released);
  Mixer::Voice& v = mixer_->voices_[std::size_t(slot)];
  v.clip = std::move(clip);
  v.volume = ClampVolume(volume);
  v.parent = slot_;
  v.playing = true;
}

void Source::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
  WITH_VOICE(v);
  v.volume = volume_;
}

void Source::SetMute(bool mute) {
  muted_ = mute;
  WITH_VOICE(v);
  v.muted = mute;
}

void Source::SetLoop(bool loop) {
  loop_ = loop;
  WITH_VOICE(v);
  v.loop = loop;
}

bool Source::IsPlaying() const {
  WITH_VOICE(v, false);
  return v.playing;
}

std::int64_t Source::PositionFrames() const {
  WITH_VOICE(v, 0);
  return v.frame;
}

double Source::PositionSeconds() const {
  WITH_VOICE(v, 0.0);
  if (!v.clip) return 0.0;
  // The fraction counts in units of one output frame: at 48000 Hz output, frame 100 with fraction
  // 24000 is 100.5 clip frames.
  return (double(v.frame) + double(v.fraction) / mixer_->outputRate_) / v.clip->SampleRate();
}

double Source::HeardPositionSeconds() const {
  if (!mixer_) return 0.0;
  return PositionSeconds() - mixer_->LatencySeconds();
}

double Source::HeardPositionSecondsAt(double t) const {
  WITH_VOICE(v, 0.0);
  if (!v.clip) return 0.0;
  // Repeats the sum from PositionSeconds, which would lock the non-recursive mutex again. Holding
  // one lock throughout also keeps Render from moving the voice between this read and the
  // interpolation.
  double pos = (double(v.frame) + double(v.fraction) / mixer_->outputRate_) / v.clip->SampleRate();
  if (v.playing) pos += mixer_->InterpolationLocked(t);
  return pos - mixer_->latencySeconds_;
}

#undef WITH_VOICE

}  // namespace engine::audio
