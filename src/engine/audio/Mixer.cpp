/*
 * Sums the playing voices into interleaved stereo and keeps their positions, their gains and the
 * count of mixed frames under one mutex. Render sends a playing voice down one of two paths:
 * MixVoiceLocked mixes it alone, MixSharedLocked resamples voices with the same clip and fraction
 * as one. Both advance by the same integer steps, so a voice may change path between periods.
 * Master gain, clamping and the heard clock follow once the voices are summed.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/Source.h"
#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {
// Longest period mixed in groups, and the highest clip rate over output rate they allow; longer
// periods or faster clips mix voice by voice (Render allocates nothing).
constexpr std::int64_t kGroupFrames = 4096 * 2 + 2;
}  // namespace

Mixer::Mixer(int sampleRate) : outputRate_(sampleRate) {
  ENG_ASSERT(sampleRate > 0 && "Mixer needs a positive output sample rate");
  voices_.reserve(32);
  shared_.reserve(32);
  groupSum_.resize(std::size_t(kGroupFrames) * 2);
}

// Sources may still hold slots here; clearing their back pointers leaves none pointing at a mixer
// that is gone.
Mixer::~Mixer() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.kind == Kind::Source && v.owner) {
      v.owner->mixer_ = nullptr;
      v.owner->slot_ = -1;
    }
  }
}

// The fractions are rescaled while outputRate_ still holds the old rate: half a frame is 24000 at
// 48000 Hz and becomes 22050 at 44100 Hz. Rounding down keeps each one below the new rate.
void Mixer::SetOutputFormat(int sampleRate, double latencySeconds) {
  ENG_ASSERT(sampleRate > 0 && "Mixer::SetOutputFormat needs a positive sample rate");
  std::lock_guard lock(mutex_);
  // Fractions of a frame are counted in output frames; carry them over to the new rate.
  for (Voice& v : voices_) v.fraction = v.fraction * sampleRate / outputRate_;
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

// Call this after SetOutputFormat, which does not pass a new rate on to heard_, and before
// callbacks start, since Render reads callbackClock_ ahead of taking the lock.
void Mixer::EnableHeardClock(std::function<double()> clock, int periodFrames) {
  std::lock_guard lock(mutex_);
  callbackClock_ = std::move(clock);
  heard_.Reset(outputRate_, periodFrames);
}

std::optional<double> Mixer::MixedFramesAt(double t) const {
  std::lock_guard lock(mutex_);
  if (!callbackClock_) return std::nullopt;
  return heard_.FramesAt(t);
}

double Mixer::MeasuredRate() const {
  std::lock_guard lock(mutex_);
  return callbackClock_ && heard_.Started() ? heard_.Rate() : outputRate_;
}

// Seconds from the mixed frame count to the heard clock's position at t, negative when that
// position is behind. With 48000 frames mixed at 48000 Hz and a position of 47760, the answer is
// -0.005. Without a clock or a first callback it is 0.
double Mixer::InterpolationLocked(double t) const {
  if (!callbackClock_) return 0.0;
  const std::optional<double> f = heard_.FramesAt(t);
  return f ? (*f - double(mixedFrames_)) / outputRate_ : 0.0;
}

void Mixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  // The moment of the callback, before the mix takes its share of the period.
  const double calledAt = callbackClock_ ? callbackClock_() : 0.0;
  std::fill_n(out, std::size_t(frames) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  shared_.clear();
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!v.playing) continue;
    const float gain = GainLocked(v);
    // Resampled, audible and away from the clip's end this period: mixed with its group below.
    if (gain != 0.0f && v.clip->SampleRate() != outputRate_ && SpanLocked(v, frames) > 0 &&
        shared_.size() < shared_.capacity())
      shared_.push_back(int(i));
    else MixVoiceLocked(v, out, frames, gain);
  }
  MixSharedLocked(out, frames);
  // Clamping waits until the master gain is applied: two voices at 0.8 sum to 1.6, which a master
  // volume of 0.5 brings back to 0.8 unclipped.
  float master = masterMute_ ? 0.0f : masterVolume_;
  for (std::size_t i = 0; i < std::size_t(frames) * 2; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
  mixedFrames_ += frames;
  if (callbackClock_) heard_.OnCallback(calledAt, mixedFrames_);
}

// Only one level of parent counts; a parent's own parent is not consulted.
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
      // A step may pass the end more than once, hence the modulo: frame 250 of a 100-frame loop
      // becomes 50.
      v.frame %= count;
      return true;
    }
    v.playing = false;
    // Resting at `count` is how StartLocked knows to begin again from the top.
    v.frame = count;
    v.fraction = 0;
    return false;
  };

  if (gain == 0.0f) {
    // Silent voices still move on: the same integer steps as below, in one go.
    std::int64_t total = v.fraction + std::int64_t(frames) * clipRate;
    // For 512 output frames at 48000 Hz from a 44100 Hz clip, total is 22579200: 470 whole frames
    // and a remainder of 19200, or 0.4 of a frame.
    v.frame += total / outputRate_;
    v.fraction = total % outputRate_;
    wrap();
    return;
  }

  // Samples are 16-bit; one factor takes them to full scale 1.0 and applies the gain.
  const float scaled = gain / Clip::kFullScale;
  // Equal rates can still carry a fraction over from a format change; such a voice has to
  // interpolate.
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
    // Catches a clip that ends exactly with the period, so it stops now and not one period later.
    wrap();
    return;
  }

  // Linear interpolation; the position advances by clipRate / outputRate_ clip frames per output
  // frame, kept as a whole part and a remainder so that no rounding accumulates.
  const std::int64_t whole = clipRate / outputRate_, rest = clipRate % outputRate_;
  const double perFraction = 1.0 / outputRate_;
  for (int i = 0; i < frames; ++i) {
    if (!wrap()) break;
    std::int64_t a = v.frame;
    std::int64_t b = a + 1 < count ? a + 1 : (v.loop ? 0 : a);
    float t = float(double(v.fraction) * perFraction);
    const float l = s[2 * a], r = s[2 * a + 1], nextL = s[2 * b], nextR = s[2 * b + 1];
    out[2 * i] += scaled * (l + (nextL - l) * t);
    out[2 * i + 1] += scaled * (r + (nextR - r) * t);
    v.frame += whole;
    v.fraction += rest;
    // Both terms were below outputRate_, so subtracting once is enough.
    if (v.fraction >= outputRate_) {
      v.fraction -= outputRate_;
      ++v.frame;
    }
  }
  wrap();
}

// Counts the clip frames a group has to read, or answers 0 when the voice must be mixed alone. A
// 96000 Hz clip over 512 frames at 48000 Hz last reads from offset 1022 and its neighbour, so 1024
// frames are read. It ends at offset 1024, so 1025 must remain: the group path has no wrap.
std::int64_t Mixer::SpanLocked(const Voice& v, int frames) const {
  const std::int64_t clipRate = v.clip->SampleRate();
  const std::int64_t last = (v.fraction + std::int64_t(frames - 1) * clipRate) / outputRate_;
  const std::int64_t end = (v.fraction + std::int64_t(frames) * clipRate) / outputRate_;
  const std::int64_t span = std::max(last + 2, end + 1);
  if (span > kGroupFrames || v.frame + span > v.clip->FrameCount()) return 0;
  return last + 2;
}

void Mixer::MixSharedLocked(float* out, int frames) {
  if (shared_.empty()) return;
  // Pointer order means nothing in itself; it only puts voices that can share one interpolation
  // side by side. Their positions in the clip may differ. Because the interpolation is linear,
  // resampling the gain-weighted sum equals summing the resampled voices, apart from float
  // rounding.
  std::sort(shared_.begin(), shared_.end(), [this](int a, int b) {
    const Voice& x = voices_[std::size_t(a)];
    const Voice& y = voices_[std::size_t(b)];
    if (x.clip.get() != y.clip.get()) return x.clip.get() < y.clip.get();
    return x.fraction < y.fraction;
  });
  float* sum = groupSum_.data();
  for (std::size_t first = 0; first < shared_.size();) {
    const Voice& lead = voices_[std::size_t(shared_[first])];
    std::size_t end = first + 1;
    while (end < shared_.size()) {
      const Voice& v = voices_[std::size_t(shared_[end])];
      if (v.clip.get() != lead.clip.get() || v.fraction != lead.fraction) break;
      ++end;
    }
    const std::int64_t clipRate = lead.clip->SampleRate();
    // Copied because the loop below advances the lead voice too, while the group still needs its
    // starting fraction.
    const std::int64_t fraction = lead.fraction;
    const std::int64_t span = SpanLocked(lead, frames);
    const std::size_t n = std::size_t(span) * 2;
    std::fill_n(sum, n, 0.0f);
    for (std::size_t k = first; k < end; ++k) {
      Voice& v = voices_[std::size_t(shared_[k])];
      const float scaled = GainLocked(v) / Clip::kFullScale;
      const std::int16_t* src = v.clip->Samples().data() + v.frame * 2;
      for (std::size_t j = 0; j < n; ++j) sum[j] += scaled * float(src[j]);
      const std::int64_t total = fraction + std::int64_t(frames) * clipRate;
      v.frame += total / outputRate_;
      v.fraction = total % outputRate_;
    }
    // The same interpolation and integer stepping as a single voice's, once for the group.
    const std::int64_t whole = clipRate / outputRate_, rest = clipRate % outputRate_;
    const double perFraction = 1.0 / outputRate_;
    std::int64_t a = 0, f = fraction;
    for (int i = 0; i < frames; ++i) {
      const float t = float(double(f) * perFraction);
      const float l = sum[2 * a], r = sum[2 * a + 1], nextL = sum[2 * a + 2], nextR = sum[2 * a + 3];
      out[2 * i] += l + (nextL - l) * t;
      out[2 * i + 1] += r + (nextR - r) * t;
      a += whole;
      f += rest;
      if (f >= outputRate_) {
        f -= outputRate_;
        ++a;
      }
    }
    first = end;
  }
}

// Takes the first free slot or finished one-shot, and grows the list only when there is none; a
// stopped Source keeps its slot. The old clip goes out through `released`, so the caller can drop
// it after unlocking.
int Mixer::AllocateLocked(Kind kind, ClipPtr& released) {
  std::size_t slot = 0;
  while (slot < voices_.size() && voices_[slot].kind != Kind::Free &&
         !(voices_[slot].kind == Kind::OneShot && !voices_[slot].playing))
    ++slot;
  if (slot == voices_.size()) {
    voices_.emplace_back();
    // Grows here so that Render never has to.
    if (shared_.capacity() < voices_.capacity()) shared_.reserve(voices_.capacity());
  }
  released = std::move(voices_[slot].clip);
  voices_[slot] = Voice{};
  voices_[slot].kind = kind;
  return int(slot);
}

void Mixer::StartLocked(Voice& v) {
  // An empty clip must not start: wrap would divide by its zero length when looping.
  if (!v.clip || v.clip->FrameCount() == 0) return;
  if (v.frame >= v.clip->FrameCount()) {
    v.frame = 0;
    v.fraction = 0;
  }
  v.playing = true;
}

void Mixer::PlayTogether(std::initializer_list<Source*> sources) {
  // Held across all the starts, so no period can be mixed with only some of them playing.
  std::lock_guard lock(mutex_);
  for (Source* s : sources) {
    ENG_ASSERT(s && s->mixer_ == this && "PlayTogether takes sources created on this mixer");
    StartLocked(voices_[std::size_t(s->slot_)]);
  }
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  // std::clamp would let NaN through, so non-finite volumes become silence.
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
  // Muted voices count too, since they keep moving.
  return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

}  // namespace engine::audio
