// The fortune wheel: the outcome table at its boundaries, the sector each stop angle lands on, and a
// spin on a manual clock (appearance, ticks, the final angle, the winner's event).
#include "game/popups/FortuneWheel.h"
#include "game/popups/FortuneWheelView.h"
#include "game/popups/Rotator.h"
#include "game/popups/WheelItem.h"
#include "game/popups/WheelLanterns.h"
#include "game/popups/WheelOutcome.h"
#include "support/FrameHarness.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Answers `fraction` of every range: 0 gives the low end, 1 the high end of each draw.
UniformRandom At(float fraction) {
  return [fraction](float lo, float hi) { return lo + (hi - lo) * fraction; };
}

TEST(WheelOutcome, RollsPayByTheTable) {
  // Each bound belongs to the branch below it: exactly 5 still pays 25 and exactly 30 still pays
  // 6, while 5.0001 and 30.0001 already fall into the next branch.
  const struct {
    float roll;
    int coins;
  } rows[] = {{0, 25}, {5, 25}, {5.0001f, 6}, {17, 6}, {30, 6}, {30.0001f, 3}, {64, 3}, {100, 3}};
  for (const auto& r : rows) EXPECT_EQ(RewardNoSpinFor(r.roll), r.coins) << r.roll;
}

TEST(WheelOutcome, EveryStopAngleLandsOnASectorPayingTheRoll) {
  EXPECT_EQ((std::vector<int>{EightSectorReward(0), EightSectorReward(1), EightSectorReward(2), EightSectorReward(3),
                              EightSectorReward(4), EightSectorReward(5), EightSectorReward(6), EightSectorReward(7)}),
            (std::vector<int>{3, 6, 3, 6, 3, 25, 3, 6}));
  // One roll per payout, two of them on a branch's upper bound, with the indices of the sectors
  // that pay it: 25 sits only on item 5, 6 on items 1, 3 and 7, and 3 on the even ones.
  const struct {
    float roll;
    std::set<int> items;
  } branches[] = {{5, {5}}, {30, {1, 3, 7}}, {31, {0, 2, 4, 6}}};
  for (const auto& b : branches) {
    std::set<int> landed;
    // Fractions sweep both the choice of range and the angle in it, ends included.
    for (float f : {0.f, 0.1f, 0.3f, 0.5f, 0.62f, 0.8f, 0.99f, 1.f}) {
      // At(f) keeps no state, so one fraction answers each draw made inside this call; several
      // fractions are needed to reach all the sectors of a branch.
      const double stop = StopAngleFor(b.roll, At(f));
      EXPECT_GE(stop, 0);
      EXPECT_LT(stop, 360);
      const int item = WinningItemIndex(stop + FortuneWheel::kFullTurns, 8);
      landed.insert(item);
      EXPECT_EQ(EightSectorReward(item), RewardNoSpinFor(b.roll)) << "roll " << b.roll << " fraction " << f;
    }
    // Comparing whole sets also catches a sector that pays correctly but can't be reached, such as
    // item 7 never coming up for a roll of 30.
    EXPECT_EQ(landed, b.items) << "roll " << b.roll;
  }
  EXPECT_EQ(WinningItemIndex(3100, 8), 4);        // floor(220 / 45)
  // Sectors are 45 degrees wide and exclude their upper end: item 5 covers 225 up to just under
  // 270, and 270 / 45 gives 6, which pays 3 instead of 25.
  EXPECT_EQ(WinningItemIndex(2880 + 270, 8), 6);  // why a drawn 270 must not stand for the 25 sector
}

