/*
 * Prepares the session and takes it to its first playable scene through a chain of coroutines.
 * Start resets the shared GameConfig and ModsConfig state and then starts the switch sequence,
 * which settles the mod list before the unlocks that depend on it are written. That sequence
 * starts the hand-over, which waits for the catalog check and then picks the scene and song. A
 * failed request, an unknown scene or an unknown song is logged and replaced by a fallback, so
 * start-up carries on.
 */
#include "game/startup/StartSceneController.h"

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeviceInfo.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/ModsConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/startup/CatalogUpdater.h"
#include "game/startup/ModSwitch.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/StartupConfig.h"

#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

using engine::flow::Task;
using Pelm::BoolPrefs;
using Pelm::PelmPlayerPrefs;

void AddBuiltInMods() {
  ModsConfig::AddMod("Alphabet");
  ModsConfig::AddMod("Door");
  ModsConfig::AddMod("BanBan");
}

void Unlock(BoolPrefs key, std::string_view param) { PelmPlayerPrefs::SetBool(key, param, true); }

// Drops the request if the sequence ends before its answer (the scene went away, or the time ran out).
struct RequestGuard {
  // 0 means no request was made, so the destructor has nothing to cancel.
  engine::net::RequestId id = 0;
  ~RequestGuard() {
    if (id) engine::net::Http().Cancel(id);
  }
};

}  // namespace

void StartSceneController::Start() {
  auto& runtime = engine::platform::Runtime::Instance();
  runtime.SetTargetFps(60);
  runtime.GetBackend().SetKeepScreenAwake(true);
  engine::services::Device().targetFrameRate = 60;
  engine::services::Device().keepScreenAwake = true;

  engine::services::GetAnalytics().Initialize();

  // A player with no stored coin count starts with 5.
  GameConfig::Coin = PelmPlayerPrefs::GetInt(Pelm::IntPrefs::COIN, 5);

  GameConfig::listNewSongs.clear();
  GameConfig::listNewBg.clear();
  GameConfig::listNewNotes.clear();
  GameConfig::listNewEffects.clear();
  GameConfig::SelectingSongId = {0, 0};
  GameConfig::CurrentTestData = TestData();

  // These unlocks do not depend on the mod list, so they can be written before the switch document
  // is known.
  Unlock(BoolPrefs::UNLOCK_CATEGORY, GameConfig::defaultCategory);
  Unlock(BoolPrefs::UNLOCK_BACKGROUND, "0");
  Unlock(BoolPrefs::UNLOCK_NOTE_SKIN, "0");
  Unlock(BoolPrefs::UNLOCK_EFFECT_SKIN, "0");

  // The active list is rebuilt from empty, and the built-in mods must be in place before the
  // sequence below applies the switches to them.
  ModsConfig::ClearActive();
  AddBuiltInMods();

  engine::StartCoroutine(*this, ModSwitchSequence());
}

Task StartSceneController::ModSwitchSequence() {
  const StartupConfig& config = StartupConfig::Current();
  // The callback holds its own reference to the answer, so the slot it writes to stays valid even
  // if this coroutine has already ended.
  auto answer = std::make_shared<std::optional<engine::net::HttpResponse>>();
  engine::net::HttpOptions options;
  // No answer in time is treated like no network: a hung server must not hold the game at start-up.
  options.timeoutSec = config.switchTimeoutSec;
  // Connecting gets at most 10 s of the total: a 30 s timeout still gives up connecting after 10,
  // while a 4 s timeout allows 4.
  options.connectTimeoutSec = std::min(config.switchTimeoutSec, 10.0);
  options.maxBodyBytes = config.switchMaxBytes;
  RequestGuard guard;
  guard.id =
      engine::net::Http().Get(config.switchUrl, options, [answer](const engine::net::HttpResponse& r) { *answer = r; });
  // A second limit on the real-time clock, so the wait ends even if the request has not reported
  // its own timeout by then. The guard cancels the request when the coroutine ends.
  const double deadline = engine::Time().realTime + config.switchTimeoutSec;
  co_await engine::flow::Until(
      [&answer, &deadline] { return answer->has_value() || engine::Time().realTime >= deadline; });

  // Three outcomes follow: no answer by the deadline, an answer that is an error, and a document
  // to apply. The first two leave fetched false.
  bool fetched = answer->has_value() && (*answer)->ok;
  if (!answer->has_value()) {
    engine::log::Warn("mod-switch document {}: no answer within {} s; using the built-in mod list", config.switchUrl,
                      config.switchTimeoutSec);
  } else if (!fetched) {
    engine::log::Warn("mod-switch document {} cannot be fetched ({}); using the built-in mod list", config.switchUrl,
                      (*answer)->error);
  } else {
    const int switches = ModSwitch::Apply((*answer)->body);
    engine::log::Info("mod-switch document {}: {} switch(es), {} mod(s) on", config.switchUrl, switches,
                      GameConfig::listMod.size());
    if (GameConfig::listMod.empty()) {
      // Every built-in mod off and nothing on: no first mod to unlock and nothing to select.
      engine::log::Warn("mod-switch document switches every mod off; using the built-in mod list");
      AddBuiltInMods();
      // Clearing the flag sends this case through AddModDefault below, like a failed request.
      fetched = false;
    }
  }
  if (!fetched) ModsConfig::AddModDefault();

  co_await engine::flow::NextFrame();
  WriteCatalogUnlocks();
  GameConfig::listPlayingDadSectionIdx.clear();
  GameConfig::listPlayingBfSectionIdx.clear();
  engine::StartCoroutine(*this, HandOverSequence());
}

