// Test3 on the real scene: what a new song owns and shows, buying copies with the last coin (and
// without it), and an effect drawn on both characters' copies, the hidden ones included.
#include "unit/game/playground/FakeAds.h"
#include "unit/game/playground/PlaygroundHarness.h"

#include "engine/render/Material.h"
#include "game/playground/PlaygroundNames.h"
#include "game/playground/Test3CharEffect.h"
#include "game/playground/Test3CharNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace playgroundnames;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;

// Copies are numbered from 1, by how many they show, and effects from 0, as in the stage's
// material list. Both helpers use the found node at once, so the scene must be open.
Test3CharNumber& Copies(int n) {
  return *PlaygroundHarness::Find((kTest3CopiesPrefix + std::to_string(n)).c_str())->GetComponent<Test3CharNumber>();
}
Test3CharEffect& Effect(int i) {
  return *PlaygroundHarness::Find((kTest3EffectPrefix + std::to_string(i)).c_str())->GetComponent<Test3CharEffect>();
}

// One frame is enough before reading this tab, where Test2 needs its layout delay.
void OpenTest3(PlaygroundHarness& h, bool testAds = true) {
  h.Open(1.5, testAds);
  h.Host().test3Toggle->SetIsOn(true);
  h.Frame();
}

// The colours are compared exactly. That works because 0.5 has an exact float value and the plate
// is set to it directly, not blended towards it.
bool Grey(const engine::Color& c) { return c == engine::Color{0.5f, 0.5f, 0.5f, 1}; }

TEST(Test3, ANewSongShowsOneCopyAndEffectZeroChosenAndOwned) {
  PlaygroundHarness h;
  OpenTest3(h);
  ASSERT_TRUE(h.Shown(kTest3Panel));
  EXPECT_FALSE(h.Shown(kTest1Panel));
  EXPECT_EQ(h.Stage().VisibleCount(), 1);
  EXPECT_TRUE(Copies(1).select->ActiveSelf());
  EXPECT_FALSE(Copies(1).lockPanel->ActiveSelf());
  for (int n = 2; n <= 5; ++n) {
    EXPECT_TRUE(Copies(n).normal->ActiveSelf());
    EXPECT_TRUE(Copies(n).lockPanel->ActiveSelf()) << n;
  }
  EXPECT_TRUE(Effect(0).select->ActiveSelf());
  EXPECT_FALSE(Effect(0).lockPanel->ActiveSelf());
  EXPECT_TRUE(Effect(3).lockPanel->ActiveSelf());
  EXPECT_EQ(Effect(3).txtEffectName->text, h.Stage().listMaterials[3]->Name());
  // Compares the material itself, so a copy with the same name would not pass.
  EXPECT_EQ(Effect(3).preview->material, h.Stage().listMaterials[3]) << "the preview shows the effect";
  EXPECT_EQ(Copies(2).bottom->color, (engine::Color{0, 1, 0, 1})) << "5 coins pay for any item";
}

using Test3Ads = playground_test::AdsAndAnalytics;

