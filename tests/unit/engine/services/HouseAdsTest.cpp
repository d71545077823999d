/*
 * Drives HouseAds through a small scene on virtual time, with no real waiting. The fixture builds
 * a game scene with one button, Make creates a provider whose callbacks append words to events,
 * and Frame and Run advance the clock in steps of 0.1 s. Tests then show, close or pause
 * advertisements and compare the words, the scene nodes and the input that reaches the game. Timed
 * checks stop a little short of a limit and then pass it by a frame or two. The last two tests
 * need no scene: they cover config parsing and the global provider slot.
 */
#include "support/FrameHarness.h"
#include "engine/input/Input.h"
#include "engine/services/AdService.h"
#include "engine/services/HouseAds.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::services::AdEvents;
using engine::services::HouseAds;
using engine::services::HouseAdsConfig;
using Kind = HouseAds::Kind;

// Frames of the scene tree on the frame clock (virtual time), with the provider's events as words.
class HouseAdsTest : public ::testing::Test {
 protected:
  // The button is centred on a 1080 by 1920 screen, so its middle is {540, 960}, the point the
  // tests probe to see whether the game can be reached.
  void SetUp() override {
    engine::ui::Canvas::SetScreenSize(1080, 1920);
    auto& sm = engine::SceneManager::Instance();
    sm.Register("Game", [](engine::Scene& s) {
      engine::Node* canvas = s.CreateRoot("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      auto button = engine::Node::Create("PlayButton");
      button->AddComponent<engine::ui::RectTransform>()->SetAnchored({0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0});
      button->AddComponent<engine::ui::Blocker>();
      button->AddComponent<engine::ui::Button>();
      canvas->AddChild(std::move(button));
    });
    sm.LoadScene("Game");
    Frame();
  }
  void TearDown() override {
    // The provider goes first, because its advertisement lives in a scene owned by the
    // SceneManager that is shut down next.
    ads.reset();
    engine::SceneManager::Instance().Shutdown();
  }

  // Can be called repeatedly in a test: the assignment destroys the previous provider, but events
  // is not cleared. The callbacks are set before Initialize and capture this, so they write
  // straight into the fixture.
  void Make(HouseAdsConfig config) {
    ads = std::make_unique<HouseAds>(config);
    ads->SetAds({{"Alphabet", {}}, {"Door", {}}});
    AdEvents e;
    e.onInterstitialOpened = [this] { events.push_back("inter-opened"); };
    e.onInterstitialClosed = [this] { events.push_back("inter-closed"); };
    e.onRewardedOpened = [this] { events.push_back("rewarded-opened"); };
    e.onRewarded = [this](const engine::services::AdReward&) { events.push_back("rewarded"); };
    e.onRewardedClosed = [this] { events.push_back("rewarded-closed"); };
    ads->SetEvents(std::move(e));
    ads->Initialize("key");
  }
  void Frame(double dt = 0.1) { frames.Frame(dt); }
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count, so a product such as 5.999
    // still gives 6 frames and not 5.
    for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5); i < n; ++i) Frame();
  }
  engine::Node* Find(const char* name) { return engine::SceneManager::Instance().Find(name); }
  engine::Vec2 Centre(const char* name) {
    // The node must exist and have a RectTransform; neither lookup is checked for null.
    return Find(name)->GetComponent<engine::ui::RectTransform>()->CanvasCenter();
  }

  static engine::input::InputEvent Key(engine::input::EventType type, const char* key) {
    engine::input::InputEvent e;
    e.type = type;
    e.key = key;
    return e;
  }

  testsupport::FrameHarness frames;
  std::unique_ptr<HouseAds> ads;
  // Members are destroyed from the last to the first, so events would go before the provider whose
  // callbacks write to it. TearDown resets ads earlier, while events is still alive.
  std::vector<std::string> events;
};

