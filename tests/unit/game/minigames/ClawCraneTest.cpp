// The gacha scene on a manual frame loop: the press and its price, the grab's timeline, the lever, the
// prize as it lands (duplicates into the dismantle popup), leaving mid-grab, and the reward window's
// claims for every kind.
#include "engine/scene/Scene.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/economy/GachaScene.h"
#include "game/minigames/ClawCrane.h"
#include "game/minigames/RewardWindow.h"
#include "game/popups/DismantlePopupController.h"
#include "game/popups/PopupViews.h"
#include "game/startup/SceneLoader.h"
#include "unit/game/popups/PopupFixture.h"

#include <cmath>

namespace {

using Pelm::BoolPrefs;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;
// Fixed step of the manual loop; the timings below are exact only to about one frame.
constexpr double kFrame = 1.0 / 60.0;

// Replaces chance with fixed answers. The real roll ignores the range it is given; the integer is
// clamped to min..max-1, so index 7 in a range of 0 to 5 gives 4. In these tests rolls 1 and 2
// draw a background, 5 an effect skin, 15 a note skin, 40 a song battle and 50 a song.
GachaRandom Scripted(float roll, int index) {
  GachaRandom r;
  r.real = [roll](float, float) { return roll; };
  r.integer = [index](int min, int max) { return std::min(std::max(index, min), max - 1); };
  return r;
}

// Opens a fresh gacha scene for each test. The usual path is to add coins, press, run frames until
// the reward window appears, tap claim, then read the preferences and GameConfig, which are shared
// by the whole process.
class Gacha : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_MOD, "Original", true);
    // Claims change this global, so each test has to begin with the equip switch on.
    GameConfig::EquiptOnGacha = true;
    auto& sm = engine::SceneManager::Instance();
    for (const char* name : {"TestScene", "BattleScene"})
      sm.Register(name, [this, name](engine::Scene& s) {
        arrivedAt = name;
        s.CreateRoot(name);
      });
    RegisterGachaScene();
    Open();
  }
  void TearDown() override {
    // The loader is put in the persistent scene by the test that needs it, so scene loads do not
    // remove it and it has to be destroyed here.
    if (SceneLoader::instance) engine::Destroy(&SceneLoader::instance->node());
    PopupTest::TearDown();
    ClawCrane::ForgetPendingReveal();  // a grab left running by a test was granted as its scene went
  }
  // The load takes effect in a later frame, so the lookups come after the frames. Each call renews
  // machine and window, since the old pointers belong to the scene just left. The generator is
  // passed by address, so assigning to random later changes the next draw without another
  // SetRandom.
  void Open() {
    GameConfig::LastScene = "SelectMod";
    engine::SceneManager::Instance().LoadScene("GachaScene");
    RunFrame();
    RunFrame();
    machine = Find("GachaMachine")->GetComponent<ClawCrane>();
    window = machine->rewardWindow;
    machine->SetRandom(&random);
  }
  // Presses the machine's button the way a finger would.
  void Press() {
    // Fails if something else would receive the touch. The assertion returns from this helper
    // only, not from the calling test.
    ASSERT_EQ(TouchReaches(gachanames::kPressButton), gachanames::kPressButton);
    Find(gachanames::kPressButton)->GetComponent<ClawCraneButton>()->Press();
  }
  // Frames until the reward window starts its opening; answers the seconds it took (-1: never).
  double SecondsToWindow(double limit = 10) {
    // Looks before each frame, so a window that is already opening gives 0; otherwise the answer
    // is the number of frames run times 1/60.
    for (double t = 0; t < limit; t += kFrame) {
      if (window->IsOpening() || window->IsShown()) return t;
      RunFrame(kFrame);
    }
    return -1;
  }
  void RunUntilShown() {
    // Gives up after 1200 frames, which is 20 seconds.
    for (int i = 0; i < 1200 && !window->IsShown(); ++i) RunFrame(kFrame);
    ASSERT_TRUE(window->IsShown());
  }
  int ClicksOf(const std::string& name) const {
    int n = 0;
    for (const auto& e : analytics.Events()) n += e == "design " + name ? 1 : 0;
    return n;
  }

  GachaRandom random = Scripted(50, 0);
  ClawCrane* machine = nullptr;
  RewardWindow* window = nullptr;
  std::string arrivedAt;
};

