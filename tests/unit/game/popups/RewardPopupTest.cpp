// The reward popups of the host: their contents, and the claim paths through the advertisements to
// the coins (with their analytics item ids) and the caller's step.
#include "unit/game/popups/PopupFixture.h"

#include "engine/ui/Drawables.h"
#include "game/popups/PopupViews.h"
#include "game/popups/RewardPopupController.h"

#include <functional>

namespace {

namespace names = popupnames;

// One static sprite, because the tests compare shared pointers: a new sprite per call would never
// equal the one the popup was given.
std::shared_ptr<const engine::render::Sprite> Icon() {
  static auto icon = std::make_shared<engine::render::Sprite>();
  return icon;
}

struct PopupCase {
  const char* name;
  std::function<void(PopupManager&)> open;
  const char* title;
  engine::Color frame;
  bool coinIcon;  // the coin picture, else Icon() (or the music picture when bgm)
  bool bgmIcon;
  const char* count;
  // True when the claim button with its video is offered, false when the OK button is. The two are
  // never expected together.
  bool ad;
  // Label of the OK button; left empty and not read when ad is true.
  const char* button;
};

TEST_F(PopupTest, EachRewardPopupShowsItsTableRow) {
  const PopupCase cases[] = {
      {"more coin",
       [](PopupManager& m) { m.ShowMoreCoinPopup(); },
       "NEED MORE COIN?",
       {0.88f, 0, 0.71f, 1},
       true,
       false,
       "+ 15",
       true,
       ""},
      {"bf",
       [](PopupManager& m) { m.ShowUnlockBfPopup(Icon()); },
       "NEW ITEM UNLOCKED",
       {1, 0.31f, 0, 1},
       false,
       false,
       "+ 3",
       false,
       "OK"},
      {"bgm",
       [](PopupManager& m) { m.ShowUnlockBgmPopup(); },
       "NEW ITEM UNLOCKED",
       {0, 0.81f, 1, 1},
       false,
       true,
       "+ 3",
       false,
       "OK"},
      {"mod",
       [](PopupManager& m) { m.ShowNewModAtHomePopup(nullptr, Icon()); },
       "NEW MOD UNLOCKED",
       {0, 0.81f, 1, 1},
       false,
       false,
       "+ 10",
       false,
       "CLAIM"},
      {"coin",
       [](PopupManager& m) { m.ShowCoinRewardPopup("UNLOCK BATTLE REWARD", 25, nullptr); },
       "UNLOCK BATTLE REWARD",
       {0.88f, 0, 0.71f, 1},
       true,
       false,
       "+ 25",
       false,
       "OK"},
  };
  for (const PopupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing closes the popup between rows, so a title, icon or button left over from the
    // previous row shows up as a mismatch.
    c.open(*popups);  // each replaces the last one's content
    EXPECT_TRUE(Visible(names::kRewardPopup));
    EXPECT_EQ(TextOf(names::kRewardTitle), c.title);
    EXPECT_EQ(popups->rewardPopup->frame->color, c.frame);
    const auto& icon = popups->rewardPopup->imgIcon->sprite;
    // The coin flag is looked at first, then the bgm flag; with neither set the icon must be the
    // very sprite passed in.
    EXPECT_EQ(icon, c.coinIcon ? popups->coinSprite : c.bgmIcon ? popups->bgmSprite : Icon());
    EXPECT_EQ(TextOf(names::kTxtTokenReward), c.count);
    EXPECT_EQ(Visible(names::kRewardBtnClaim), c.ad);
    EXPECT_EQ(Visible(names::kRewardBtnOk), !c.ad);
    if (!c.ad) { EXPECT_EQ(TextOf(names::kTxtBtnOk), c.button); }
    // Holds for the more-coin row too, since its decline button comes 3 s later and no time is run
    // here.
    EXPECT_FALSE(Visible(names::kRewardBtnNo));
  }
}

TEST_F(PopupTest, NewModClaimPassesAForcedInterstitialThenCoinsThenTheCallersStep) {
  adClock = 200;  // past the 90 s from start; the last interstitial is no reason to skip a forced one
  std::vector<std::string> steps;
  // The step records the balance at the moment it runs, which proves the order: "with 10 coins"
  // means the reward was added first.
  popups->ShowNewModAtHomePopup(
      [&] { steps.push_back("select mod with " + std::to_string(GameConfig::Coin) + " coins"); }, Icon());
  Tap(names::kRewardBtnOk);
  EXPECT_EQ(ads->interstitialShows, 1) << "the OK button forces an interstitial";
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(GameConfig::Coin, 0) << "no coins before the advertisement closes";
  EXPECT_TRUE(Visible(names::kRewardPopup));

  // Closing the advertisement is what lets the claim go on: coins, the caller's step and the
  // hidden popup all follow from this call.
  ads->CloseInterstitial();
  EXPECT_EQ(steps, (std::vector<std::string>{"select mod with 10 coins"}));
  EXPECT_FALSE(Visible(names::kRewardPopup));
  EXPECT_EQ(analytics.Events().back(), "resource Source Coins 10 type=unlock_item id=unlock_item");
  // Read through a reopened store, so the coins must have been saved. The -1 default tells a
  // missing key from a stored zero.
  EXPECT_EQ(prefs.Reopen()->GetInt("COIN", -1), 10);
}

// adClock is left alone here, unlike the test above that sets it to 200.
TEST_F(PopupTest, OkWithoutAnAdvertisementGrantsAtOnce) {
  // In the first 90 s (and with no interstitial ready) the interstitial step is over at once.
  const struct {
    const char* name;
    // The second argument is the caller's step. Only the coin reward row passes it on; the other
    // two popups take none, hence one step after three claims.
    std::function<void(PopupManager&, std::function<void()>)> open;
    int coins;
  } cases[] = {
      {"bf", [](PopupManager& m, auto) { m.ShowUnlockBfPopup(Icon()); }, 3},
      {"bgm", [](PopupManager& m, auto) { m.ShowUnlockBgmPopup(); }, 3},
      {"coin reward", [](PopupManager& m, auto then) { m.ShowCoinRewardPopup("X", 6, then); }, 6},
  };
  // Coins carry over from row to row, so the expected balance runs 3, 6, 12.
  int total = 0, steps = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.open(*popups, [&] { ++steps; });
    Tap(names::kRewardBtnOk);
    total += c.coins;
    EXPECT_EQ(GameConfig::Coin, total);
    EXPECT_FALSE(Visible(names::kRewardPopup));
    EXPECT_EQ(analytics.Events().back(),
              "resource Source Coins " + std::to_string(c.coins) + " type=unlock_item id=unlock_item");
  }
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(ads->interstitialShows, 0);
}

