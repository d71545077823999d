/*
 * Runs the game's two shared audio channels, effects and music, and the player's on/off choice for
 * each. Apply reads the channel settings and the key-to-clip catalogue, which Play later searches;
 * Initialize then installs a hook on audio sources and builds the channels in the persistent
 * scene. The choices live in Data: a change is stored and saved there first, then pushed to the
 * channel's mute flag and dispatched to listeners. The hook gives a source a switch component of
 * the music or the sound kind, chosen by its output.
 */
#include "game/framework/Audio.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/AudioSource.h"
#include "game/framework/AudioState.h"

#include <nlohmann/json.hpp>

namespace Vask {
namespace {

// The prefix selects the channel, so "sound." reads "sound.volume" and so on. Each lookup passes
// the field's current value as the fallback, so an absent key leaves the AudioSetting default.
AudioSetting ReadSetting(const Settings& s, const std::string& prefix) {
  AudioSetting a;
  auto b = [&](const char* name, bool v) { return s.GetBool(prefix + name, v); };
  auto f = [&](const char* name, float v) { return static_cast<float>(s.GetNumber(prefix + name, v)); };
  a.audioClip = s.GetString(prefix + "audioClip", a.audioClip);
  a.output = s.GetString(prefix + "output", a.output);
  a.mute = b("mute", a.mute);
  a.bypassEffects = b("bypassEffects", a.bypassEffects);
  a.bypassListenerEffects = b("bypassListenerEffects", a.bypassListenerEffects);
  a.bypassReverbZones = b("bypassReverbZones", a.bypassReverbZones);
  a.playOnAwake = b("playOnAwake", a.playOnAwake);
  a.loop = b("loop", a.loop);
  a.priority = static_cast<int>(s.GetNumber(prefix + "priority", a.priority));
  a.volume = f("volume", a.volume);
  a.pitch = f("pitch", a.pitch);
  a.stereoPan = f("stereoPan", a.stereoPan);
  a.spatialBlend = f("spatialBlend", a.spatialBlend);
  a.preverbZoneMix = f("preverbZoneMix", a.preverbZoneMix);
  return a;
}

// Forgets a channel when its object goes (the persistent scene ends with the run).
class ChannelLink : public engine::Component {
 public:
  ChannelLink(engine::sound::AudioSource** slot, engine::sound::AudioSource* source) : slot_(slot), source_(source) {}
  void OnDestroy() override {
    // The slot is cleared only while it still points at this source, so an old channel going away
    // cannot wipe out its replacement.
    if (*slot_ == source_) *slot_ = nullptr;
  }