TEST_F(HouseAdsTest, InterstitialReadiesAfterItsLoadAndClosesOnlyAfterItsCountdown) {
  HouseAdsConfig c;
  c.interstitialLoadSec = 1.0;
  c.interstitialCloseAfterSec = 3.0;
  Make(c);
  // 0.5 s is short of the 1.0 s load; the 0.6 s that follow bring it to 1.1 s, one frame beyond
  // it.
  Run(0.5);
  EXPECT_FALSE(ads->IsInterstitialReady());
  Run(0.6);
  ASSERT_TRUE(ads->IsInterstitialReady());

  auto& input = engine::input::Input::Instance();
  frames.Inject(Key(engine::input::EventType::KeyDown, "A"));  // held as the ad opens
  Frame();
  ASSERT_TRUE(input.GetKey("A"));

  ads->ShowInterstitial();
  // The opened event is raised during the next frame, so a caller of ShowInterstitial is not
  // called back before it returns.
  EXPECT_TRUE(events.empty()) << "no event from inside the show call";
  EXPECT_EQ(ads->Showing(), Kind::Interstitial);
  EXPECT_EQ(ads->ShowingTitle(), "Alphabet");
  EXPECT_FALSE(ads->IsInterstitialReady()) << "a shown advertisement is used up";
  ASSERT_NE(Find("HouseAd"), nullptr);
  // The advertisement hangs in the persistent scene, apart from the nodes of the Game scene.
  EXPECT_EQ(Find("HouseAd")->GetScene(), &engine::SceneManager::Instance().Persistent());
  EXPECT_FALSE(Find("AdClose")->ActiveInHierarchy());
  frames.Inject(Key(engine::input::EventType::KeyDown, "S"));
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"inter-opened"}));

  // Swallows input: the game's button under the advertisement cannot be reached, and the game
  // hears no key: the held one is released at the next frame, new presses do not arrive.
  EXPECT_EQ(engine::ui::EventSystem::Instance().HandlerAt({540, 960}), nullptr);
  // No KeyUp was injected for A: taking input away from the game makes the held key report a
  // release, so game code does not see it stuck down.
  EXPECT_TRUE(input.GetKeyUp("A"));
  EXPECT_FALSE(input.GetKey("A"));
  EXPECT_FALSE(input.GetKeyDown("S"));
  EXPECT_TRUE(input.Events().empty());

  // One frame has run since the show, so this reaches 2.6 s of the 3.0 s countdown. The next 0.6 s
  // reach 3.2 s.
  Run(2.5);
  EXPECT_FALSE(ads->Close()) << "still counting down";
  Run(0.6);
  ASSERT_TRUE(Find("AdClose")->ActiveInHierarchy());
  EXPECT_NE(engine::ui::EventSystem::Instance().HandlerAt(Centre("AdClose")), nullptr);
  // The closed event is raised inside Click, unlike the opened one, which waits for a frame. The
  // screen's node is looked for only after another frame.
  Find("AdClose")->GetComponent<engine::ui::Button>()->Click();
  EXPECT_EQ(events, (std::vector<std::string>{"inter-opened", "inter-closed"}));
  EXPECT_EQ(ads->Showing(), Kind::None);
  Frame();
  EXPECT_EQ(Find("HouseAd"), nullptr);
  EXPECT_NE(engine::ui::EventSystem::Instance().HandlerAt({540, 960}), nullptr) << "input reaches the game again";
  frames.Inject(Key(engine::input::EventType::KeyDown, "S"));
  Frame();
  EXPECT_TRUE(input.GetKeyDown("S"));
  EXPECT_FALSE(ads->IsInterstitialReady()) << "the next one needs a load request";
}

