#include "game/framework/AudioState.h"

#include "engine/scene/Node.h"
#include "engine/sound/AudioSource.h"
#include "game/framework/Audio.h"

namespace Vask {
namespace {

// The source when it is still a component of `node` (it may have been removed on its own).
engine::sound::AudioSource* Live(engine::Node& node, engine::sound::AudioSource* source) {
  if (!source) return nullptr;
  for (const auto& c : node.Components())
    if (c.get() == source) return source;
  return nullptr;
}

}  // namespace

void AudioState::OnEnable() {
  if (!_src) _src = node().GetComponent<engine::sound::AudioSource>();
  Audio::onSoundStateChanged.Listen(this, &AudioState::OnSoundStateChanged, engine::Until::Disabled);
  // A source enabled while the sound is off is silent from its first sample, not from the next change.
  OnSoundStateChanged(Audio::Data::instance().enableSound);
}

void AudioState::OnSoundStateChanged(bool enabled) {
  if (auto* s = Live(node(), _src)) s->SetMute(!enabled);
}

void MusicState::OnEnable() {
  if (!src) src = node().GetComponent<engine::sound::AudioSource>();
  Audio::onMusicStateChanged.Listen(this, &MusicState::OnMusicStateChanged, engine::Until::Disabled);
  OnMusicStateChanged(Audio::Data::instance().enableMusic);
}

void MusicState::Start() {
  if (!src) src = node().GetComponent<engine::sound::AudioSource>();
  Audio::instance().LoadMusicState();
}

void MusicState::OnMusicStateChanged(bool enabled) {
  if (auto* s = Live(node(), src)) s->SetMute(!enabled);
}

}  // namespace Vask