TEST_F(Gacha, TenCoinsPayOnePlayAndASecondPressDuringTheGrabDoesNothing) {
  GameConfig::UpdateCoin(10, "test");
  EXPECT_EQ(TextOf(gachanames::kCost), "cost:  <color=green>10");
  Press();
  EXPECT_EQ(GameConfig::Coin, 0);
  EXPECT_EQ(TextOf(gachanames::kCost), "cost:  <color=red>10");
  // The fallback of -1 tells a stored 0 from a value that was never saved.
  EXPECT_EQ(PelmPlayerPrefs::GetInt(IntPrefs::COIN, -1), 0);
  EXPECT_TRUE(machine->Grabbing());

  // Pays in another 10 so that the second press could be afforded; only the running grab can be
  // the reason that it costs nothing.
  GameConfig::UpdateCoin(10, "test");
  RunSeconds(0.3);
  Press();  // mid-grab
  EXPECT_EQ(GameConfig::Coin, 10);
  EXPECT_EQ(ClicksOf("click_ScrollGacha"), 2) << "the click event is sent for both presses";
  EXPECT_FALSE(Visible(popupnames::kRewardPopup));
}

TEST_F(Gacha, NineCoinsOpenTheMoreCoinsOffer) {
  // One coin short of the price: the press must take nothing and start no grab.
  GameConfig::UpdateCoin(9, "test");
  Press();
  EXPECT_EQ(GameConfig::Coin, 9);
  EXPECT_FALSE(machine->Grabbing());
  ASSERT_TRUE(Visible(popupnames::kRewardPopup));
  EXPECT_EQ(TextOf(popupnames::kRewardTitle), "NEED MORE COIN?");
}

TEST_F(Gacha, AGrabFromHomeReachesTheWindowInOnePointEightSeconds) {
  GameConfig::UpdateCoin(10, "test");
  Press();
  const double t = SecondsToWindow();
  EXPECT_NEAR(t, 1.8, 0.1);
  // The drawn song prize is granted as it lands, and the window holds its card.
  const std::string song = GameConfig::listSong[0][0];
  // The wait ends on the window's first opening frame, so the unlock must already be saved before
  // the card is fully shown.
  EXPECT_TRUE(PelmPlayerPrefs::GetBool(BoolPrefs::UNLOCK_SONG, song, false));
  ASSERT_NE(window->RewardObject(), nullptr);
  EXPECT_EQ(window->RewardObject()->Name(), "PrizeCard3");
  EXPECT_EQ(window->RewardObject()->FindDeep("SongName")->GetComponent<engine::ui::Text>()->text, "TUTORIAL");
}

TEST_F(Gacha, TheClawReturnsHomeFromTheFarCorner) {
  GameConfig::UpdateCoin(10, "test");
  machine->position = 1;
  machine->positionZ = 1;
  Press();
  const double t = SecondsToWindow();
  // The way home is 1 unit at 0.6 per second, about 1.67 seconds more, so roughly 3.47 in all.
  // Both axes start at 1 but only one trip is added, so they must travel together.
  EXPECT_NEAR(t, 1.8 + 1 / 0.6, 0.12);
  EXPECT_EQ(machine->position, 0);
  EXPECT_EQ(machine->positionZ, 0);
}

TEST_F(Gacha, TheLeverSteersTheClawAndTheHintsFollow) {
  auto* tilt = Find(gachanames::kLever)->GetComponent<LeverTilt>();
  auto* lever = Find(gachanames::kLever)->GetComponent<Lever>();
  machine->moveSpeed = 10;  // the defaults: a full tilt crosses the box in 0.1 s
  machine->speedOverDepth = 10;
  tilt->SetTilt({-1, 0});  // leaning left: away from home
  // The sideways input is mirrored: a tilt of -1 gives +1, which moves the claw away from home at
  // 0.
  EXPECT_NEAR(lever->Input().x, 1, 1e-4);
  EXPECT_NEAR(lever->Input().y, 0, 1e-4);
  EXPECT_TRUE(machine->moveTutorialGroup->alpha > 0.5f);
  EXPECT_FALSE(machine->pressTutorialGroup->alpha > 0.5f);
  // Each frame moves 10/60 of the box, so six frames add up to 1, give or take rounding.
  for (int i = 0; i < 6; ++i) {
    tilt->SetTilt({-1, 0});
    RunFrame(kFrame);
  }
  EXPECT_NEAR(machine->position, 1, 1e-4);
  EXPECT_FALSE(machine->moveTutorialGroup->alpha > 0.5f);
  EXPECT_TRUE(machine->pressTutorialGroup->alpha > 0.5f);
  RunFrame(kFrame);
  EXPECT_EQ(machine->position, 1) << "clamped at the far end";
  // Pushing it away takes the claw to the back, where it draws smaller.
  const float front = machine->claw->localScale.x;
  for (int i = 0; i < 6; ++i) {
    tilt->SetTilt({0, 1});
    RunFrame(kFrame);
  }
  EXPECT_GT(machine->positionZ, 0.5f);
  EXPECT_LT(machine->claw->localScale.x, front);
  // The press hides the press hint; it never comes back.
  GameConfig::UpdateCoin(10, "test");
  // The lever is centred before the press, so the hint's disappearance comes from the press and
  // not from steering.
  tilt->SetTilt({0, 0});
  RunFrame(kFrame);
  Press();
  EXPECT_FALSE(machine->pressTutorialGroup->alpha > 0.5f);
  tilt->SetTilt({1, 0});
  RunSeconds(0.2);
  EXPECT_FALSE(machine->pressTutorialGroup->alpha > 0.5f);
}

