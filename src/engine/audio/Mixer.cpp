/*
 * Keeps a table of voices and sums the playing ones into the output block under one mutex. Render
 * clears the block, lets MixVoiceLocked add each voice at the gain from GainLocked, then applies
 * the master volume and clamps. Sources and one-shots refer to voices by index, so slots are reset
 * and reused but never erased from the table.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/Source.h"
#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

Mixer::Mixer(int sampleRate) : outputRate_(sampleRate) {
  ENG_ASSERT(sampleRate > 0 && "Mixer needs a positive output sample rate");
  voices_.reserve(32);
}

Mixer::~Mixer() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    // Clears the back pointers so that a surviving source takes its no-mixer path instead of
    // locking a destroyed mutex.
    if (v.kind == Kind::Source && v.owner) {
      v.owner->mixer_ = nullptr;
      v.owner->slot_ = -1;
    }
  }
}

void Mixer::SetOutputFormat(int sampleRate, double latencySeconds) {
  ENG_ASSERT(sampleRate > 0 && "Mixer::SetOutputFormat needs a positive sample rate");
  std::lock_guard lock(mutex_);
  // Fractions of a frame are counted in output frames; carry them over to the new rate.
  for (Voice& v : voices_) v.fraction = v.fraction * sampleRate / outputRate_;
  // Assigned after the loop, which still divides by the old rate: half a frame, 24000 at 48000 Hz,
  // becomes 22050 at 44100 Hz.
  outputRate_ = sampleRate;
  latencySeconds_ = std::max(0.0, latencySeconds);
}

int Mixer::SampleRate() const {
  std::lock_guard lock(mutex_);
  return outputRate_;
}

double Mixer::LatencySeconds() const {
  std::lock_guard lock(mutex_);
  return latencySeconds_;
}

std::int64_t Mixer::MixedFrames() const {
  std::lock_guard lock(mutex_);
  return mixedFrames_;
}

void Mixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  std::fill_n(out, std::size_t(frames) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.playing) MixVoiceLocked(v, out, frames, GainLocked(v));
  }
  float master = masterMute_ ? 0.0f : masterVolume_;
  // Clamping comes after the master volume, so voices that sum to 1.6 pass undistorted as 0.8 when
  // the master is 0.5.
  for (std::size_t i = 0; i < std::size_t(frames) * 2; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
  mixedFrames_ += frames;
}

// A one-shot at 0.5 on a source at 0.8 plays at 0.4. The parent is read anew for each block, so a
// volume or mute change also reaches one-shots already playing.
float Mixer::GainLocked(const Voice& v) const {
  float gain = v.muted ? 0.0f : v.volume;
  if (v.parent >= 0) {
    const Voice& p = voices_[std::size_t(v.parent)];
    gain *= p.muted ? 0.0f : p.volume;
  }
  return gain;
}

void Mixer::MixVoiceLocked(Voice& v, float* out, int frames, float gain) {
  const std::int64_t count = v.clip->FrameCount();
  const std::int64_t clipRate = v.clip->SampleRate();
  const std::int16_t* s = v.clip->Samples().data();
  // Returns false when a clip that does not loop has ended.
  auto wrap = [&] {
    if (v.frame < count) return true;
    if (v.loop) {
      // Modulo rather than 0, because a step can overshoot the end: frame 2500 of a 1000-frame
      // loop continues at 500. The count is not zero here, since empty clips are refused when a
      // voice starts.
      v.frame %= count;
      return true;
    }
    v.playing = false;
    // Parking at the end lets StartLocked recognise a finished clip and rewind it.
    v.frame = count;
    v.fraction = 0;
    return false;
  };

  if (gain == 0.0f) {
    // Silent voices still move on: the same integer steps as below, in one go.
    std::int64_t total = v.fraction + std::int64_t(frames) * clipRate;
    // A 24000 Hz clip on a 48000 Hz output, over 512 frames from fraction 0, gives a total of
    // 12288000: 256 clip frames and no remainder.
    v.frame += total / outputRate_;
    v.fraction = total % outputRate_;
    wrap();
    return;
  }

  // Samples are 16-bit; one factor takes them to full scale 1.0 and applies the gain.
  const float scaled = gain / Clip::kFullScale;
  // At equal rates and on a whole frame, samples map one to one. The loop splits the block at the
  // clip's end: with 300 frames left in a long enough loop, a 512-frame block takes 300, wraps,
  // then takes 212.
  if (clipRate == outputRate_ && v.fraction == 0) {
    int done = 0;
    while (done < frames && wrap()) {
      std::int64_t n = std::min<std::int64_t>(frames - done, count - v.frame);
      const std::int16_t* src = s + v.frame * 2;
      float* dst = out + std::size_t(done) * 2;
      for (std::int64_t i = 0; i < n * 2; ++i) dst[i] += scaled * float(src[i]);
      v.frame += n;
      done += int(n);
    }
    // A clip that ends exactly with the block is stopped or wrapped now; otherwise it would count
    // as playing until the next Render.
    wrap();
    return;
  }

  // Linear interpolation; the position advances by clipRate / outputRate_ clip frames per output
  // frame, kept as a whole part and a remainder so that no rounding accumulates.
  const std::int64_t whole = clipRate / outputRate_, rest = clipRate % outputRate_;
  // For 44100 Hz into 48000 Hz, whole is 0 and rest is 44100, so the fraction grows by 44100 per
  // output frame and each carry at 48000 moves one clip frame on.
  const double perFraction = 1.0 / outputRate_;
  for (int i = 0; i < frames; ++i) {
    if (!wrap()) break;
    std::int64_t a = v.frame;
    // The last frame blends towards frame 0 in a loop and otherwise towards itself, so nothing
    // past the end is read.
    std::int64_t b = a + 1 < count ? a + 1 : (v.loop ? 0 : a);
    float t = float(double(v.fraction) * perFraction);
    const float l = s[2 * a], r = s[2 * a + 1], nextL = s[2 * b], nextR = s[2 * b + 1];
    out[2 * i] += scaled * (l + (nextL - l) * t);
    out[2 * i + 1] += scaled * (r + (nextR - r) * t);
    v.frame += whole;
    v.fraction += rest;
    // One subtraction is enough: fraction and rest are both below the output rate, so their sum is
    // below twice that.
    if (v.fraction >= outputRate_) {
      v.fraction -= outputRate_;
      ++v.frame;
    }
  }
  wrap();
}

int Mixer::AllocateLocked(Kind kind, ClipPtr& released) {
  std::size_t slot = 0;
  while (slot < voices_.size() && voices_[slot].kind != Kind::Free &&
         !(voices_[slot].kind == Kind::OneShot && !voices_[slot].playing))
    ++slot;
  // Growing the table can move the voices, so a Voice reference taken before this call must not be
  // used after it.
  if (slot == voices_.size()) voices_.emplace_back();
  // Moved out before the reset, which could otherwise drop the last reference to the clip while
  // the lock is held.
  released = std::move(voices_[slot].clip);
  voices_[slot] = Voice{};
  voices_[slot].kind = kind;
  return int(slot);
}

void Mixer::StartLocked(Voice& v) {
  // Refusing empty clips also protects the modulo in MixVoiceLocked from a zero count.
  if (!v.clip || v.clip->FrameCount() == 0) return;
  if (v.frame >= v.clip->FrameCount()) {
    v.frame = 0;
    v.fraction = 0;
  }
  v.playing = true;
}

void Mixer::PlayTogether(std::initializer_list<Source*> sources) {
  // Held across the whole loop, so Render cannot run between two starts.
  std::lock_guard lock(mutex_);
  for (Source* s : sources) {
    ENG_ASSERT(s && s->mixer_ == this && "PlayTogether takes sources created on this mixer");
    StartLocked(voices_[std::size_t(s->slot_)]);
  }
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  // std::clamp would let NaN through and spoil the whole mix; any non-finite volume becomes
  // silence.
  masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float Mixer::MasterVolume() const {
  std::lock_guard lock(mutex_);
  return masterVolume_;
}

void Mixer::SetMasterMute(bool mute) {
  std::lock_guard lock(mutex_);
  masterMute_ = mute;
}

bool Mixer::IsMasterMuted() const {
  std::lock_guard lock(mutex_);
  return masterMute_;
}

void Mixer::ReleaseFinished() {
  std::vector<ClipPtr> released;  // freed after the lock: a song clip takes a while to unmap
  {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
      if (v.kind == Kind::OneShot && !v.playing) {
        released.push_back(std::move(v.clip));
        v = Voice{};
      }
    }
  }
}

int Mixer::PlayingVoices() const {
  std::lock_guard lock(mutex_);
  return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

}  // namespace engine::audio
