// The game run headless on the runtime from its start-up scene, driven by scripts as the scenario
// tests drive the application: taps go through the event system (so the hub's input blocker and the
// popups really stand in the way), the house-ads provider plays its videos on the virtual clock, and
// what the store file holds afterwards is read back with SQLite. A frame hook watches the preview.
#include "support/FrameHarness.h"
#include "support/StoreRows.h"
#include "engine/assets/RemoteCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Lockstep.h"
#include "engine/loop/ScriptProbes.h"
#include "engine/net/Http.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/services/AdService.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/HouseAds.h"
#include "engine/services/JsonlAnalytics.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/battle/AnimCharacter.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/economy/AdNetworkManager.h"
#include "game/scenes/GameScenes.h"
#include "game/selection/SelectModScene.h"
#include "game/selection/SelectModSceneController.h"
#include "unit/game/content/TinyContent.h"
#include "unit/game/selection/HubContent.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <thread>
#include <fstream>
#include <map>

#include <unistd.h>

namespace hub_test {
namespace {

using namespace engine;
using platform::Phase;
using platform::Runtime;

using testsupport::StoreRows;

// What the frame hook saw of one song's preview.
struct Preview {
  double selected = -1;            // game time the selection began (the frame of the tap)
  double firstSample = -1;         // game time the vocal track was first heard playing
  std::vector<std::string> poses;  // the opponent's poses in order, repeats folded
};

class HubRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root =
        fs::temp_directory_path() / ("beatbout-hubrun-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    fs::create_directories(root / "settings");
    content.root = root / "content";
    content.Make();
    options.contentRoots = {content.root.string()};
    options.settingsFolder = root / "settings";
  }
  void TearDown() override {
    SetLockstep(false);
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // Runs the game from its start-up scene until the script quits; the script's failure, or "".
  // With `paced`, each frame lasts at least 1/60 s of real time, as on a device, so that work done
  // off the frame thread (file reads and digests of the catalog) takes as many frames as it would.
  std::string Run(const std::string& script, double maxSeconds = 90, bool paced = false) {
    log::SetListener([this](log::Level level, std::string_view line) {
      if (level >= log::Level::Error) errors.emplace_back(line);
    });
    store::SetPrefs(store::PreferenceStore::Open(root / "data/prefs.sqlite"));
    services::Device().version = "0.1.0";
    Runtime::Options o;
    o.maxSeconds = maxSeconds;
    testsupport::FrameHarness frames(o, false);  // the run starts at the runtime's first frame
    services::SetAnalytics(
        std::make_unique<services::JsonlAnalytics>(root / "data", [] { return Runtime::Instance().Time().realTime; }));
    audio::AudioConfig audio;
    audio.useVirtualDevice = true;
    sound::SetAudioSystem(std::make_unique<audio::AudioSystem>(audio));
    assets::CatalogOptions catalog;
    catalog.baseUrl = assets::RemoteCatalog::FileUrl(content.PackDir());
    catalog.cacheDir = root / "data/cache";
    catalog.syncFiles = false;
    SetLockstep(true);
    assets::SetCatalog(std::make_unique<assets::RemoteCatalog>(catalog, &net::Http()));
    services::HouseAdsConfig ads;
    ads.rewardedLoadSec = 1;
    ads.rewardedDurationSec = 2;
    services::SetAdMediation(std::make_unique<services::HouseAds>(ads));

    frames.Hook(Phase::FrameStart, [this] { Watch(); });
    if (paced) {
      frames.Hook(Phase::Commit, [next = std::chrono::steady_clock::now()]() mutable {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
      });
    } else {
      // While the hub loads, frames take a few milliseconds of real time, so that the catalog's
      // workers (file reads, digests) finish within the script's waits on a loaded machine too.
      frames.Hook(Phase::Commit, [this] {
        if (hubLoading_) std::this_thread::sleep_for(std::chrono::milliseconds(4));
      });
    }

    platform::ScriptRunner runner;
    std::string failure;
    if (!runner.LoadText(script, "hub.txt", failure)) return failure;
    runner.SetProbes(loop::MakeScriptProbes());  // the application's probes
    runner.Attach();

    assets::Resources::Instance().SetRoot(content.Builtin());
    GameUtils::SetIconLibraryLoader({});
    RegisterGameScenes(options);
    RegisterSelectModHub();
    SceneManager::Instance().Register("TestScene", [](Scene& s) { s.CreateRoot("Playground"); });
    SceneManager::Instance().LoadScene(FirstSceneName());
    frames.RunToQuit();
    if (runner.Failed()) failure = runner.FailureMessage();
    else if (!runner.Finished()) failure = "the script did not finish";

    frames.Runtime().Shutdown();  // the scenes go before the services they use
    AdNetworkManager::SetNoVideoPopup(nullptr);
    services::SetAdMediation(nullptr);
    assets::SetCatalog(nullptr);
    sound::SetAudioSystem(nullptr);
    GameConfig::CurrentTestData = TestData();
    store::Prefs().Commit();
    store::SetPrefs(store::PreferenceStore::InMemory());
    services::SetAnalytics(std::make_unique<services::NullAnalytics>());
    log::SetListener({});
    return failure;
  }

  // Once per frame: the hub's selection and what its opponent and vocal track do.
  void Watch() {
    auto& scenes = SceneManager::Instance();
    Node* node = scenes.ActiveSceneName() == "SelectMod" ? scenes.Find("SelectModSceneController") : nullptr;
    auto* hub = node ? node->GetComponent<SelectModSceneController>() : nullptr;
    hubLoading_ = hub && (hub->loadingModClick || hub->dataLoadingToPlay);
    if (!hub) return;
    // The clock still reads the previous frame, the one in which the tap's click ran.
    const double now = engine::Time().time;
    if (hub->selectedItem != lastSelected_ || (hub->loadingModClick && !wasLoading_)) previews.push_back({now, -1, {}});
    lastSelected_ = hub->selectedItem;
    wasLoading_ = hub->loadingModClick;
    if (previews.empty()) return;
    Preview& p = previews.back();
    if (p.firstSample < 0 && hub->voice->IsPlaying()) p.firstSample = now;
    if (hub->charAnim && !hub->charAnim->statePlaying.empty() &&
        (p.poses.empty() || p.poses.back() != hub->charAnim->statePlaying))
      p.poses.push_back(hub->charAnim->statePlaying);
  }

  std::vector<std::string> AnalyticsLines() const {
    std::ifstream in(root / "data/analytics.jsonl");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  bool Sent(const std::string& event) const {
    for (const auto& line : AnalyticsLines())
      if (line.find("\"event\":\"" + event + "\"") != std::string::npos) return true;
    return false;
  }

  fs::path root;
  HubContent content;
  GameOptions options;
  std::vector<Preview> previews;
  std::vector<std::string> errors;

 private:
  bool wasLoading_ = false;
  bool hubLoading_ = false;
  std::string lastSelected_;
};

// A tap presses now and releases a moment later: the "wait" after it lets the click land.
TEST_F(HubRun, SelectModThenSongPreviewThenUnlockByVideoThenPlay) {
  const std::string failure = Run(R"(
wait-scene SelectMod 10
expect-text CategoryName TRENDING
expect-text SongName COWARD
wait 2.5                      # the preview of coward sings to its end
tap Mod_Door
wait 0.5
expect-text SongName DEMISE
wait 2.5
tap Mod_Alphabet
wait 0.5
tap Song_friend               # locked: the lock, no sound
wait 0.5
expect-text SongName FRIEND
tap UnlockButton
wait 2.5                      # the video plays to its end
tap AdClose
wait 0.2
expect-pref UNLOCK_SONG_friend 1
wait 4                        # the song's files come down behind the download popup, then it sings
tap Song_coward
wait 2.5
tap Song_friend               # downloaded before: straight from the device
wait 2.5
tap PlayButton
wait-scene TestScene 10
quit
)");
  ASSERT_EQ(failure, "");
  EXPECT_TRUE(errors.empty()) << errors.front();

  // coward (start), demise, coward (cut short by the next tap), friend (locked), friend (unlocked),
  // coward, friend: each preview sings its phrase to the end and rests.
  ASSERT_EQ(previews.size(), 7u);
  EXPECT_EQ(previews[2].poses, std::vector<std::string>{"0"});
  for (size_t i : {0u, 1u, 4u, 5u, 6u})
    EXPECT_EQ(previews[i].poses, (std::vector<std::string>{"0", "2", "idle", "3", "idle"})) << i;
  EXPECT_LT(previews[3].firstSample, 0) << "a locked song sounds";
  EXPECT_TRUE(previews[3].poses.empty());

  const auto rows = StoreRows(root / "data/prefs.sqlite");
  EXPECT_EQ(rows.at("UNLOCK_SONG_friend"), "int:1");
  EXPECT_EQ(rows.count("UNLOCK_SONG_cabby"), 0u);
  EXPECT_TRUE(Sent("show_inter_click_select_mod_Door"));
  EXPECT_TRUE(Sent("show_inter_click_select_song"));
  EXPECT_TRUE(Sent("show_reward_unlock_song_friend"));
}

// From the tap on a song whose content is on the device to its first vocal sample, in frames of a
// run paced like a device's 60 frames per second (reads and decodes in step with them, so the count
// is the same on any machine): built in (demise) within 3 frames, downloaded before (friend) within 7.
TEST_F(HubRun, PreviewLatencyOfContentOnTheDevice) {
  const std::string failure = Run(R"(
wait-scene SelectMod 10
wait 0.5
tap Mod_Door
wait 1
tap Mod_Alphabet
wait 0.5
tap Song_friend
wait 0.5
tap UnlockButton
wait 2.5
tap AdClose
wait 2
tap Song_coward
wait 0.5
tap Song_friend
wait 0.5
quit
)",
                                  60, true);
  ASSERT_EQ(failure, "");
  // coward (start), demise, coward, friend (locked), friend (unlocked, downloaded), coward, friend.
  ASSERT_EQ(previews.size(), 7u);
  struct Case {
    size_t preview;
    const char* what;
    int maxFrames;
  };
  for (const Case& c : {Case{1, "built in (demise)", 3}, Case{5, "built in (coward, again)", 3},
                        Case{6, "downloaded before (friend)", 7}}) {
    ASSERT_GE(previews[c.preview].firstSample, 0) << c.what;
    // The frames from the click to the play call, and the frame whose audio update mixes it.
    const double frames = (previews[c.preview].firstSample - previews[c.preview].selected) * 60 + 1;
    EXPECT_LE(frames, c.maxFrames + 1e-6) << c.what;
    std::printf("[ figure ] preview of a song %s: %.0f ms from the tap to the first vocal sample\n", c.what,
                frames * 1000 / 60);
  }
}

TEST_F(HubRun, LockedModUnlockedByVideoPaysTenCoinsOnTheNewModPopup) {
  content_test::WriteAll(content.PackDir() / "mod-switch.txt", "Mod_Tabi: true\nMod_Sonic: true\n");
  options.song = "too slow";  // Sonic's first song: the hub opens on POPULAR
  const std::string failure = Run(R"(
wait-scene SelectMod 10
expect-text CategoryName POPULAR
wait 4                        # too slow's files come down, its preview starts
tap ModUnlock_Tabi
wait 2.5
tap AdClose
wait 0.5
expect-text RewardTitle NEW MOD UNLOCKED
expect-text TxtTokenReward + 10
expect-pref UNLOCK_MOD_Tabi 1
tap RewardBtnOk
wait 2
expect-text CoinCount 15
expect-text SongName MY BATTLE
quit
)");
  ASSERT_EQ(failure, "");
  const auto rows = StoreRows(root / "data/prefs.sqlite");
  EXPECT_EQ(rows.at("UNLOCK_MOD_Tabi"), "int:1");
  EXPECT_EQ(rows.at("COIN"), "int:15");
  EXPECT_EQ(rows.count("UNLOCK_MOD_Sonic"), 0u);
  EXPECT_TRUE(Sent("show_reward_unlock_new_mod_Tabi"));
}

// A new player's way into a locked category: the popup, POPULAR unlocked for a rewarded video watched
// to its end, chosen (Tabi, its first mod, and that mod's first song), and played.
TEST_F(HubRun, NewPlayerUnlocksACategoryByVideoChoosesItAndPlaysItsFirstSong) {
  content_test::WriteAll(content.PackDir() / "mod-switch.txt", "Mod_Tabi: true\nMod_Sonic: true\n");
  const std::string failure = Run(R"(
wait-scene SelectMod 10
wait 1
expect-text CategoryName TRENDING
tap CategoryBanner
wait 0.5
expect-active CategoryCheck_TRENDING yes
expect-active CategoryUnlock_POPULAR yes
tap Category_POPULAR          # the lock cover lies over it: the rewarded video starts
wait 2.5                      # and plays to its end
tap AdClose
wait 0.3
expect-pref UNLOCK_CATEGORY_POPULAR 1
expect-active CategoryUnlock_POPULAR no
expect-text CategoryName TRENDING
tap Category_POPULAR
wait 0.3
expect-active CategoryPopup no
expect-text CategoryName POPULAR
expect-text SongName MY BATTLE
wait 4                        # my battle's files come down, its preview sings
tap PlayButton
wait-scene TestScene 10
quit
)");
  ASSERT_EQ(failure, "");
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_FALSE(previews.empty());
  EXPECT_EQ(previews.back().poses, (std::vector<std::string>{"0", "2", "idle", "3", "idle"}));

  // The store: the category and its first mod only; the category's other mod stays locked.
  const auto rows = StoreRows(root / "data/prefs.sqlite");
  EXPECT_EQ(rows.at("UNLOCK_CATEGORY_TRENDING"), "int:1");
  EXPECT_EQ(rows.at("UNLOCK_CATEGORY_POPULAR"), "int:1");
  EXPECT_EQ(rows.at("UNLOCK_MOD_Tabi"), "int:1");
  EXPECT_EQ(rows.count("UNLOCK_MOD_Sonic"), 0u);
  EXPECT_EQ(rows.count("UNLOCK_CATEGORY_VANILLA"), 0u);
  EXPECT_EQ(rows.count("UNLOCK_CATEGORY_GAME"), 0u);
  EXPECT_EQ(rows.count("COIN"), 0u) << "a category pays no coins";
  // The analytics: the unlock's event, the choice's interstitial request; the category's rewarded
  // video has no event name, so no "show_reward_" event.
  EXPECT_TRUE(Sent("unlock_category_POPULAR"));
  EXPECT_TRUE(Sent("show_inter_click_select_category_POPULAR"));
  for (const auto& line : AnalyticsLines()) EXPECT_EQ(line.find("show_reward_"), std::string::npos) << line;
}

}  // namespace
}  // namespace hub_test