TEST_F(Gacha, DuplicatesEndInTheDismantlePopup) {
  const std::string song = GameConfig::listSong[0][1];
  const struct {
    const char* name;
    float roll;
    int index;
    std::vector<BoolPrefs> unlocked;
    int coins;
  } rows[] = {
      {"background 0", 1, 0, {}, 40},
      {"battle of a song",
       40,
       1,
       {BoolPrefs::UNLOCK_SONG, BoolPrefs::UNLOCK_BGM_TEST1, BoolPrefs::UNLOCK_BF_TEST1, BoolPrefs::UNLOCK_PLAY_TEST1},
       6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A battle prize counts as a duplicate here with the song, both tests and the play entry
    // unlocked beforehand.
    for (BoolPrefs key : row.unlocked) PelmPlayerPrefs::SetBool(key, song, true);
    PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_BACKGROUND, "0", true);
    random = Scripted(row.roll, row.index);
    // Clears the payout of the row before. The first row then runs 0 + 10 - 10 + 40 = 40, so the
    // final balance is the dismantle value alone.
    GameConfig::Coin = 0;
    GameConfig::UpdateCoin(10, "test");
    Press();
    RunUntilShown();
    EXPECT_TRUE(machine->IsOwned());
    EXPECT_FALSE(Visible(gachanames::kEquip)) << "a duplicate has no equip switch";
    EXPECT_EQ(TextOf(gachanames::kClaimLabel), "claim");
    EXPECT_FALSE(Visible(popupnames::kDismantlePopup));
    Tap(gachanames::kClaim);
    ASSERT_TRUE(Visible(popupnames::kDismantlePopup));
    EXPECT_EQ(TextOf(popupnames::kTxtDismantleCount), "+" + std::to_string(row.coins));
    Tap(popupnames::kBtnDismantle);
    EXPECT_EQ(GameConfig::Coin, row.coins);
    EXPECT_FALSE(window->IsShown());
  }
}

TEST_F(Gacha, LeavingMidGrabKeepsThePaidPrizeAndShowsItNextTime) {
  GameConfig::UpdateCoin(10, "test");
  random = Scripted(2, 3);  // background 3, not yet owned
  Press();
  // Stops well before the 1.8 seconds a grab takes, so the prize has not landed when the scene is
  // left.
  RunSeconds(0.7);
  ASSERT_TRUE(machine->Grabbing());
  engine::SceneManager::Instance().LoadScene("PopupTest");
  RunFrame();
  RunFrame();
  // Leaving the scene has to grant the paid prize itself, since the claw never finishes.
  EXPECT_TRUE(PelmPlayerPrefs::GetBool(BoolPrefs::UNLOCK_BACKGROUND, "3", false));
  EXPECT_EQ(GameConfig::listNewBg, std::vector<int>{3});
  EXPECT_EQ(GameConfig::Coin, 0);

  // Nothing is pressed after reopening; the pending reveal must start by itself.
  Open();
  RunUntilShown();
  ASSERT_NE(window->RewardObject(), nullptr);
  EXPECT_EQ(window->RewardObject()->Name(), "PrizeCard0");
  Tap(gachanames::kClaim);  // the switch is on: equipped
  EXPECT_EQ(PelmPlayerPrefs::GetInt(IntPrefs::BACKGROUND, 0), 3);
  EXPECT_TRUE(GameConfig::listNewBg.empty());
  // Shown once only.
  Open();
  RunSeconds(1);
  EXPECT_FALSE(window->IsOpening() || window->IsShown());
}