// Escape (and a controller's B) close the advertisement as its button does, and only when it
// may; the key does not reach the game under it.
TEST_F(HouseAdsTest, EscapeClosesOnceTheCloseButtonShows) {
  HouseAdsConfig c;
  c.interstitialLoadSec = 0.1;
  c.interstitialCloseAfterSec = 1.0;
  Make(c);
  Run(0.2);
  ASSERT_TRUE(ads->IsInterstitialReady());
  ads->ShowInterstitial();
  Frame();
  // About 0.1 s of the 1.0 s countdown has passed, so Escape has to be ignored here.
  frames.Inject(Key(engine::input::EventType::KeyDown, "Escape"));
  Frame();
  EXPECT_EQ(ads->Showing(), Kind::Interstitial) << "still counting down";
  frames.Inject(Key(engine::input::EventType::KeyUp, "Escape"));
  Run(1.1);
  ASSERT_TRUE(Find("AdClose")->ActiveInHierarchy());
  // Uses the controller's button for the close that succeeds, so both keys are covered: Escape
  // while it is too early and PadB once it is allowed.
  frames.Inject(Key(engine::input::EventType::KeyDown, "PadB"));
  Frame();
  EXPECT_EQ(ads->Showing(), Kind::None);
  EXPECT_EQ(events, (std::vector<std::string>{"inter-opened", "inter-closed"}));
  EXPECT_FALSE(engine::input::Input::Instance().GetKeyDown("PadB")) << "the game does not hear the closing key";
}

TEST_F(HouseAdsTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  HouseAdsConfig c;
  c.rewardedLoadSec = 2.0;
  c.rewardedDurationSec = 5.0;
  Make(c);
  Run(1.5);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  Run(0.6);
  ASSERT_TRUE(ads->IsRewardedVideoAvailable());

  ads->ShowRewardedVideo();
  Frame();
  ASSERT_TRUE(Find("AdClose")->ActiveInHierarchy()) << "a rewarded video can be closed at any time";
  // With the frame above this makes 4.6 s of 5.0 s, so no reward yet. After another 0.6 s the
  // video is at 5.2 s and the reward is raised, ahead of the close.
  Run(4.5);
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded-opened"}));
  Run(0.6);
  EXPECT_TRUE(ads->Close());
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded-opened", "rewarded", "rewarded-closed"}));

  // The next one loads rewardedLoadSec after the close; closing it early raises only the close.
  events.clear();
  Run(1.5);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  Run(0.6);
  ASSERT_TRUE(ads->IsRewardedVideoAvailable());
  ads->ShowRewardedVideo();
  // Titles follow the order given to SetAds: the first show took Alphabet, this one takes Door.
  EXPECT_EQ(ads->ShowingTitle(), "Door");
  Run(2.0);
  Find("AdClose")->GetComponent<engine::ui::Button>()->Click();
  // Runs on to 7.0 s after the show, past the 5.0 s at which a reward would have come had the
  // video stayed open.
  Run(5.0);
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded-opened", "rewarded-closed"}));
}

TEST_F(HouseAdsTest, PauseHoldsTheCountdown) {
  HouseAdsConfig c;
  c.rewardedLoadSec = 0;
  c.rewardedDurationSec = 2.0;
  Make(c);
  // A load time of 0 makes the video available straight after Initialize, before any frame has
  // run.
  ASSERT_TRUE(ads->IsRewardedVideoAvailable());
  ads->ShowRewardedVideo();
  Run(1.0);
  ads->OnApplicationPause(true);
  Run(5.0);
  // One of two seconds was used before the pause and the five paused seconds must not count. The
  // tolerance of 0.11 allows for one 0.1 s frame either way.
  EXPECT_NEAR(ads->CountdownLeft(), 1.0, 0.11);
  ads->OnApplicationPause(false);
  Run(1.2);
  EXPECT_EQ(events.back(), "rewarded");
}

