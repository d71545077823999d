#include "game/content/SongLoader.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/flow/Background.h"
#include "engine/scene/Services.h"
#include "engine/services/DeviceInfo.h"
#include "game/content/LoadSteps.h"
#include "game/core/GameConfig.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}
// The clip's name alone decides its slot: "demise bg" goes to inst, "demise" to voice.
bool IsBackground(const engine::audio::Clip& clip) { return clip.Name().find(" bg") != std::string::npos; }

}  // namespace

void SongLoader::Awake() {
  SingletonComponent::Awake();
  version = engine::services::Device().version;
}

void SongLoader::OnDestroy() {
  SingletonComponent::OnDestroy();
  tasks_.clear();  // the scheduler stops them with their owner
}

// Compares by clip name. For song "demise" with "demise bg" and "coward" held, the background is
// not needed but the vocal is. A file name that is neither of the song's two tracks gives false.
bool SongLoader::TheFileNeedToDownLoad(const std::string& _songName, const std::string& _fileName) const {
  const TestData& data = GameConfig::CurrentTestData;
  if (_fileName == _songName + " bg" && !Contains(GameConfig::listSongNoBG, _songName) &&
      (!data.instClip || data.instClip->Name() != _songName + " bg"))
    return true;
  return _fileName == _songName && (!data.voiceClip || data.voiceClip->Name() != _songName);
}

std::vector<std::string> SongLoader::GetListFileDownFromServer(const std::string& _songName) const {
  std::vector<std::string> keys;
  for (const std::string& file : {_songName + " bg", _songName})
    if (TheFileNeedToDownLoad(_songName, file) && !Contains(listSongOnLocal, file))
      keys.push_back(serverDataUrl + file + ".mp3");
  return keys;
}

std::vector<std::string> SongLoader::GetListFileOnLocal(const std::string& _songName) const {
  std::vector<std::string> names;
  for (const std::string& file : {_songName + " bg", _songName})
    if (TheFileNeedToDownLoad(_songName, file) && Contains(listSongOnLocal, file)) names.push_back(file);
  return names;
}

std::string SongLoader::GetSongNameForLog(std::string_view fullName) {
  return RemoveAll(RemoveAll(fullName, serverDataUrl), ".mp3");
}

// Tasks are stopped first, so none can resume and use the handle released below. loading_ holds a
// handle only until the watcher takes it over or the load fails, so clips already published are
// not touched here.
void SongLoader::StopLoad() {
  for (auto handle : tasks_) engine::StopCoroutine(handle);
  tasks_.clear();
  // A replaced remote load never reaches CurrentTestData: nothing of it is kept.
  if (loading_.op) engine::assets::Catalog().Release(loading_.op);
  loading_ = {};
}

void SongLoader::LoadSong(const std::string& _songName, std::function<void(bool)> _loadCallback) {
  StopLoad();
  loadAudioCallback = std::move(_loadCallback);
  const std::vector<std::string> remote = GetListFileDownFromServer(_songName);
  const std::vector<std::string> local = GetListFileOnLocal(_songName);
  inst = nullptr;
  voice = nullptr;
  LoadCount = static_cast<int>(remote.size() + local.size());
  LoadFailCount = 0;
  if (LoadCount == 0) {
    if (auto done = loadAudioCallback) done(true);
    return;
  }
  // The completion replaces both clips anyway: another song's tracks are let go now, before the
  // decode, so two songs are not held at once (a track of this song that is held stays).
  TestData& held = GameConfig::CurrentTestData;
  if (held.voiceClip && held.voiceClip->Name() != _songName) held.voiceClip.reset();
  if (held.instClip && held.instClip->Name() != _songName + " bg") held.instClip.reset();
  if (!remote.empty()) tasks_.push_back(engine::StartCoroutine(*this, RemoteAudioLoad(remote)));
  for (const std::string& name : local) tasks_.push_back(engine::StartCoroutine(*this, LocalTrackLoad(name)));
  tasks_.push_back(engine::StartCoroutine(*this, CompletionWatch()));
}

