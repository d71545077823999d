/*
 * Loads one song's chart text and answers through a callback. LoadSongData cancels the running
 * task, then answers from the cache or starts LocalLoad or RemoteLoad. Those two wait, and on
 * success set songLoaded and dataLoaded together before calling back.
 */
#include "game/content/SongDataLoader.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Services.h"
#include "engine/services/DeviceInfo.h"
#include "game/content/LoadSteps.h"

#include <algorithm>

void SongDataLoader::Awake() {
  SingletonComponent::Awake();
  version = engine::services::Device().version;
}

std::string SongDataLoader::KeyDownLoadOnserver(std::string_view _songName) {
  return dataUrlOnServer + std::string(_songName) + ".json";
}

std::string SongDataLoader::KeyDownLoadOnLocal(std::string_view _songName) {
  return dataUrlOnLocal + std::string(_songName);
}

std::string SongDataLoader::GetDataNameForLog(std::string_view fullName) {
  return RemoveAll(RemoveAll(fullName, dataUrlOnServer), ".json");
}

std::optional<std::string> SongDataLoader::GetListFileDataPreload(const std::string& _songName) const {
  if (std::find(listFileOnLocal.begin(), listFileOnLocal.end(), _songName) != listFileOnLocal.end())
    return std::nullopt;
  return KeyDownLoadOnserver(_songName);
}

void SongDataLoader::LoadSongData(const std::string& _songName, std::function<void(bool, std::string)> _loadCallback) {
  // Comes before the cache check, so even a cache hit cancels an earlier request still in flight.
  engine::StopCoroutine(task_);
  task_ = {};
  // An empty name is no song: it must not match the empty cache of a fresh start.
  if (!songLoaded.empty() && songLoaded == _songName) {
    if (_loadCallback) _loadCallback(true, dataLoaded);
    return;
  }
  // Emptied before the load, so after a failure the same song is loaded again instead of matching
  // the cache.
  songLoaded.clear();
  dataLoaded.clear();
  if (std::find(listFileOnLocal.begin(), listFileOnLocal.end(), _songName) != listFileOnLocal.end()) {
    task_ = engine::StartCoroutine(*this, LocalLoad(_songName, std::move(_loadCallback)));
    return;
  }
  // Built-in loads return above this point, so a remote handle stays held through them. A failed
  // remote load is released here too.
  if (needRelease) {
    engine::assets::Catalog().Release(opHandle);
    needRelease = false;
  }
  needRelease = true;
  opHandle = engine::assets::Catalog().LoadAsset(KeyDownLoadOnserver(_songName));
  task_ = engine::StartCoroutine(*this, RemoteLoad(_songName, opHandle, std::move(_loadCallback)));
}

// The parameters are taken by value because the task outlives the caller's arguments.
engine::flow::Task SongDataLoader::LocalLoad(std::string song, std::function<void(bool, std::string)> done) {
  // Puts the answer off to the end of a frame, whereas a cache hit answers inside LoadSongData.
  co_await engine::flow::EndOfFrame();
  auto& resources = engine::assets::Resources::Instance();
  const std::string path = KeyDownLoadOnLocal(song);
  std::shared_ptr<const std::string> text =
      resources.Exists(path, engine::assets::ResourceKind::Text) ? resources.LoadText(path) : nullptr;
  if (!text) {
    engine::log::Error("built-in chart {} is missing", path);
    if (done) done(false, "");
    co_return;
  }
  songLoaded = song;
  dataLoaded = *text;
  if (done) done(true, dataLoaded);
}

engine::flow::Task SongDataLoader::RemoteLoad(std::string song, engine::assets::LoadOp op,
                                              std::function<void(bool, std::string)> done) {
  co_await WaitForOperation(op);
  // The wait ends on failure as well as success, so the status decides.
  if (op->Status() != engine::assets::OpStatus::Succeeded) {
    if (done) done(false, "");
    co_return;
  }
  songLoaded = song;
  // Copies the text, so the cache stays valid once the handle is released.
  dataLoaded = std::string(op->Result().Text());
  if (done) done(true, dataLoaded);
}