TEST_F(Gacha, TheEquipSwitchIsRememberedAndSkinsAreEquippedOnClaim) {
  random = Scripted(15, 7);  // note skin 7
  // Pays for both plays in this test, so the second press needs no more coins.
  GameConfig::UpdateCoin(20, "test");
  Press();
  RunUntilShown();
  ASSERT_TRUE(Visible(gachanames::kEquip));
  EXPECT_EQ(TextOf(gachanames::kClaimLabel), "cool");
  auto* toggle = Find(gachanames::kEquip)->GetComponent<engine::ui::Toggle>();
  toggle->SetIsOn(false);
  EXPECT_EQ(TextOf(gachanames::kClaimLabel), "claim");
  Tap(gachanames::kClaim);
  EXPECT_EQ(PelmPlayerPrefs::GetInt(IntPrefs::NOTE, 0), 0) << "claimed without equipping";
  // A skin claimed without equipping stays listed as new; the equipped effect below leaves its
  // list empty.
  EXPECT_EQ(GameConfig::listNewNotes, std::vector<int>{7});
  EXPECT_FALSE(GameConfig::EquiptOnGacha);

  random = Scripted(5, 4);  // effect skin 4: the switch comes up off, as left
  Press();
  RunUntilShown();
  // The same toggle is read again because the scene was not reopened between the two plays.
  EXPECT_FALSE(toggle->IsOn());
  toggle->SetIsOn(true);
  Tap(gachanames::kClaim);
  EXPECT_EQ(PelmPlayerPrefs::GetInt(IntPrefs::EFFECT, 0), 4);
  EXPECT_TRUE(GameConfig::listNewEffects.empty());
  EXPECT_TRUE(GameConfig::EquiptOnGacha);
}

TEST_F(Gacha, SongClaimsOpenTheirSceneWithThePlaygroundSwitches) {
  // Song claims change scene through this loader, which sits in the persistent scene so that it
  // outlives every load in the loop.
  SceneLoader::CreateIn(engine::SceneManager::Instance().Persistent());
  RunFrame();
  // The three flags are the values expected after the claim, not inputs.
  const struct {
    RewardType kind;
    const char* label;
    const char* scene;
    bool bgMusic, bf, test2;
  } rows[] = {
      {RewardType::TEST1, "play", "TestScene", false, false, false},
      {RewardType::BGM_TEST1, "play", "TestScene", true, false, false},
      {RewardType::BF_TEST1, "play", "TestScene", false, true, false},
      {RewardType::TEST2, "play", "TestScene", false, false, true},
      {RewardType::BGM_TEST2, "play", "TestScene", true, false, true},
      {RewardType::BF_TEST2, "play", "TestScene", false, true, true},
      {RewardType::PLAY_TEST1, "battle", "BattleScene", true, true, true},  // switches left as they were
      {RewardType::PLAY_TEST2, "battle", "BattleScene", true, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(RewardTypeName(row.kind));
    // The row before ended in another scene, so the machine and window are fetched afresh.
    Open();
    // All start true, so a false afterwards proves that the claim wrote it, and the battle rows
    // prove that theirs were left alone.
    GameConfig::TurnOnBgMusic = GameConfig::TurnOnBf = GameConfig::OnTest2 = true;
    const Vector2Int song{1, 2};
    // The song at {1, 2} is marked as new, so the empty list below shows that claiming removed it.
    GameConfig::listNewSongs = {GameConfig::listSong[1][2]};
    arrivedAt.clear();
    // Goes straight to the window without coins or a grab, so the row alone decides the reward
    // kind.
    window->ShowReward(
        machine->options[3].Visualization, [] {}, row.kind, 0, song, false);
    RunUntilShown();
    EXPECT_EQ(TextOf(gachanames::kClaimLabel), row.label);
    Tap(gachanames::kClaim);
    // Allows up to 120 frames, or 2 seconds, for the scene change to arrive.
    for (int i = 0; i < 120 && arrivedAt.empty(); ++i) RunFrame(kFrame);
    EXPECT_EQ(arrivedAt, row.scene);
    EXPECT_EQ(GameConfig::SelectingSongId, song);
    EXPECT_TRUE(GameConfig::listNewSongs.empty());
    EXPECT_EQ(GameConfig::TurnOnBgMusic, row.bgMusic);
    EXPECT_EQ(GameConfig::TurnOnBf, row.bf);
    EXPECT_EQ(GameConfig::OnTest2, row.test2);
  }
}

TEST_F(Gacha, TheWayOutFollowsTheSceneLeft) {
  EXPECT_TRUE(Visible(gachanames::kMenuButton));
  EXPECT_FALSE(Visible(gachanames::kBackButton));
  GameConfig::LastScene = "TestScene";
  // Loads directly instead of calling Open, which would set LastScene back to SelectMod.
  engine::SceneManager::Instance().LoadScene("GachaScene");
  RunFrame();
  RunFrame();
  EXPECT_FALSE(Visible(gachanames::kMenuButton));
  EXPECT_TRUE(Visible(gachanames::kBackButton));
}

}  // namespace