class WheelRun : public ::testing::Test {
 protected:
  void RunFrame() { frames.Frame(); }
  void SetUp() override {
    engine::ui::Canvas::SetScreenSize(1080, 1920);
    engine::SceneManager::Instance().Register("Wheel", [this](engine::Scene& s) {
      engine::Node* canvas = s.CreateRoot("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      popup = canvas->AddChild(engine::Node::Create("Popup"));
      // The popup is hidden before the wheel is built because showing it draws the roll; each test
      // can thus install its random source first and then activate the popup.
      popup->SetActive(false);
      wheel = BuildFortuneWheel(popup, popup);
      for (WheelItem* item : wheel->items)
        item->OnChoosen.AddListener([this, item] { chosen.push_back(item->reward); });
      wheel->onRotationComplete.AddListener([this] { stopped = true; });
    });
    engine::SceneManager::Instance().LoadScene("Wheel");
    RunFrame();
  }
  // The random source is static and the tests' lambdas refer to their own locals, which are gone
  // by now, so it is reset here rather than left for the next test.
  void TearDown() override {
    engine::SceneManager::Instance().Shutdown();
    engine::frame::DestroyPending();
    engine::GetServices().tweens.KillAll();
    FortuneWheel::SetRandom(nullptr);
  }
  testsupport::FrameHarness frames;
  engine::Node* popup = nullptr;
  FortuneWheel* wheel = nullptr;
  std::vector<int> chosen;
  bool stopped = false;
};

TEST_F(WheelRun, AppearsItemByItemThenSpinsToTheRollsSector) {
  float roll = 3;
  // The first draw takes the scripted 3 and leaves -1 behind, so later draws answer with the
  // middle of their range. A roll of 3 is at most 5 and selects the 25 sector.
  FortuneWheel::SetRandom(
      [&roll](float lo, float hi) { return roll >= 0 ? std::exchange(roll, -1.f) : lo + (hi - lo) * 0.5f; });
  popup->SetActive(true);
  EXPECT_EQ(FortuneWheel::randResult, 3.f);
  EXPECT_EQ(FortuneWheel::GetRewardNoSpin(), 25);
  EXPECT_EQ(wheel->items[0]->image->localScale.x, 0.f) << "items start hidden";
  EXPECT_EQ(wheel->padoruGF->localScale.x, 0.f);
  const float restY = wheel->padoruGF->localPosition.y;
  for (int i = 0; i < 25; ++i) RunFrame();  // 0.42 s: the first two items have appeared (0.1 s, 0.35 s)
  EXPECT_EQ(wheel->items[0]->image->localScale.x, 1.f);
  EXPECT_EQ(wheel->items[1]->image->localScale.x, 1.f);
  EXPECT_EQ(wheel->items[2]->image->localScale.x, 0.f);

  wheel->Spin();
  EXPECT_TRUE(wheel->IsSpinning());
  const double target = wheel->TargetAngle();
  EXPECT_DOUBLE_EQ(target, 2880 + 247.5);  // the middle of [225, 270)
  // This counter hides the fixture's harness of the same name inside the test body; RunFrame()
  // still drives the harness. The loop's cap of 30 simulated seconds turns a wheel that never
  // stops into a failed assertion instead of a hang.
  int frames = 0;
  while (!stopped && frames < 60 * 30) {
    RunFrame();
    ++frames;
  }
  ASSERT_TRUE(stopped);
  // rotationSpeed acts as the average speed over the whole spin, in degrees per second, whatever
  // the curve does in between; two frames of slack cover the stepping.
  EXPECT_NEAR(frames / 60.0, target / wheel->rotationSpeed, 2.0 / 60);
  // The eight full turns drop out of the resting angle: 3127.5 - 2880 = 247.5, and 247.5 / 45
  // rounds down to item 5.
  EXPECT_FLOAT_EQ(wheel->rotationRoot->localEulerDegrees.z, 247.5f);
  EXPECT_EQ(wheel->lanterns->CurrentState(), "Win");
  // Ticks every 5 degrees, at most one a frame (the curve turns fastest at the start).
  EXPECT_GT(wheel->TickCount(), 100);
  EXPECT_LE(wheel->TickCount(), frames);
  EXPECT_TRUE(chosen.empty()) << "the winner is announced after the side character's music";
  EXPECT_NEAR(wheel->padoruGF->localPosition.y, restY + 300, 1) << "she rose 8 s into the spin";
  for (int i = 0; i < FortuneWheel::kMusicWaitFrames + 1; ++i) RunFrame();
  EXPECT_EQ(chosen, (std::vector<int>{25}));
  EXPECT_NEAR(wheel->items[5]->image->localScale.x, 1.1f, 1e-4) << "the winning item grew";
  EXPECT_EQ(wheel->items[4]->image->localScale.x, 1.f);
}

TEST_F(WheelRun, ShowingAgainDrawsANewRollAndHidingStopsTheSpin) {
  std::vector<float> rolls = {80, 10};
  // Scripted values go out in the order of the draws, whatever range is asked for; once they run
  // out, a draw lands a quarter of the way into its range. The first, 80, is above 30 and pays 3.
  FortuneWheel::SetRandom([&rolls](float lo, float hi) {
    if (!rolls.empty()) {
      float r = rolls.front();
      rolls.erase(rolls.begin());
      return r;
    }
    return lo + (hi - lo) * 0.25f;
  });
  popup->SetActive(true);
  EXPECT_EQ(FortuneWheel::GetRewardNoSpin(), 3);
  wheel->Spin();
  for (int i = 0; i < 30; ++i) RunFrame();
  popup->SetActive(false);
  EXPECT_FALSE(wheel->IsSpinning());
  popup->SetActive(true);
  EXPECT_EQ(FortuneWheel::GetRewardNoSpin(), 6);
  // Fifteen simulated seconds give a spin left over from before the hiding time to show itself
  // through a winner's event.
  for (int i = 0; i < 60 * 15; ++i) RunFrame();
  EXPECT_TRUE(chosen.empty()) << "no spin was started after the wheel came back";
}

TEST_F(WheelRun, RotatorTurnsAtItsSpeed) {
  auto* r = popup->AddComponent<Rotator>();
  r->rotationSpeed = 30;
  popup->SetActive(true);
  // Sixty frames make one second, so 30 degrees per second must add up to 30 degrees.
  for (int i = 0; i < 60; ++i) RunFrame();
  EXPECT_NEAR(popup->localEulerDegrees.z, 30.f, 0.01f);
}

}  // namespace