 private:
  engine::sound::AudioSource** slot_;
  engine::sound::AudioSource* source_;
};

// A persistent object with one source configured from `setting`, kept in `slot`.
void MakeChannel(const char* name, const AudioSetting& setting, engine::sound::AudioSource** slot) {
  auto node = engine::Node::Create(name);
  auto* source = node->AddComponent<engine::sound::AudioSource>();
  source->output = setting.output;
  if (!setting.audioClip.empty()) source->SetClip(engine::assets::Resources::Instance().LoadClip(setting.audioClip));
  source->SetMute(setting.mute);
  source->playOnAwake = setting.playOnAwake;
  source->SetLoop(setting.loop);
  source->SetVolume(setting.volume);
  node->AddComponent<ChannelLink>(slot, source);
  *slot = source;
  // The node joins the persistent scene last, when its source is configured and the slot is
  // filled; ownership moves to the scene, and the slot only borrows the pointer.
  engine::SceneManager::Instance().Persistent().AddRoot(std::move(node));
}

}  // namespace

std::string Audio::Data::ToJson() const {
  return nlohmann::json{{"enableMusic", enableMusic}, {"enableSound", enableSound}}.dump();
}

bool Audio::Data::FromJson(std::string_view json, std::string& error) {
  try {
    const nlohmann::json j = nlohmann::json::parse(json.begin(), json.end());
    if (!j.is_object()) {
      error = "the text is not a JSON object";
      return false;
    }
    // An absent key keeps the current value; a value of the wrong type throws and ends in the
    // catch below, which reports it through `error`.
    enableMusic = j.value("enableMusic", enableMusic);
    enableSound = j.value("enableSound", enableSound);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

void Audio::Apply(const Settings& s) {
  soundSetting = ReadSetting(s, "sound.");
  musicSetting = ReadSetting(s, "music.");
  // AttachSwitch tells music from effects by the output alone, so a music channel without one must
  // get the music output here.
  if (musicSetting.output.empty()) musicSetting.output = kMusicOutput;
  // The catalogue is an object of key -> clip path (a nested value, read from the file itself).
  std::string text;
  if (!engine::paths::ReadFile(Settings::Folder() / "Audio.json", text)) return;
  // With exceptions turned off, malformed text yields a discarded value, which the next line
  // tests.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("audioList")) return;
  const nlohmann::json& list = doc["audioList"];
  if (!list.is_object()) {
    engine::log::Error("settings Audio: \"audioList\" should be an object of key and clip path");
    return;
  }
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (!it.value().is_string()) {
      engine::log::Error("settings Audio: the clip of \"{}\" should be a path", it.key());
      continue;
    }
    auto clip = engine::assets::Resources::Instance().LoadClip(it.value().get<std::string>());
    if (!clip)
      engine::log::Error("settings Audio: clip {} of \"{}\" cannot be loaded", it.value().get<std::string>(), it.key());
    audioList.push_back({it.key(), std::move(clip)});
  }
}

void Audio::Initialize() {
  ScriptableSingleton::Initialize();
  // The hook goes in before the channels are made, so that their own sources can receive a switch
  // too.
  engine::sound::SetSourceAwakeHook(&Audio::AttachSwitch);
  MakeChannels();
}

void Audio::MakeChannels() {
  // A filled slot is left alone, so a repeated call rebuilds only a channel whose slot ChannelLink
  // has emptied.
  if (!soundEffect) MakeChannel("SOUND EFFECT", soundSetting, &soundEffect);
  if (!backgroundMusic) MakeChannel("BACKGROUND MUSIC", musicSetting, &backgroundMusic);
}

void Audio::Play(AudioList key, float volume) {
  const std::string_view name = AudioListName(key);
  if (name.empty() || !soundEffect) return;
  // The scan stops at the first entry with this key, so a later duplicate is never played; an
  // unknown key is silent.
  for (const AudioInfo& info : instance().audioList) {
    if (info.key != name) continue;
    soundEffect->PlayOneShot(info.clip, volume);
    return;
  }
}

void Audio::LoadSoundState() {
  const bool on = Data::instance().enableSound;
  if (soundEffect) soundEffect->SetMute(!on);
  // Listeners are told even when there is no channel to mute.
  onSoundStateChanged.Dispatch(on);
}

void Audio::LoadMusicState() {
  const bool on = Data::instance().enableMusic;
  if (backgroundMusic) backgroundMusic->SetMute(!on);
  onMusicStateChanged.Dispatch(on);
}

void Audio::ChangeSound(bool enabled) {
  // Data must change before LoadSoundState, which reads the flag back from it instead of taking a
  // parameter.
  Data::instance().enableSound = enabled;
  Data::Save();  // a phone may kill the game without a quit: keep the choice now
  LoadSoundState();
}

void Audio::ChangeMusic(bool enabled) {
  Data::instance().enableMusic = enabled;
  Data::Save();
  LoadMusicState();
}

void Audio::ToggleSound() { ChangeSound(!Data::instance().enableSound); }

void Audio::ToggleMusic() { ChangeMusic(!Data::instance().enableMusic); }

void Audio::AttachSwitch(engine::sound::AudioSource& source) {
  engine::Node& node = source.node();
  for (const auto& c : node.Components()) {
    // The switch's source is compared as well as its type, so a node carrying several sources gets
    // one switch for each, and a repeated call for the same source adds nothing.
    if (auto* a = dynamic_cast<AudioState*>(c.get()); a && a->_src == &source) return;
    if (auto* m = dynamic_cast<MusicState*>(c.get()); m && m->src == &source) return;
  }
  if (source.output == kMusicOutput) node.AddComponent<MusicState>(&source);
  else node.AddComponent<AudioState>(&source);
}

}  // namespace Vask