TEST_F(Test3Ads, BuyingThreeCopiesWithTheLastCoinThenNoMoreCoins) {
  PlaygroundHarness h;
  OpenTest3(h, false);
  // Takes 4 of the 5 starting coins and leaves the price of one item. The frame after it lets the
  // plates follow the new total before they are read.
  GameConfig::UpdateCoin(-4, "test");  // 1 coin left
  h.Frame();
  EXPECT_FALSE(Grey(Copies(3).bottom->color));

  // One purchase does the whole job: it takes the coin, stores ownership and choice, and puts
  // three copies on stage, each drawn at 0.7 of its size.
  Copies(3).OnUnlockClick();
  h.Frame();
  EXPECT_EQ(GameConfig::Coin, 0);
  EXPECT_TRUE(Sent("click_UnlockCharacterNumberTest3"));
  EXPECT_TRUE(Sent("click_SelectCharacterNumberTest3"));
  EXPECT_EQ(h.Int(IntPrefs::CHAR_NUMBER), 3);
  EXPECT_TRUE(PelmPlayerPrefs::GetBool(Pelm::BoolPrefs::UNLOCK_CHAR_NUMBER, "3_demise", false));
  EXPECT_EQ(h.Stage().VisibleCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(h.Stage().listDadAnim[static_cast<size_t>(i)]->node().localScale.x, 0.7f);
  EXPECT_TRUE(Copies(3).select->ActiveSelf());
  EXPECT_FALSE(Copies(3).lockPanel->ActiveSelf());
  EXPECT_TRUE(Copies(1).normal->ActiveSelf());
  for (int n = 1; n <= 5; ++n) {
    EXPECT_TRUE(Grey(Copies(n).bottom->color)) << "copies " << n;
    EXPECT_EQ(Copies(n).txtUnlock->color, (engine::Color{1, 0, 0, 1}));
  }
  // The coin was spent on copies, yet the effects turn grey as well: both lists follow the same
  // total.
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Grey(Effect(i).bottom->color)) << "effect " << i;

  Copies(4).OnUnlockClick();  // no coins
  EXPECT_TRUE(h.RewardPopupShowing());
  EXPECT_EQ(h.Text("RewardTitle").text, "NEED MORE COIN?");
  EXPECT_FALSE(PelmPlayerPrefs::GetBool(Pelm::BoolPrefs::UNLOCK_CHAR_NUMBER, "4_demise", false));
  EXPECT_EQ(h.Int(IntPrefs::CHAR_NUMBER), 3);
  // Choosing checks ownership on its own, so calling it directly does not get round the price. The
  // stored number stays at 3.
  Copies(4).OnSelect();
  EXPECT_EQ(h.Int(IntPrefs::CHAR_NUMBER), 3) << "an item not bought is not chosen";
  // The first copy is owned from the start, so it can be chosen with no coins. The size goes back
  // to 1 with the number.
  Copies(1).OnSelect();
  EXPECT_EQ(h.Stage().VisibleCount(), 1);
  EXPECT_FLOAT_EQ(h.Stage().listDadAnim[0]->node().localScale.x, 1.f);
}

TEST(Test3, AnEffectIsDrawnOnEveryCopyOfBothCharactersTheHiddenOnesToo) {
  PlaygroundHarness h;
  OpenTest3(h);
  Effect(5).OnSelect();
  // The -1 means that nothing was stored, so the refused choice did not even write the default
  // effect.
  EXPECT_EQ(h.Int(IntPrefs::CHAR_EFFECT), -1) << "choosing an effect not bought gives nothing away";

  Effect(5).OnUnlockClick();
  EXPECT_EQ(GameConfig::Coin, 4);
  EXPECT_EQ(h.Int(IntPrefs::CHAR_EFFECT), 5);
  EXPECT_TRUE(PelmPlayerPrefs::GetBool(Pelm::BoolPrefs::UNLOCK_CHAR_EFFECT, "5_demise", false));
  const auto& effect = h.Stage().listMaterials[5];
  // Each character has five copies and only one is visible by default. Going through the lists
  // instead of the visible ones shows that a copy revealed later already wears the effect.
  for (auto* list : {&h.Stage().listDadAnim, &h.Stage().listBFAnim}) {
    ASSERT_EQ(list->size(), 5u);
    for (AnimCharacter* copy : *list)
      EXPECT_EQ(copy->node().GetComponent<engine::ui::SpriteRenderer>()->material, effect);
  }
  EXPECT_TRUE(Effect(5).select->ActiveSelf());
  EXPECT_TRUE(Effect(0).normal->ActiveSelf());

  // The item is now owned, so the handler must leave the coins alone: 5 - 1 = 4 before and after.
  Effect(5).OnUnlockClick();  // a second tap on a stale cover
  EXPECT_EQ(GameConfig::Coin, 4) << "never charged twice";
  Effect(0).OnSelect();
  // The last copy of the character not on stage is the one furthest from view, so it shows that
  // going back to effect 0 reaches the hidden copies too.
  EXPECT_EQ(h.Stage().listBFAnim[4]->node().GetComponent<engine::ui::SpriteRenderer>()->material,
            h.Stage().listMaterials[0]);
}

}  // namespace
