// The playground played as a player would, on the runtime with a headless script: start-up with the
// store file and the analytics file in a data folder, the hand-over straight to "TestScene" with
// "demise" selected, taps through the event system, advertisements in test mode. The run sings 100
// notes to the music, 150 more to the swap, buys the battle with a (test-mode) video, goes through
// the wheel to the battle and back, and checks what reached the store file.
#include "unit/game/playground/PlaygroundContent.h"

#include "engine/assets/RemoteCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Lockstep.h"
#include "engine/net/Http.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/JsonlAnalytics.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/content/ContentPopups.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/SceneLoader.h"
#include "game/minigames/FortuneWheel.h"
#include "game/playground/TestScene.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/UiBuild.h"
#include "game/wiring/ContentWiring.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::platform::Phase;
using engine::platform::Runtime;

// Reads over its own read-only connection, so it sees what has been committed to the file and not
// values the store still holds in memory. A file that can't be opened or a missing table gives an
// empty map.
std::map<std::string, std::string> StoreRows(const fs::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
  // A failed prepare leaves st null, which skips the loop; finalizing a null statement does
  // nothing.
  while (st && sqlite3_step(st) == SQLITE_ROW)
    rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

// The battle as far as this run needs it: it closes the loading overlay and offers the way back.
void BuildBattleStandIn(engine::Scene& scene) {
  engine::Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  struct Arrive : engine::Component {
    void Start() override { SceneLoader::instance->UnLoad(); }
  };
  canvas->AddComponent<Arrive>();
  // The script finds this button by its node name, so the name here and in the script must match.
  gameui::AddButton(canvas, "BtnBackToPlayground", {0.5f, 0.5f}, {400, 160}, {0, 0}, nullptr, "BACK", 50)
      ->onClick.AddListener([] { SceneLoader::instance->LoadScene("TestScene", true); });
}

// Run only records what happened, in failure, baseline and the two volume sets; the test compares
// them once the runtime has shut down. SetUp must have laid out the folders before Run opens the
// store in them.
class PlaygroundRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal clears what an earlier process with the same id left.
    root = fs::temp_directory_path() / ("beatbout-playground-run-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The folders come first because an ofstream creates none: without settings the JSON below
    // would silently not be written.
    for (const char* d : {"data", "content/pack", "settings"}) fs::create_directories(root / d);
    playground_test::WriteContent(root / "content/builtin");
    std::ofstream(root / "settings/AdNetworkManager.json") << R"({"appKeyAndroid": "", "isTest": true})";
    options.contentRoots = {(root / "content").string()};
    options.settingsFolder = root / "settings";
    options.scene = "TestScene";
    options.song = "demise";
    // With a fixed draw each of the three rewards pays the same, which is why the script can
    // expect exactly 8, 11 and 14 coins.
    FortuneWheel::SetRandom([](float lo, float hi) { return lo == 0 && hi == 100 ? 50.f : (lo + hi) / 2; });  // 3 coins
  }
  // Puts the process-wide services back to neutral ones for the next test. Analytics and store are
  // replaced before the folder goes, since both work on files inside it.
  void TearDown() override {
    engine::SetLockstep(false);
    FortuneWheel::SetRandom(nullptr);
    SetContentPopups(nullptr);
    TestData::SetUnloadUnusedAssets({});
    GameUtils::SetIconLibraryLoader({});
    engine::services::SetAnalytics(std::make_unique<engine::services::NullAnalytics>());
    engine::store::SetPrefs(engine::store::PreferenceStore::InMemory());
    // The error_code overload reports a failed removal without throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // Runs start-up and the script on the runtime, as the application wires them.
  void Run(const std::string& script) {
    // Opened before anything reads a preference, and at the same path StoreRows reads later.
    engine::store::SetPrefs(engine::store::PreferenceStore::Open(root / "data/prefs.sqlite"));
    engine::services::Device().version = "0.1.0";
    auto backend = engine::platform::CreateHeadlessBackend();
    engine::platform::BackendConfig config;
    config.wantGl = false;
    backend->Init(config);
    Runtime::Options o;
    o.headless = true;
    // Upper limit for a script that hangs; ending that way leaves the runner unfinished, which is
    // turned into a failure message after the run.
    o.maxSeconds = 200;
    auto& rt = Runtime::Instance();
    rt.Init(std::move(backend), o);
    engine::SetLockstep(true);  // the virtual clock must not outrun the song's decode
    engine::services::SetAnalytics(std::make_unique<engine::services::JsonlAnalytics>(
        root / "data", [] { return Runtime::Instance().Time().realTime; }));
    engine::ui::Canvas::SetScreenSize(1080, 1920);

    engine::ConnectServicesToScene();
    auto& services = engine::GetServices();
    // Runs on each scene load, so neither the clock nor the pointer handling carries on from the
    // scene before it. The services are captured by reference and must outlive the hooks.
    engine::SceneManager::Instance().SetSceneLoadedHook([&services](const std::string&) {
      services.clock.OnSceneLoaded();
      engine::ui::EventSystem::Instance().Reset();
    });
    // One dt moves both the scene clock and the audio, so the song advances exactly as far as the
    // frames do.
    rt.AddHook(Phase::Time, [&services] {
      const double dt = Runtime::Instance().Time().dt;
      services.clock.Advance(dt);
      engine::sound::System().Update(dt);
    });
    rt.AddHook(Phase::Async, [] {
      engine::net::Http().Poll();
      engine::assets::Catalog().Poll();
      engine::ui::EventSystem::Instance().Process();
    });
    rt.AddHook(Phase::Sequences, [&services] { services.scheduler.Update(); });
    rt.AddHook(Phase::Tweens, [&services] { services.tweens.Update(); });
    rt.AddHook(Phase::EndOfFrame, [&services] { services.scheduler.UpdateEndOfFrame(); });
    // Committing from inside the loop is what lets the baseline below be read from the file while
    // the run is still going.
    rt.AddHook(Phase::Commit, [] { engine::store::Prefs().Commit(); });
    // Samples at the start of a frame, when the previous frame's unlock and volume change are both
    // done, and during both visits to the scene.
    rt.AddHook(Phase::FrameStart, [this] {
      auto& sm = engine::SceneManager::Instance();
      if (sm.ActiveSceneName() != "TestScene") return;
      // Tried again on each frame until rows are found, then kept: the second visit must not
      // overwrite it, or the keys the run added would count as start-up's.
      if (baseline.empty()) baseline = StoreRows(root / "data/prefs.sqlite");  // what start-up wrote
      if (engine::Node* inst = sm.Find("Inst"))
        if (auto* source = inst->GetComponent<engine::sound::AudioSource>(); source && source->Clip()) {
          // Asks the live store, not the file, so the sample is sorted by the unlock as it stands
          // now. A missing key counts as locked.
          const bool unlocked = engine::store::Prefs().GetInt("UNLOCK_BGM_TEST1_demise", 0) == 1;
          (unlocked ? volumeUnlocked : volumeLocked).insert(source->Volume());
        }
    });

    engine::platform::ScriptProbes probes;
    // Gives a point only for a node with a rect and an active, enabled handler that accepts input;
    // otherwise there is nothing to tap.
    probes.tapPoint = [](engine::Node* n) -> std::optional<engine::Vec2> {
      auto* rect = n->GetComponent<engine::ui::RectTransform>();
      if (!rect) return std::nullopt;
      // The cast looks for the handler interface among the node's components, so a tap isn't tied
      // to one widget class.
      for (auto& c : n->Components())
        if (auto* h = dynamic_cast<engine::ui::PointerHandler*>(c.get()); h && h->AcceptsInput() && c->IsActiveAndEnabled())
          return rect->CanvasCenter();
      return std::nullopt;
    };
    probes.text = [](engine::Node* n) -> std::optional<std::string> {
      if (auto* t = n->GetComponent<engine::ui::Text>()) return t->text;
      return std::nullopt;
    };
    // HasKey is asked first so that a key never stored differs from one stored as 0.
    probes.pref = [](const std::string& key) -> std::optional<std::string> {
      if (!engine::store::Prefs().HasKey(key)) return std::nullopt;
      return std::to_string(engine::store::Prefs().GetInt(key, INT_MIN));
    };
    engine::platform::ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.LoadText(script, "playground.txt", error)) << error;
    runner.SetProbes(probes);
    runner.Attach();

    // The builders are registered before the first load, because scenes are loaded by name.
    RegisterGameScenes(options);
    RegisterTestScene();
    engine::SceneManager::Instance().Register("BattleScene", BuildBattleStandIn);
    ConnectContentLoaders();
    engine::SceneManager::Instance().LoadScene(FirstSceneName());
    rt.Run();
    // A failure message wins; an empty string means the script reached its end; a run that stopped
    // earlier gets its own text.
    failure = runner.Failed() ? runner.FailureMessage() : runner.Finished() ? "" : "the script did not finish";
    // Shutdown closes the scene, which writes its counters once more, so the commit has to follow
    // it. Swapping in a memory store then lets go of the file before the test reads it.
    rt.Shutdown();
    engine::store::Prefs().Commit();
    engine::store::SetPrefs(engine::store::PreferenceStore::InMemory());
  }

  fs::path root;
  GameOptions options;
  std::string failure;
  // Rows found in the store file when the playground was first active, before the script's taps.
  std::map<std::string, std::string> baseline;
  // Distinct volumes seen while the music was locked and after it opened.
  std::set<float> volumeLocked, volumeUnlocked;
};

