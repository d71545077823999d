/*
 * Plays clips through voices that are made late: the settings live in the AudioSource, and Voice()
 * builds the mixer source from them on first need. From then on the setters for clip, volume, mute
 * and loop write the field and forward it to the voice. Voiced() lists the sources holding a
 * voice, which is how a change of group volume reaches them.
 */
#include "engine/sound/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace engine::sound {
namespace {
std::unique_ptr<audio::AudioSystem>& Holder() {
  static std::unique_ptr<audio::AudioSystem> system;
  return system;
}
std::map<std::string, float>& OutputVolumes() {
  static std::map<std::string, float> volumes;
  return volumes;
}
// Sources with a voice, so a group's volume reaches them at once (frame thread only).
std::vector<AudioSource*>& Voiced() {
  static std::vector<AudioSource*> sources;
  return sources;
}
std::function<void(AudioSource&)>& AwakeHook() {
  static std::function<void(AudioSource&)> hook;
  return hook;
}
}  // namespace

void SetOutputVolume(const std::string& output, float volume) {
  // Clamping a NaN would return NaN, so a non-finite volume becomes 1 first; 3 also ends as 1, and
  // -0.5 as 0.
  OutputVolumes()[output] = std::clamp(std::isfinite(volume) ? volume : 1.f, 0.f, 1.f);
  // Setting a source's own volume again leaves it unchanged but makes ApplyVolume multiply by the
  // new group value.
  for (AudioSource* s : Voiced()) s->SetVolume(s->Volume());
}

float OutputVolume(const std::string& output) {
  auto it = OutputVolumes().find(output);
  return it == OutputVolumes().end() ? 1.f : it->second;
}

void SetSourceAwakeHook(std::function<void(AudioSource&)> hook) { AwakeHook() = std::move(hook); }

audio::AudioSystem& System() {
  if (!Holder()) Holder() = std::make_unique<audio::AudioSystem>(audio::AudioConfig{true});
  return *Holder();
}

// Voices already made are not rebuilt here; after a null system, the next System() call makes the
// default one.
void SetAudioSystem(std::unique_ptr<audio::AudioSystem> system) { Holder() = std::move(system); }

// source_ stays empty, so the clone shares no voice and is not in Voiced().
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable(o),
      playOnAwake(o.playOnAwake),
      output(o.output),
      clip_(o.clip_),
      volume_(o.volume_),
      mute_(o.mute_),
      loop_(o.loop_) {}

// A pointer left in Voiced() would dangle at the next SetOutputVolume.
AudioSource::~AudioSource() { std::erase(Voiced(), this); }

void AudioSource::ApplyVolume() {
  if (source_) source_->SetVolume(volume_ * OutputVolume(output));
}

audio::Source& AudioSource::Voice() {
  if (!source_) {
    source_.emplace(System().GetMixer());
    Voiced().push_back(this);
    source_->SetClip(clip_);
    ApplyVolume();
    source_->SetMute(mute_);
    source_->SetLoop(loop_);
  }
  return *source_;
}

void AudioSource::SetClip(audio::ClipPtr clip) {
  clip_ = std::move(clip);
  if (source_) source_->SetClip(clip_);
}

void AudioSource::Play() {
  if (!clip_) return;
  Voice().Play();
}
void AudioSource::Pause() {
  if (source_) source_->Pause();
}
void AudioSource::UnPause() {
  if (source_ && clip_) source_->Play();
}
void AudioSource::Stop() {
  if (source_) source_->Stop();
}
void AudioSource::PlayOneShot(audio::ClipPtr clip, float volume) {
  // Needs no clip_ of its own, unlike Play.
  if (clip) Voice().PlayOneShot(std::move(clip), volume);
}
bool AudioSource::IsPlaying() const { return source_ && source_->IsPlaying(); }
double AudioSource::Time() const { return source_ ? source_->HeardPositionSeconds() : 0.0; }
double AudioSource::HeardTimeAt(double t) const { return source_ ? source_->HeardPositionSecondsAt(t) : 0.0; }
// Makes the voice if there is none, so a position can be set before Play.
void AudioSource::SetTime(double s) { Voice().Seek(s); }
std::int64_t AudioSource::TimeSamples() const { return source_ ? source_->PositionFrames() : 0; }

void AudioSource::SetVolume(float v) {
  volume_ = v;
  ApplyVolume();
}
void AudioSource::SetMute(bool m) {
  mute_ = m;
  if (source_) source_->SetMute(m);
}
void AudioSource::SetLoop(bool l) {
  loop_ = l;
  if (source_) source_->SetLoop(l);
}

void AudioSource::Awake() {
  if (AwakeHook()) AwakeHook()(*this);
}
void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() {
  source_.reset();
  std::erase(Voiced(), this);
}

}  // namespace engine::sound