TEST_F(HouseAdsTest, FillRateAndAvailabilityDecideWhatLoads) {
  struct Case {
    double fillRate;
    bool rewardedAvailable;
    int interstitialsFilled;  // of 20 load requests
    bool rewardedEver;
  };
  // The third case fills all interstitials but turns rewarded videos off, which shows that the two
  // settings act separately.
  for (const Case& k : {Case{1.0, true, 20, true}, Case{0.0, true, 0, false}, Case{1.0, false, 20, false}}) {
    HouseAdsConfig c;
    c.fillRate = k.fillRate;
    c.rewardedAvailable = k.rewardedAvailable;
    c.interstitialLoadSec = 0.5;
    c.rewardedLoadSec = 0.5;
    Make(c);
    int filled = 0;
    bool rewarded = false;
    for (int i = 0; i < 20; ++i) {
      ads->LoadInterstitial();
      Run(0.6);
      if (ads->IsInterstitialReady()) {
        ++filled;
        ads->ShowInterstitial();
        // The interstitial countdown keeps its default here, and 3.1 s has to cover it: Close
        // returns false while it is still running, which would leave the advertisement up for the
        // next round.
        Run(3.1);
        ads->Close();
      }
      rewarded = rewarded || ads->IsRewardedVideoAvailable();
    }
    EXPECT_EQ(filled, k.interstitialsFilled) << k.fillRate;
    EXPECT_EQ(rewarded, k.rewardedEver) << k.fillRate;
  }
  // A partial fill rate fills some loads, the same ones for the same seed.
  auto draw = [this] {
    HouseAdsConfig c;
    c.fillRate = 0.5;
    c.seed = 42;
    c.interstitialLoadSec = 0;
    Make(c);
    std::string fills;
    for (int i = 0; i < 40; ++i) {
      ads->LoadInterstitial();
      fills += ads->IsInterstitialReady() ? '1' : '0';
      if (ads->IsInterstitialReady()) ads->ShowInterstitial(), Run(3.1), ads->Close();
    }
    return fills;
  };
  const std::string first = draw();
  EXPECT_EQ(draw(), first);
  // Both outcomes must occur, otherwise two equal strings could simply mean that everything or
  // nothing was filled.
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(first.find('0'), std::string::npos);
}

TEST_F(HouseAdsTest, ShowWithoutAnAdvertisementShowsNothing) {
  Make({});
  ads->ShowInterstitial();
  ads->ShowRewardedVideo();
  Run(1.0);
  EXPECT_EQ(ads->Showing(), Kind::None);
  EXPECT_TRUE(events.empty());
  // The provider going away takes its screen with it, and a late tap finds nothing to close.
  Run(2.0);
  ads->ShowRewardedVideo();
  ASSERT_EQ(ads->Showing(), Kind::Rewarded);
  // The button pointer is used only before the next frame, after which the screen can no longer be
  // found. No frame runs between the show and the reset either, so even the opened event is not
  // raised.
  auto* close = Find("AdClose")->GetComponent<engine::ui::Button>();
  ads.reset();
  close->Click();
  Frame();
  EXPECT_EQ(Find("HouseAd"), nullptr);
  EXPECT_TRUE(events.empty());
}

TEST(HouseAdsConfig, BadMembersKeepTheirDefaults) {
  const HouseAdsConfig d;
  // Each bad member falls back by itself: 1.5 is too large for a rate, -1 is negative, "long" is
  // not a number and 0 is not a boolean. The two valid members beside them are still taken.
  auto c = HouseAdsConfig::Parse(
      R"({"fillRate": 1.5, "interstitialLoadSec": -1, "rewardedDurationSec": "long", "rewardedAvailable": 0,
          "rewardedLoadSec": 4, "interstitialCloseAfterSec": 2})",
      "ads.json");
  EXPECT_EQ(c.fillRate, d.fillRate);
  EXPECT_EQ(c.interstitialLoadSec, d.interstitialLoadSec);
  EXPECT_EQ(c.rewardedDurationSec, d.rewardedDurationSec);
  EXPECT_EQ(c.rewardedAvailable, d.rewardedAvailable);
  EXPECT_EQ(c.rewardedLoadSec, 4);
  EXPECT_EQ(c.interstitialCloseAfterSec, 2);
  EXPECT_EQ(HouseAdsConfig::Parse("not json", "x").fillRate, d.fillRate);
}

TEST(AdService, NullProviderUntilOneIsSet) {
  EXPECT_FALSE(engine::services::GetAdMediation().IsInterstitialReady());
  engine::services::SetAdMediation(std::make_unique<HouseAds>());
  EXPECT_NE(dynamic_cast<HouseAds*>(&engine::services::GetAdMediation()), nullptr);
  engine::services::SetAdMediation(nullptr);
  EXPECT_EQ(dynamic_cast<HouseAds*>(&engine::services::GetAdMediation()), nullptr);
}

}  // namespace
