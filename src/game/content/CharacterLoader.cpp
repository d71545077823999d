#include "game/content/CharacterLoader.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/flow/Background.h"
#include "engine/net/Http.h"
#include "engine/scene/Services.h"
#include "engine/services/DeviceInfo.h"
#include "game/content/LoadSteps.h"
#include "game/framework/Settings.h"

#include <algorithm>
#include <map>

void CharacterLoader::Awake() {
  SingletonComponent::Awake();
  version = engine::services::Device().version;
  if (!isReachable) isReachable = [] { return engine::net::Http().IsReachable(); };
  const double limit = Vask::Settings::Read("content").GetNumber("preloadLimitSec", preloadLimitSec);
  if (limit > 0) preloadLimitSec = limit;
  else engine::log::Error("settings content: \"preloadLimitSec\" must be above 0; using {} s", preloadLimitSec);
}

void CharacterLoader::OnDestroy() {
  SingletonComponent::OnDestroy();
  if (loadLive_) *loadLive_ = false;  // catalog callbacks still on their way find nothing to fill
}

bool CharacterLoader::IsLocal(const std::string& name) const {
  return std::find(listCharacterOnLocal.begin(), listCharacterOnLocal.end(), name) != listCharacterOnLocal.end();
}

// Skips empty and repeated names and keeps first-seen order: "a", "", "b", "a" gives "a", "b".
// LoadCount relies on the names being distinct.
void CharacterLoader::AddCharacterToDownload(std::vector<std::string>& _lst, const std::string& _characterName) {
  if (_characterName.empty() || std::find(_lst.begin(), _lst.end(), _characterName) != _lst.end()) return;
  _lst.push_back(_characterName);
}

// Each load gets its own flag. Setting the old one to false and then making a new one, rather than
// reusing it, keeps callbacks of the stopped batch off even while the next load runs. The stopped
// load's callback is never answered.
void CharacterLoader::StopLoad() {
  for (auto handle : loadTasks_) engine::StopCoroutine(handle);
  loadTasks_.clear();
  if (loadLive_) *loadLive_ = false;
  loadLive_ = std::make_shared<bool>(true);
}

void CharacterLoader::LoadListCharacter(const std::vector<std::string>& lst, LoadCallback _loadCallback) {
  StopLoad();
  loadAudioCallback = std::move(_loadCallback);
  std::vector<std::string> names, local, remote;
  for (const std::string& name : lst) AddCharacterToDownload(names, name);
  for (const std::string& name : names) (IsLocal(name) ? local : remote).push_back(name);
  // Must be set before any task starts. With two local and three remote names it starts at 5; each
  // local load takes off 1 and the batch takes off 3 at once.
  LoadCount = static_cast<int>(names.size());
  LoadFailCount = 0;
  if (names.empty()) {
    if (auto done = loadAudioCallback) done(true, {});
    return;
  }
  listCache = {};
  if (!remote.empty()) loadTasks_.push_back(engine::StartCoroutine(*this, BatchLoad(remote)));
  for (const std::string& name : local) {
    LoadLocal(name, [this, name](bool found) {
      --LoadCount;
      if (found) return;
      ++LoadFailCount;
      engine::log::Error("load from local fail character: {}", name);
    });
  }
  loadTasks_.push_back(engine::StartCoroutine(*this, CompletionWatch()));
}

void CharacterLoader::LoadLocal(const std::string& _characterName, std::function<void(bool)> _loadCallback) {
  auto sequence = [this, name = _characterName, done = std::move(_loadCallback)]() -> engine::flow::Task {
    co_await engine::flow::EndOfFrame();
    auto& resources = engine::assets::Resources::Instance();
    const std::string path = localDataUrl + name;
    // Asked first so that a missing character is told by the loader's own line alone.
    auto set =
        resources.Exists(path, engine::assets::ResourceKind::Character) ? resources.LoadCharacter(path) : nullptr;
    auto character = BuildCharacterTemplate(name, set);
    if (character) listCache.push_back(character);
    if (done) done(character != nullptr);
  };
  loadTasks_.push_back(engine::StartCoroutine(*this, std::move(sequence)));
}

namespace {

// A key of a batch as it arrived, and its character once decoded.
struct Arrived {
  std::string key, name;
  std::shared_ptr<const engine::anim::AnimSet> set;
  bool decoded = false;
};

engine::flow::Task DecodeCharacter(engine::assets::AssetHandle handle, std::shared_ptr<Arrived> entry) {
  // Named before the wait: g++ 12 destroys copies inside a co_await temporary twice.
  engine::flow::InBackground<std::shared_ptr<const engine::anim::AnimSet>> load(
      [handle] { return handle.LoadCharacter(); });
  entry->set = co_await std::move(load);
  entry->decoded = true;
}

}  // namespace

engine::flow::Task CharacterLoader::BatchLoad(std::vector<std::string> names) {
  std::vector<std::string> keys;
  auto nameOf = std::make_shared<std::map<std::string, std::string>>();
  for (const std::string& name : names) {
    keys.push_back(serverDataUrl + name + ".prefab");
    (*nameOf)[keys.back()] = name;
  }
  // Each key's character is decoded on a worker as it arrives (an atlas takes tens of milliseconds,
  // too long for a frame), then its template is built here, in the order the keys arrived, once every
  // key is in; the result list below names the same ones again.
  auto arrived = std::make_shared<std::vector<std::shared_ptr<Arrived>>>();
  auto live = loadLive_;
  loadHandle = engine::assets::Catalog().LoadAssets(
      keys,
      [this, live, nameOf, arrived](const engine::assets::AssetHandle& handle) {
        if (!*live) return;
        auto it = nameOf->find(handle.Key());
        if (it == nameOf->end()) return;
        auto entry = std::make_shared<Arrived>(Arrived{handle.Key(), it->second, nullptr, false});
        arrived->push_back(entry);
        loadTasks_.push_back(engine::StartCoroutine(*this, DecodeCharacter(handle, entry)));
      },
      false);
  auto op = loadHandle;
  co_await WaitForOperation(op);
  // A plain pointer in the wait's condition: g++ 12 destroys copies inside a co_await temporary twice.
  const auto* all = arrived.get();
  co_await engine::flow::Until(
      [all] { return std::all_of(all->begin(), all->end(), [](const auto& a) { return a->decoded; }); });
  std::map<std::string, std::shared_ptr<engine::Node>> built;  // templates by key
  for (const auto& a : *arrived) {
    if (!*live) co_return;
    auto character = BuildCharacterTemplate(a->name, a->set);
    if (!character) continue;  // the description's own error line says why
    built[a->key] = character;
    listCache.push_back(character);
  }
  LoadCount -= static_cast<int>(keys.size());
  // Complete only when every key gave a template: a key whose files loaded but whose description
  // does not read is as missing as a key that did not load.
  const auto& result = op->Result();
  bool complete = result.size() == keys.size();
  for (const auto& handle : result) complete = complete && built.count(handle.Key()) > 0;
  if (!complete) {
    ++LoadFailCount;
    co_return;
  }
  for (const auto& handle : result) listCache.push_back(built.at(handle.Key()));
}

// One failure makes the whole load fail, and the callback then gets an empty list even if other
// characters loaded.
engine::flow::Task CharacterLoader::CompletionWatch() {
  co_await engine::flow::Until([this] { return LoadCount <= 0; });
  auto done = loadAudioCallback;
  if (!done) co_return;
  if (LoadFailCount == 0) {
    CharacterList templates = listCache;  // the callback may start the next load, which replaces the cache
    done(true, templates);
  } else {
    done(false, {});
  }
}
