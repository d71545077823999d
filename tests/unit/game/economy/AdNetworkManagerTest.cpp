/*
 * Exercises the advertisement manager: when an interstitial may show, when a reward is granted,
 * and that the caller's continuation runs in the end. The fixture tests replace the mediation
 * service with a fake that logs each call, set the clock by hand, and raise the service's events
 * themselves to play the advertisement's part. Later tests run the manager with the house-ads
 * provider on the frame clock, and the last one reads the settings files from the resources
 * folder. Service, clock, popup handler and settings folder are process-wide, so whoever sets one
 * resets it afterwards.
 */
#include "game/economy/AdNetworkManager.h"

#include "engine/input/InputEvent.h"
#include "engine/platform/Runtime.h"
#include "engine/services/AdService.h"
#include "engine/services/HouseAds.h"
#include "engine/ui/Widgets.h"
#include "game/framework/Settings.h"
#include "game/startup/StartupConfig.h"
#include "unit/game/core/RecordedAnalytics.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Scene;
using engine::SceneManager;

// A mediation service whose readiness the test sets and whose events the test raises.
class FakeAds final : public engine::services::AdMediation {
 public:
  // Refers to the fixture's log, so the manager's requests, the fake's entries and the popup
  // handler's entry share one ordered list.
  std::vector<std::string>& calls;
  // The handlers the manager registers through SetEvents; a test calls them directly to play an
  // advertisement's opening, reward or close.
  engine::services::AdEvents events;
  bool interstitialReady = true;
  bool rewardedAvailable = true;
  explicit FakeAds(std::vector<std::string>& log) : calls(log) {}

  void Initialize(std::string_view key) override { calls.push_back("init " + std::string(key)); }
  void ValidateIntegration() override { calls.push_back("validate"); }
  void SetEvents(engine::services::AdEvents e) override {
    events = std::move(e);
    calls.push_back("events");
  }
  void LoadInterstitial() override { calls.push_back("load"); }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial(std::string_view) override { calls.push_back("show-inter"); }
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
  void ShowRewardedVideo(std::string_view) override { calls.push_back("show-rewarded"); }
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

// A manager started in a scene on a manual game clock, with the fake service.
class AdManager : public ::testing::Test {
 protected:
  // The service, clock and popup handler go in before the scene loads, because the manager already
  // calls the service when it starts in the first frame.
  void SetUp() override {
    auto fake = std::make_unique<FakeAds>(calls);
    // The service slot takes ownership on the next line; this raw pointer stays usable until
    // TearDown replaces the service.
    ads = fake.get();
    engine::services::SetAdMediation(std::move(fake));
    AdNetworkManager::SetClock([this] { return now; });
    AdNetworkManager::SetNoVideoPopup([this] { calls.push_back("no-video-popup"); });
    h.Load("Hub", [this](Scene& s) {
      auto* m = s.CreateRoot("AdNetworkManager")->AddComponent<AdNetworkManager>();
      m->appKeyAndroid = "app-key";
      m->isTest = testMode;
    });
    h.Frame();  // Start
    manager = AdNetworkManager::Instance();
    // Moves the start-up calls aside so that each test begins with an empty log and sees only what
    // it caused.
    startCalls = calls;
    calls.clear();
  }
  // The clock and popup lambdas capture this fixture and the fake refers to its log, so all three
  // must be gone before the fixture is destroyed.
  void TearDown() override {
    AdNetworkManager::SetClock({});
    AdNetworkManager::SetNoVideoPopup({});
    engine::services::SetAdMediation(nullptr);
  }

  // Requests an interstitial at `t`; answers "now" when the continuation ran at once, "shown" when an
  // advertisement was asked for (and then closes it `closeAfter` seconds later), "lost" otherwise.
  std::string Interstitial(double t, bool force = false, double closeAfter = -1) {
    now = t;
    calls.clear();
    bool ran = false;
    manager->ShowInterstitialAd([&ran] { ran = true; }, "", force);
    // Must be read before the close below, since closing appends a load to the log and show-inter
    // would no longer be the last entry.
    const bool shown = !calls.empty() && calls.back() == "show-inter";
    if (ran && !shown) return "now";
    if (!shown) return "lost";
    // With the default of -1 the advertisement is left open: no close event is raised, so the
    // manager's last-shown time does not move.
    if (closeAfter >= 0) {
      now = t + closeAfter;
      ads->events.onInterstitialOpened();
      ads->events.onInterstitialClosed();
      if (!ran) return "lost";
    }
    return "shown";
  }

