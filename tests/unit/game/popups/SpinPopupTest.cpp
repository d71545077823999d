// The spin-wheel popup end to end (appearance, spin or skip, the coin popup, the caller's step) and the
// dismantle popup's coins.
#include "unit/game/popups/PopupFixture.h"

#include "game/popups/DismantlePopupController.h"
#include "game/popups/PopupViews.h"
#include "game/popups/SpinPopupController.h"
#include "game/popups/WheelItem.h"
#include "game/popups/WheelOutcome.h"

namespace {

namespace names = popupnames;

// A random source that answers a fixed roll first, then `fraction` of every range asked for.
struct FixedRandom {
  float roll;
  // 0 answers with the low end of a range, 1 with the high end, 0.5 with the middle.
  float fraction;
  // Set by the first call and never cleared, so each pass needs a new FixedRandom to get its roll
  // again.
  bool rolled = false;
  // The first answer ignores the range asked for. After that, a range of 10 to 20 with fraction
  // 0.5 gives 15.
  float operator()(float lo, float hi) {
    if (!rolled) {
      rolled = true;
      return roll;
    }
    return lo + (hi - lo) * fraction;
  }
};

TEST_F(PopupTest, SpinPopupGrowsInThenOffersSpinAndSkip) {
  popups->ShowSpinPopup(nullptr);
  engine::Node* wheel = Find("Wheel");
  EXPECT_EQ(wheel->localScale.x, 0.f);
  EXPECT_FLOAT_EQ(Find("WheelDisc")->localEulerDegrees.z, 247.5f);
  EXPECT_FALSE(Visible(names::kBtnSpin));
  EXPECT_FALSE(Visible(names::kBtnSkip));
  // 0.45 s and then 0.1 s more bracket the end of the growth: no buttons yet at the first stop,
  // full size and both buttons at the second.
  RunSeconds(0.45);
  EXPECT_FALSE(Visible(names::kBtnSpin));
  RunSeconds(0.1);
  EXPECT_FLOAT_EQ(wheel->localScale.x, 1.f);
  EXPECT_TRUE(Visible(names::kBtnSpin));
  EXPECT_TRUE(Visible(names::kBtnSkip));
}

// The rolls sit on the band edges: 5 still pays 25, 30 still pays 6, and 30.01 already pays 3.
// Fractions 0 and 1 push the later draws to the ends of their ranges, which must not change the
// prize.
TEST_F(PopupTest, SkipAndSpinPayTheSameRollThroughTheCoinPopup) {
  const struct {
    float roll;
    float fraction;
    int coins;
  } cases[] = {{5, 0.0f, 25}, {5, 1.0f, 25}, {30, 0.0f, 6}, {30, 1.0f, 6}, {30.01f, 0.5f, 3}, {100, 1.0f, 3}};
  // Each row pays twice, once by skip and once by spin, so the balance ends at 136.
  int expectedCoins = 0;
  for (const auto& c : cases) {
    for (bool spin : {false, true}) {
      SCOPED_TRACE(std::to_string(c.roll) + (spin ? " spin " : " skip ") + std::to_string(c.fraction));
      FortuneWheel::SetRandom(FixedRandom{c.roll, c.fraction});
      int steps = 0;
      popups->ShowSpinPopup([&] { ++steps; });
      RunSeconds(0.6);
      // Read before either button is tapped, so the prize is settled before the wheel moves. A new
      // draw on the tap would use the fraction: roll 5 with fraction 1 would become 100 and pay 3,
      // not 25.
      EXPECT_EQ(FortuneWheel::GetRewardNoSpin(), c.coins);
      Tap(spin ? names::kBtnSpin : names::kBtnSkip);
      // Skip and spin share this wait, capped at 1200 frames so that a wheel that never stops
      // fails the test and does not hang it.
      for (int frame = 0; frame < 60 * 20 && Visible(names::kSpinPopup); ++frame) RunFrame();
      ASSERT_FALSE(Visible(names::kSpinPopup)) << "the wheel never stopped";
      EXPECT_EQ(TextOf(names::kRewardTitle), "UNLOCK BATTLE REWARD");
      EXPECT_EQ(TextOf(names::kTxtTokenReward), "+ " + std::to_string(c.coins));
      // The caller's step waits for the OK tap on the coin popup, not for the wheel to stop.
      EXPECT_EQ(steps, 0);
      Tap(names::kRewardBtnOk);
      expectedCoins += c.coins;
      EXPECT_EQ(GameConfig::Coin, expectedCoins);
      EXPECT_EQ(steps, 1);
    }
  }
}

TEST_F(PopupTest, DismantleTurnsADuplicateIntoItsCoins) {
  engine::Node* canvas = Find("SceneCanvas");
  DismantlePopupController* popup = BuildDismantlePopup(canvas);
  const struct {
    RewardType type;
    int id;
    Vector2Int song;
    const char* count;
    const char* songName;  // nullptr: no song name shown
    int coins;
  } cases[] = {
      {RewardType::BG, 0, {}, "+40", nullptr, 40},
      {RewardType::EFFECT, 2, {}, "+20", nullptr, 20},
      {RewardType::NOTE, 5, {}, "+10", nullptr, 10},
      {RewardType::PLAY_TEST2, 0, {1, 2}, "+6", "friends to your end", 6},
      {RewardType::PLAY_TEST1, 0, {0, 1}, "+6", "bopeebo", 6},
  };
  // One popup object serves all rows, and the balance runs 40, 60, 70, 76, 82.
  int total = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(RewardTypeName(c.type));
    popup->Show(c.type, c.id, c.song);
    EXPECT_EQ(TextOf(names::kTxtDismantleCount), c.count);
    EXPECT_EQ(Visible(names::kTxtSongName), c.songName != nullptr);
    // The shown name can differ from the catalog's: song (1, 2) is "friends to your end orange"
    // there and appears here without its last word.
    if (c.songName) { EXPECT_EQ(TextOf(names::kTxtSongName), c.songName); }
    if (c.type == RewardType::PLAY_TEST2) { EXPECT_EQ(popup->songReward->sprite, popup->play2); }
    if (c.type == RewardType::PLAY_TEST1) { EXPECT_EQ(popup->songReward->sprite, popup->play1); }
    // The frame sprites are indexed by the numeric value of the type, so their order has to follow
    // the enum.
    EXPECT_EQ(popup->frame->sprite, popup->listFrameSprite[static_cast<size_t>(c.type)]);
    RunSeconds(0.4);
    Tap(names::kBtnDismantle);
    total += c.coins;
    EXPECT_EQ(GameConfig::Coin, total);
    EXPECT_EQ(analytics.Events().back(),
              "resource Source Coins " + std::to_string(c.coins) + " type=dismantle id=dismantle");
    EXPECT_FALSE(Visible(names::kDismantlePopup));
  }
}

}  // namespace