engine::flow::Task SongLoader::RemoteAudioLoad(std::vector<std::string> keys) {
  auto op = engine::assets::Catalog().LoadAssets(
      keys, [](const engine::assets::AssetHandle&) {}, true);
  loading_ = {op, {}};
  co_await WaitForOperation(op);
  // Every key must give a playable clip; one that does not decode fails the whole load, as a
  // missing one does, so a song never starts with a track silently absent. The files are found
  // here, on the frame thread, and read and decoded on a worker (the catalog stays on this one).
  bool ok = op->Result().size() == keys.size();
  std::vector<engine::assets::ClipSource> sources;
  for (size_t i = 0; ok && i < op->Result().size(); ++i) {
    auto source = op->Result()[i].FindClipSource();
    ok = source.has_value();
    if (ok) sources.push_back(std::move(*source));
  }
  std::vector<engine::audio::ClipPtr> clips;
  if (ok) {
    auto decode = engine::flow::InBackground<std::vector<engine::audio::ClipPtr>>([sources] {
      std::vector<engine::audio::ClipPtr> decoded;
      for (const auto& source : sources) {
        decoded.push_back(engine::assets::DecodeClip(source));
        if (!decoded.back()) break;  // the load fails: the other tracks are not needed
      }
      engine::memory::ReturnFreedMemory();  // the decoders' scratch and the tracks let go
      return decoded;
    });
    clips = co_await std::move(decode);
    ok = clips.size() == sources.size() &&
         std::all_of(clips.begin(), clips.end(), [](const auto& c) { return c != nullptr; });
  }
  if (ok) {
    for (auto& clip : clips) {
      (IsBackground(*clip) ? inst : voice) = clip;
      loading_.clips.push_back(clip);
    }
  } else {
    engine::assets::Catalog().Release(op);
    loading_ = {};
  }
  LoadCount -= static_cast<int>(keys.size());
  if (!ok) ++LoadFailCount;
}

engine::flow::Task SongLoader::LocalTrackLoad(std::string name) {
  co_await engine::flow::EndOfFrame();
  auto& resources = engine::assets::Resources::Instance();
  const std::string path = localDataUrl + name;
  engine::audio::ClipPtr clip;
  if (resources.Exists(path, engine::assets::ResourceKind::Audio)) {
    clip = resources.CachedClip(path);
    if (!clip) {
      // Decoded on a worker; the resources' cache is only touched here, on the frame thread.
      auto decode = engine::flow::InBackground<engine::audio::ClipPtr>(
          [file = resources.FileOf(path, engine::assets::ResourceKind::Audio)] {
            engine::audio::ClipPtr clip = engine::audio::Clip::LoadFile(file);  // logs why it failed
            engine::memory::ReturnFreedMemory();
            return clip;
          });
      engine::audio::ClipPtr decoded = co_await std::move(decode);
      clip = resources.KeepClip(path, std::move(decoded));
    }
  }
  --LoadCount;
  if (!clip) {
    engine::log::Error("No file {}", name);
    co_return;
  }
  (IsBackground(*clip) ? inst : voice) = clip;
}

engine::flow::Task SongLoader::CompletionWatch() {
  co_await engine::flow::Until([this] { return LoadCount <= 0; });
  TestData& data = GameConfig::CurrentTestData;
  // Replaced before ReleaseUnplayed runs, so CurrentTestData no longer keeps the old clips alive
  // when they are checked.
  data.instClip = inst;
  data.voiceClip = voice;
  // The clips just replaced may still be playing in the scene that is closing: their handle waits.
  if (current_.op) retired_.push_back(std::move(current_));
  // Emptying loading_ stops the next StopLoad from releasing a handle whose clips are now in use.
  // After a load with only built-in tracks, current_ ends up empty.
  current_ = std::exchange(loading_, {});
  ReleaseUnplayed();
  if (auto done = loadAudioCallback) done(LoadFailCount == 0);
}

// Checked on each update, because the last holder of an old clip can let go at any time after the
// load.
void SongLoader::Update() { ReleaseUnplayed(); }

// One handle covers all the clips of its load, so a single clip still held keeps the whole entry.
void SongLoader::ReleaseUnplayed() {
  std::erase_if(retired_, [](const HeldAudio& held) {
    for (const auto& clip : held.clips)
      if (!clip.expired()) return false;
    engine::assets::Catalog().Release(held.op);
    return true;
  });
}

// Leaves out the load in flight, which is counted only once the watcher has made it current.
size_t SongLoader::HeldRemoteLoads() const { return retired_.size() + (current_.op ? 1 : 0); }