std::string Repeat(const std::string& lines, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += lines;
  return out;
}

TEST_F(PlaygroundRun, SingingToTheMusicAndTheSwapThenTheBattleAndBack) {
  // A new screen shows the music's progress with a decimal, 0.0%, while singing shows it without
  // one, 99%.
  std::string script = R"(
wait-scene TestScene 20
wait 1.5                                   # the content loads behind the overlay
expect-text TxtBgmProgress 0.0%
expect-text TxtTestChar TEST BF
tap BtnUnlockPlay                          # too early: a hint, nothing else
wait 0.3
)";
  // 49 rounds of two taps make 98 notes; BtnNote1 below is the 99th and the BtnNote0 after it the
  // 100th, which opens the music.
  script += Repeat("tap BtnNote0\nwait 0.05\ntap BtnNote2\nwait 0.05\n", 49);
  script += R"(
tap BtnNote1
wait 0.05
expect-text TxtBgmProgress 99%
tap BtnNote0
wait 0.3
expect-text RewardTitle NEW ITEM UNLOCKED
expect-text TxtBgmStatus BGM ON
expect-pref UNLOCK_BGM_TEST1_demise 1
tap RewardBtnOk
wait 0.3
expect-text TxtCoin 8
)";
  // 149 of the swap's 150 notes give 99.33, shown as 99.3%; the single tap that follows opens it.
  // No notes are sung after that, so the battle's counter stays 0 when the video buys it.
  script += Repeat("tap BtnNote2\nwait 0.05\n", 149);
  script += R"(