  testsupport::FrameHarness h;
  RecordedAnalytics analytics;
  std::vector<std::string> calls, startCalls;
  // Borrowed from the service slot, which owns the fake.
  FakeAds* ads = nullptr;
  AdNetworkManager* manager = nullptr;
  double now = 0;
  bool testMode = false;
};

TEST_F(AdManager, StartsTheServiceOnceKeepsOneManagerAndForwardsPause) {
  // The order is checked too: the first load is requested before the event handlers are
  // registered.
  EXPECT_EQ(startCalls, (std::vector<std::string>{"init app-key", "validate", "load", "events"}));
  h.Load("Other", [](Scene& s) { s.CreateRoot("AdNetworkManager")->AddComponent<AdNetworkManager>(); });
  h.Frame();
  EXPECT_TRUE(calls.empty()) << "a second manager destroys itself before it starts";
  EXPECT_EQ(AdNetworkManager::Instance(), manager);
  // Living in the persistent scene is what lets the manager outlast the load of Other.
  EXPECT_EQ(manager->node().GetScene(), &SceneManager::Instance().Persistent());

  // Pause and resume reach the service through the runtime's pause phase.
  h.Inject({engine::input::EventType::FocusLost});
  // Each focus event gets a frame of its own, so pause and resume are delivered separately and in
  // order.
  h.Frame();
  h.Inject({engine::input::EventType::FocusGained});
  h.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(AdManager, InterstitialCapsOnTheGameClock) {
  // No interstitial in the first 90 s, even forced.
  EXPECT_EQ(Interstitial(10, true), "now");
  // Just under the 90 s limit, so the request still falls through to its continuation.
  EXPECT_EQ(Interstitial(89.9, false), "now");
  // Shown at 200, closed at 230: a request at 300 falls through, at 320 it shows, forced at 300 it shows.
  EXPECT_EQ(Interstitial(200, false, 30), "shown");
  EXPECT_EQ(calls, (std::vector<std::string>{"show-inter", "load"})) << "the close asks for the next one";
  // The cap counts from the close, not from the request: 200 + 30 = 230.
  EXPECT_EQ(manager->lastShowInter, 230.f);
  // 300 - 230 = 70 s, under the 90 s gap. Forcing skips this gap, though not the opening 90 s
  // checked above.
  EXPECT_EQ(Interstitial(300), "now");
  EXPECT_EQ(Interstitial(300, true), "shown");
  // 320 - 230 = 90 s, so the limit itself is allowed. The forced advertisement at 300 was never
  // closed and therefore did not restart the count.
  EXPECT_EQ(Interstitial(320), "shown");
}

TEST_F(AdManager, ARewardedCloseBlocksEveryInterstitialFor90Seconds) {
  now = 500;
  bool granted = false;
  manager->ShowRewardedAds([&] { granted = true; }, "unlock_song_x");
  ads->events.onRewardedOpened();
  ads->events.onRewarded({});
  ads->events.onRewardedClosed();
  // The reward event alone does not call back here; the manager grants once the close arrives.
  EXPECT_TRUE(granted);
  // The close was at 500, so the block lasts until 590. Unlike the gap between interstitials, it
  // holds for forced requests as well.
  EXPECT_EQ(Interstitial(589.9, true), "now");
  EXPECT_EQ(Interstitial(589.9), "now");
  EXPECT_EQ(Interstitial(590), "shown");
}

TEST_F(AdManager, ContinuationRunsInEveryOutcome) {
  ads->interstitialReady = false;
  // At 1000 s no time cap applies, so readiness alone decides this outcome.
  EXPECT_EQ(Interstitial(1000), "now");
  EXPECT_EQ(calls, (std::vector<std::string>{"load"})) << "not ready: continue, then ask for one";

  // The shown one keeps its continuation until it closes; a later shown request replaces it.
  ads->interstitialReady = true;
  now = 1000;
  int first = 0, second = 0;
  manager->ShowInterstitialAd([&] { ++first; }, "select_song", false);
  // While the advertisement is on screen the continuation is held back and runs on the close.
  EXPECT_EQ(first, 0);
  ads->events.onInterstitialClosed();
  EXPECT_EQ(first, 1);
  now = 1200;
  manager->ShowInterstitialAd([&] { ++second; }, "", true);
  ads->events.onInterstitialClosed();
  // The second close runs only the newer continuation; the first must not fire again.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // A request without a continuation lets the advertisement play over the screen.
  now = 1400;
  // The following close must cope with there being no continuation to run.
  manager->ShowInterstitialAd(nullptr, "", false);
  ads->events.onInterstitialClosed();
  // Three interstitials were shown, but only the one with a placement name is reported.
  EXPECT_EQ(analytics.Events(), (std::vector<std::string>{"design show_inter_click_select_song"}));
}

TEST_F(AdManager, RewardOnlyWhenTheRewardEventCameBeforeTheClose) {
  struct Case {
    const char* name;
    std::vector<const char*> events;  // raised after the show
    bool granted;
  };
  const Case cases[] = {
      {"watched to the end", {"opened", "rewarded", "closed"}, true},
      {"closed early", {"opened", "closed"}, false},
      {"reward after the close", {"opened", "closed", "rewarded"}, false},
  };
  // The clock stays at 0 throughout, so the opening 90 s that hold back interstitials do not hold
  // back rewarded videos.
  for (const Case& c : cases) {
    int granted = 0;
    manager->ShowRewardedAds([&] { ++granted; }, "");
    for (const char* e : c.events) {
      if (std::string(e) == "opened") ads->events.onRewardedOpened();
      if (std::string(e) == "rewarded") ads->events.onRewarded({});
      if (std::string(e) == "closed") ads->events.onRewardedClosed();
    }
    // Opened, rewarded, closed grants exactly once. If the close comes first, the request is
    // finished and a later reward event grants nothing.
    EXPECT_EQ(granted, c.granted ? 1 : 0) << c.name;
  }
  EXPECT_TRUE(analytics.Events().empty()) << "no placement name, no event";
}

TEST_F(AdManager, NoVideoShowsThePopupAndDropsTheCallback) {
  ads->rewardedAvailable = false;
  int granted = 0;
  manager->ShowRewardedAds([&] { ++granted; }, "unlock_new_mod_Sonic");
  // The popup is the only entry: no video was requested from the service.
  EXPECT_EQ(calls, (std::vector<std::string>{"no-video-popup"}));
  ads->rewardedAvailable = true;
  // A request without a callback, followed by a full reward, shows that the callback of the
  // refused request was dropped and not kept for the next video.
  manager->ShowRewardedAds(nullptr, "unlock_song_x");
  ads->events.onRewarded({});
  ads->events.onRewardedClosed();
  EXPECT_EQ(granted, 0);
  // Only the video that was really shown is reported; the refused request leaves no event.
  EXPECT_EQ(analytics.Events(), (std::vector<std::string>{"design show_reward_unlock_song_x"}));
}

class AdManagerTestMode : public AdManager {
 protected:
  // The flag has to be set before the base SetUp, which copies it into the manager while building
  // the scene.
  void SetUp() override {
    testMode = true;
    AdManager::SetUp();
  }
};

TEST_F(AdManagerTestMode, NothingIsShownAndRewardsComeAtOnce) {
  EXPECT_EQ(Interstitial(500, false), "now");
  now = 600;
  bool ran = false;
  manager->ShowInterstitialAd([&] { ran = true; }, "view_button", true);
  int granted = 0;
  manager->ShowRewardedAds([&] { ++granted; }, "unlock_test2bopeebo");
  EXPECT_TRUE(ran);
  EXPECT_EQ(granted, 1);
  // Test mode keeps every request away from the service, including the load that otherwise follows
  // an interstitial request.
  EXPECT_TRUE(calls.empty()) << ::testing::PrintToString(calls);
  // The named interstitial request is still reported in test mode, the rewarded one is not.
  EXPECT_EQ(analytics.Events(), (std::vector<std::string>{"design show_inter_click_view_button"}));
}

TEST(AdManagerInstance, MadeOnDemandWithEmptySettingsAndKeptAcrossScenes) {
  testsupport::FrameHarness h;
  h.Load("A", [](Scene&) {});
  // Scene A contains no manager, so Instance has to create one, with an empty key and test mode
  // off.
  AdNetworkManager* m = AdNetworkManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->appKeyAndroid, "");
  EXPECT_FALSE(m->isTest);
  h.Load("B", [](Scene&) {});
  EXPECT_EQ(AdNetworkManager::Instance(), m);
}

// With the house-ads provider on the frame clock: a scene change's interstitial, closed by a tap.
TEST(AdManagerWithHouseAds, InterstitialContinuationRunsWhenTheAdvertisementIsClosed) {
  // Short, fixed times let RunFor step past each stage: loaded after 0.5 s, closable after 2 s.
  engine::services::HouseAdsConfig config;
  config.interstitialLoadSec = 0.5;
  config.interstitialCloseAfterSec = 2;
  auto house = std::make_unique<engine::services::HouseAds>(config);
  auto* provider = house.get();
  engine::services::SetAdMediation(std::move(house));
  testsupport::FrameHarness h;
  h.Load("A", [](Scene& s) { s.CreateRoot("AdNetworkManager")->AddComponent<AdNetworkManager>(); });
  h.Frame();
  AdNetworkManager* m = AdNetworkManager::Instance();
  int continued = 0;
  h.RunFor(60);
  m->ShowInterstitialAd([&] { ++continued; }, "", false);
  EXPECT_EQ(continued, 1) << "inside the first 90 s";
  // 60 + 31 = 91 s, just past the opening 90 s.
  h.RunFor(31);
  m->ShowInterstitialAd([&] { ++continued; }, "", false);
  EXPECT_EQ(provider->Showing(), engine::services::HouseAds::Kind::Interstitial);
  // Longer than the 2 s before closing is allowed, so the AdClose button can be found and clicked.
  h.RunFor(2.1);
  // Still the count from the first request: the second continuation waits for the click.
  EXPECT_EQ(continued, 1);
  engine::SceneManager::Instance().Find("AdClose")->GetComponent<engine::ui::Button>()->Click();
  EXPECT_EQ(continued, 2);
  // The close asked for the next one; it is not shown again within 90 s.
  h.RunFor(1);
  // One second covers the 0.5 s load, so the next advertisement is ready and only the 90 s gap
  // keeps it from showing.
  EXPECT_TRUE(m->IsInterstitialAdsAvailable());
  m->ShowInterstitialAd([&] { ++continued; }, "", false);
  EXPECT_EQ(continued, 3);
  EXPECT_EQ(provider->Showing(), engine::services::HouseAds::Kind::None);
  h.Frame();
  engine::services::SetAdMediation(nullptr);
}

// With the house-ads provider: a rewarded video watched to the end grants, one closed early does not.
TEST(AdManagerWithHouseAds, RewardedVideoWatchedOrClosedEarly) {
  engine::services::HouseAdsConfig config;
  config.rewardedLoadSec = 1;
  config.rewardedDurationSec = 5;
  engine::services::SetAdMediation(std::make_unique<engine::services::HouseAds>(config));
  testsupport::FrameHarness h;
  h.Load("A", [](Scene& s) { s.CreateRoot("AdNetworkManager")->AddComponent<AdNetworkManager>(); });
  h.Frame();
  AdNetworkManager* m = AdNetworkManager::Instance();
  auto close = [] { engine::SceneManager::Instance().Find("AdClose")->GetComponent<engine::ui::Button>()->Click(); };
  int granted = 0;
  // Beyond the 1 s loading time, so a video is available when it is asked for.
  h.RunFor(1.5);
  m->ShowRewardedAds([&] { ++granted; }, "unlock_song_x");
  // Runs past the 5 s length of the video, which earns the reward but leaves the video open.
  h.RunFor(5.2);
  EXPECT_EQ(granted, 0) << "granted on the close, not before";
  close();
  EXPECT_EQ(granted, 1);
  h.RunFor(1.5);
  m->ShowRewardedAds([&] { ++granted; }, "unlock_song_y");
  // Only 3 of the 5 s are watched before the close. The 5 s run afterwards makes sure that no
  // reward arrives late.
  h.RunFor(3);
  close();
  h.RunFor(5);
  EXPECT_EQ(granted, 1);
  engine::services::SetAdMediation(nullptr);
}

// The settings files the game ships are read without a complaint and hold their documented values.
TEST(ShippedSettings, ReadCleanly) {
  testsupport::FrameHarness h;
  h.CaptureLog();
  const auto folder = std::filesystem::path(BEATBOUT_SOURCE_DIR) / "resources/settings";
  Vask::Settings::SetFolder(folder);
  // The count is compared with this starting value, not with zero, so errors logged earlier in the
  // process do not matter.
  const int errors = engine::log::ErrorCount();
  EXPECT_TRUE(Vask::Settings::Read("startup").Loaded());
  const StartupConfig startup = StartupConfig::Resolve(Vask::Settings::Read("startup"), "", {"content"});
  EXPECT_EQ(startup.switchTimeoutSec, 10);
  EXPECT_NE(startup.switchUrl.find("/content/pack/mod-switch.txt"), std::string::npos) << startup.switchUrl;
  h.Load("A", [](Scene& s) { s.CreateRoot("AdNetworkManager")->AddComponent<AdNetworkManager>()->LoadSettings(); });
  EXPECT_FALSE(AdNetworkManager::Instance()->appKeyAndroid.empty());
  EXPECT_FALSE(AdNetworkManager::Instance()->isTest);
  const auto ads = engine::services::HouseAdsConfig::Load(folder / "ads.json");
  EXPECT_EQ(ads.rewardedDurationSec, 5.0);
  EXPECT_EQ(engine::log::ErrorCount(), errors) << ::testing::PrintToString(h.Lines());
  // The folder is process-wide; resetting it keeps these files out of later tests.
  Vask::Settings::SetFolder({});
}

}  // namespace