TEST_F(PopupTest, MoreCoinOfferPaysOnlyForAVideoWatchedToTheEnd) {
  // The analytics event ends in the name of the current scene, so a scene with a known name is
  // loaded first.
  engine::SceneManager::Instance().Register("GachaScene", [](engine::Scene&) {});
  engine::SceneManager::Instance().LoadScene("GachaScene");
  RunFrame();
  popups->ShowMoreCoinPopup();
  // 2.9 s and then 0.2 s more fall on either side of the 3 s delay.
  RunSeconds(2.9);
  EXPECT_FALSE(Visible(names::kRewardBtnNo)) << "the decline button comes 3 s late";
  RunSeconds(0.2);
  EXPECT_TRUE(Visible(names::kRewardBtnNo));

  Tap(names::kRewardBtnClaim);
  ASSERT_EQ(ads->rewardedShows, 1);
  EXPECT_EQ(analytics.Events().back(), "design show_reward_get_more_coin_GachaScene");
  // The claim button has to survive this: the second tap below uses the same open offer and starts
  // another video.
  ads->FinishRewarded(false);  // closed early
  EXPECT_EQ(GameConfig::Coin, 0);
  EXPECT_TRUE(Visible(names::kRewardPopup)) << "the offer stays open";

  Tap(names::kRewardBtnClaim);
  ads->FinishRewarded(true);
  EXPECT_EQ(GameConfig::Coin, 15);
  EXPECT_EQ(analytics.Events().back(), "resource Source Coins 15 type=buy_coin id=buy_coin");
  EXPECT_FALSE(Visible(names::kRewardPopup));

  // The third path: declining closes the popup and leaves the balance at 15.
  popups->ShowMoreCoinPopup();
  RunSeconds(3.1);
  Tap(names::kRewardBtnNo);
  EXPECT_FALSE(Visible(names::kRewardPopup));
  EXPECT_EQ(GameConfig::Coin, 15);
}

TEST_F(PopupTest, AReplacedPopupDropsTheEarlierDeclineTimerAndListeners) {
  popups->ShowMoreCoinPopup();
  // 2 s here and 2 s after the replacement make 4 s, past the 3 s at which the offer's timer would
  // have fired if it were still running.
  RunSeconds(2);
  int steps = 0;
  popups->ShowCoinRewardPopup("UNLOCK BATTLE REWARD", 3, [&] { ++steps; });
  RunSeconds(2);
  EXPECT_FALSE(Visible(names::kRewardBtnNo)) << "the offer's decline button must not appear on the coin popup";
  Tap(names::kRewardBtnOk);
  // Exactly one step and 3 coins from the OK tap, and no rewarded video: the offer's claim did not
  // stay attached.
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(GameConfig::Coin, 3);
  EXPECT_EQ(ads->rewardedShows, 0);
}

TEST_F(PopupTest, RaysTurnOnceEveryTenSeconds) {
  popups->ShowUnlockBgmPopup();
  engine::Node* rays = Find(names::kRewardRays);
  RunFrame();
  const float start = rays->localEulerDegrees.z;
  RunSeconds(2.5);
  // 2.5 s of a 10 s turn is a quarter, 90 degrees, and the minus sign is the direction. The 3
  // degree margin equals about 0.08 s of turning.
  EXPECT_NEAR(rays->localEulerDegrees.z - start, -90.f, 3.f);
  // With two turns running at once, the same 2.5 s would give about -180 degrees.
  popups->ShowUnlockBgmPopup();  // restarting does not stack a second turn
  RunFrame();
  const float again = rays->localEulerDegrees.z;
  RunSeconds(2.5);
  EXPECT_NEAR(rays->localEulerDegrees.z - again, -90.f, 3.f);
}

}  // namespace