// Works from the current GameConfig lists, so the mod switches must have been applied before it is
// called. Empty mod and song lists are skipped, which keeps the [0] accesses valid.
void StartSceneController::WriteCatalogUnlocks() {
  const auto& mods = GameConfig::listMod;
  const auto& songs = GameConfig::listSong;
  if (!mods.empty()) Unlock(BoolPrefs::UNLOCK_MOD, mods[0]);
  if (!songs.empty() && !songs[0].empty()) {
    const std::string& first = songs[0][0];
    // The very first song of the first list gets these additional unlocks; the first song of each
    // further list gets only UNLOCK_SONG below.
    for (BoolPrefs k : {BoolPrefs::UNLOCK_SONG, BoolPrefs::UNLOCK_BGM_TEST1, BoolPrefs::UNLOCK_BF_TEST1,
                        BoolPrefs::UNLOCK_PLAY_TEST1, BoolPrefs::UNLOCK_TEST2, BoolPrefs::UNLOCK_BGM_TEST2,
                        BoolPrefs::UNLOCK_BF_TEST2, BoolPrefs::UNLOCK_PLAY_TEST2, BoolPrefs::UNLOCK_TEST3})
      Unlock(k, first);
  }
  if (const StringList* trending = GameConfig::FindCategory("TRENDING"))
    for (const std::string& mod : *trending) Unlock(BoolPrefs::UNLOCK_MOD, mod);
  for (const StringList& list : songs) {
    if (list.empty()) continue;
    Unlock(BoolPrefs::UNLOCK_SONG, list[0]);
    for (const std::string& s : list) {
      // Each song gets eight note-test entries, two for each d from 0 to 3. For a song "X" and d =
      // 2 they are "True_2_X_0" and "False_2_X_0".
      for (int d = 0; d < 4; ++d) {
        const std::string tail = fmt::format("_{}_{}_0", d, s);
        Unlock(BoolPrefs::UNLOCK_NOTE_TEST, "True" + tail);
        Unlock(BoolPrefs::UNLOCK_NOTE_TEST, "False" + tail);
      }
      Unlock(BoolPrefs::UNLOCK_CHAR_NUMBER, "1_" + s);
      Unlock(BoolPrefs::UNLOCK_CHAR_EFFECT, "0_" + s);
    }
  }
  // All of it in one transaction now, rather than mixed with whatever else this frame writes.
  engine::store::Prefs().Commit();
}

Task StartSceneController::HandOverSequence() {
  co_await engine::flow::Seconds(1.0);
  co_await CatalogCheck();

  const StartupConfig& config = StartupConfig::Current();
  std::string scene = config.scene.empty() ? "SelectMod" : config.scene;
  // SelectMod is the fallback itself, so it is accepted without asking whether it is registered.
  if (scene != "SelectMod" && !engine::SceneManager::Instance().IsRegistered(scene)) {
    engine::log::Error("start-up: there is no scene '{}'; opening SelectMod", scene);
    scene = "SelectMod";
  }
  if (!config.song.empty()) {
    bool found = false;
    // The first match wins, and found ends the outer loop as well. A song at position 1 of list 2
    // selects {2, 1}.
    for (size_t x = 0; x < GameConfig::listSong.size() && !found; ++x) {
      const StringList& list = GameConfig::listSong[x];
      auto it = std::find(list.begin(), list.end(), config.song);
      if (it != list.end()) {
        GameConfig::SelectingSongId = {static_cast<int32_t>(x), static_cast<int32_t>(it - list.begin())};
        found = true;
      }
    }
    if (found) {
      GameConfig::BattleAsDad = config.asDad;
    } else {
      engine::log::Error("start-up: \"{}\" is not a song of the switched-on mods; opening SelectMod", config.song);
      // An unknown song also overrides a requested scene, which would otherwise open with the
      // wrong song selected.
      scene = "SelectMod";
    }
  }

  // Without a loader the scene is opened directly, and the co_return keeps the null instance from
  // being used below.
  if (!SceneLoader::instance) {
    engine::log::Error("start-up: no SceneLoader in the start-up scene; loading {} directly", scene);
    engine::SceneManager::Instance().LoadScene(scene);
    co_return;
  }
  if (scene == "SelectMod") SceneLoader::instance->StartSceneToSelectMod();
  else SceneLoader::instance->StartSceneTo(scene);
}

// Runs up to two callback-based steps in order, the check and then the update, and turns each into
// a wait by polling a flag. Both callbacks share ownership of the state, so it outlives this
// coroutine if they run late.
Task StartSceneController::CatalogCheck() {
  struct Check {
    bool done = false;
    bool ok = false;
    std::vector<std::string> catalogs;
    bool updated = false;
  };
  auto check = std::make_shared<Check>();
  GetCatalogUpdater().CheckForCatalogUpdates([check](bool ok, std::vector<std::string> catalogs) {
    check->done = true;
    check->ok = ok;
    check->catalogs = std::move(catalogs);
  });
  // Only the callback ends this wait, so the updater has to call back on failure too.
  co_await engine::flow::Until([&check] { return check->done; });
  if (check->ok) {
    engine::log::Info("--- updatecatalogsucess");
  } else {
    engine::log::Warn("--- updatecatalogfail");
    GameUtils::LogDesignEvent("log_check_catalog_fail_" + engine::services::Device().version);
    // Names delivered with a failed check are dropped, so the update below is skipped.
    check->catalogs.clear();
  }
  if (!check->catalogs.empty()) {
    GetCatalogUpdater().UpdateCatalogs(check->catalogs, [check] { check->updated = true; });
    co_await engine::flow::Until([&check] { return check->updated; });
  }
}