expect-text TxtBfProgress 99.3%
tap BtnNote2
wait 0.3
expect-pref UNLOCK_BF_TEST1_demise 1
expect-text TxtTestChar TEST DAD           # the swap shows the bf at once
expect-text RewardTitle NEW ITEM UNLOCKED
tap RewardBtnOk
wait 0.3
expect-text TxtCoin 11
tap BtnUnlockPlay                          # now a (test-mode) video buys the battle
wait 1
tap BtnSkip
wait 0.3
expect-text RewardTitle UNLOCK BATTLE REWARD
expect-text TxtTokenReward + 3
tap RewardBtnOk
wait 0.3
expect-text TxtCoin 14
expect-pref UNLOCK_PLAY_TEST1_demise 1
tap BtnPlay
wait-scene BattleScene 10
expect-pref TEST1_PROGRESS_demise 100
expect-pref TEST1_BF_PROGRESS_demise 150
expect-pref TEST1_BATTLE_PROGRESS_demise 0
wait 1
tap BtnBackToPlayground
wait-scene TestScene 10
wait 1.5
expect-text TxtTestChar TEST DAD           # back from the battle: still the bf
expect-text TxtBgmStatus BGM ON
quit
)";
  Run(script);
  EXPECT_EQ(failure, "");

  const auto rows = StoreRows(root / "data/prefs.sqlite");
  // Keeps only keys that start-up had not written; a key already in the baseline is left out
  // whatever its value is now.
  std::map<std::string, std::string> added;
  for (const auto& [k, v] : rows)
    if (!baseline.count(k)) added[k] = v;
  const std::map<std::string, std::string> expected = {
      {"COIN", "14"},
      {"UNLOCK_BGM_TEST1_demise", "1"},
      {"UNLOCK_BF_TEST1_demise", "1"},
      {"UNLOCK_PLAY_TEST1_demise", "1"},
      // Written again as the scene closed at the end: the music's counter is no longer read once the
      // music is open, so the controller holds 0 for it; the swap's is read on every refresh.
      {"TEST1_PROGRESS_demise", "0"},
      {"TEST1_BF_PROGRESS_demise", "150"},
      {"TEST1_BATTLE_PROGRESS_demise", "0"},
  };
  // Comparing whole maps also fails on a key nobody expected, not just on a missing or wrong one.
  EXPECT_EQ(added, expected);
  // Equality with the one-element set also fails if no sample was taken at all. The check after it
  // only asks that full volume was seen, so other values may appear too.
  EXPECT_EQ(volumeLocked, std::set<float>{0.f}) << "the instrumental is silent while the music is locked";
  EXPECT_TRUE(volumeUnlocked.count(1.f)) << "and audible once it opened";
}

}  // namespace
