// The hub's category header and popup on the real hub (store, house ads, loaders), frames run by hand.
// Taps on popup items go through the event system where it matters which node lies on top (the lock
// cover over a locked item); Tap presses a button by its node as scripts name it.
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/battle/AnimCharacter.h"
#include "game/core/GameConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/selection/SelectModSceneController.h"
#include "unit/game/selection/HubFixture.h"

#include <gtest/gtest.h>

namespace hub_test {
namespace {

using namespace engine;
using Pelm::BoolPrefs;
using Pelm::PelmPlayerPrefs;

class CategoryPopup : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_CATEGORY, "TRENDING", true);  // as start-up does
  }
  std::string Text(const std::string& node) { return Find(node)->GetComponent<ui::Text>()->text; }
  bool Playing() { return Hub().voice->IsPlaying(); }
  // A press and release at the middle of the node, through the event system.
  void Press(const std::string& node) {
    ASSERT_NE(Find(node), nullptr) << node;
    const Vec2 at = Find(node)->GetComponent<ui::RectTransform>()->CanvasCenter();
    Drag(at, at, 0);
  }
  void OpenPopup() {
    ASSERT_TRUE(Tap("CategoryBanner"));
    Frame();
    ASSERT_TRUE(Active("CategoryPopup"));
  }
  int DesignEvents(const std::string& prefix) {
    int n = 0;
    for (const auto& e : Events()) n += e.rfind("design " + prefix, 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(CategoryPopup, ListsEveryCategoryInOrderWithItsLockAndMarkAndSilencesThePreview) {
  StartHub({"Sonic", "Tabi"});
  ASSERT_TRUE(Playing());
  OpenPopup();
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Hub().charAnim->statePlaying, "idle");
  // Catalog order; TRENDING is unlocked at start-up and selected.
  const Node* panel = Find("CategoryPanel");
  std::vector<std::string> items;
  for (const auto& child : panel->Children())
    if (child->Name().rfind("Category_", 0) == 0 && child->ActiveSelf()) items.push_back(child->Name());
  EXPECT_EQ(items,
            (std::vector<std::string>{"Category_TRENDING", "Category_POPULAR", "Category_VANILLA", "Category_GAME"}));
  EXPECT_EQ(Find("Category_POPULAR")->GetComponentInChildren<ui::Text>()->text, "POPULAR");
  EXPECT_TRUE(Active("CategoryCheck_TRENDING"));
  EXPECT_FALSE(Active("CategoryCheck_POPULAR"));
  EXPECT_FALSE(Active("CategoryUnlock_TRENDING"));
  EXPECT_TRUE(Active("CategoryUnlock_POPULAR"));
  // A locked item's taps go to its lock cover: no category is chosen, and no video is ready yet.
  Press("Category_POPULAR");
  EXPECT_EQ(GameConfig::SelectingCategory, "TRENDING");
  EXPECT_EQ(DesignEvents("show_inter_click_select_category_"), 0);
  EXPECT_TRUE(Active("NoVideoPopup"));
  // No mod of VANILLA or GAME is switched on here: they cannot be chosen.
  EXPECT_EQ(Find("Category_GAME")->GetComponentInChildren<ui::Text>()->text, "GAME");
  EXPECT_FALSE(Active("CategoryUnlock_GAME"));
  EXPECT_FALSE(Tap("Category_GAME"));
  EXPECT_FALSE(Tap("Category_VANILLA"));
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(CategoryPopup, TheSelectedCategoryOrTheCloseButtonOnlyClosesThePopupAndThePreviewResumes) {
  StartHub();
  const auto selection = GameConfig::SelectingSongId;
  AnimCharacter* singer = Hub().charAnim;
  for (const char* close : {"Category_TRENDING", "CategoryClose"}) {
    OpenPopup();
    Run(0.5);
    ASSERT_FALSE(Playing());
    Press(close);
    EXPECT_FALSE(Active("CategoryPopup")) << close;
    EXPECT_TRUE(Playing()) << close;
    EXPECT_NEAR(Hub().voice->Time(), 0.5, 0.05) << "from the first opponent note";
    EXPECT_EQ(GameConfig::SelectingSongId, selection);
    EXPECT_EQ(Hub().charAnim, singer) << "nothing was reloaded";
    EXPECT_EQ(Text("CategoryName"), "TRENDING");
  }
  EXPECT_EQ(DesignEvents("show_inter_click_"), 0);  // the close's interstitial request has no name
}

TEST_F(CategoryPopup, ChoosingAnotherCategorySelectsItsFirstModAndSongWithoutTheOldPreview) {
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_CATEGORY, "POPULAR", true);
  StartHub({"Sonic", "Tabi"});
  OpenPopup();
  Press("Category_POPULAR");
  EXPECT_TRUE(Event("design show_inter_click_select_category_POPULAR"));
  EXPECT_FALSE(Active("CategoryPopup"));
  EXPECT_FALSE(Playing()) << "the old preview does not resume";
  EXPECT_EQ(GameConfig::SelectingCategory, "POPULAR");
  EXPECT_EQ(Text("CategoryName"), "POPULAR");
  // Tabi is POPULAR's first mod; its first song is selected and previewed.
  EXPECT_EQ(GameConfig::GetCurrentMod(), "Tabi");
  EXPECT_EQ(GameConfig::SelectingSongId.y, 0);
  EXPECT_EQ(Shown("ModItems"), (std::vector<std::string>{"Tabi", "Sonic"}));
  EXPECT_EQ(Text("SongName"), "MY BATTLE");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Hub().resourceLoaded, "my battle");
  EXPECT_TRUE(Playing());
  // The popup shows the new selection next time.
  OpenPopup();
  EXPECT_TRUE(Active("CategoryCheck_POPULAR"));
  EXPECT_FALSE(Active("CategoryCheck_TRENDING"));
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(CategoryPopup, UnlockingACategoryByRewardedVideoUnlocksOnlyItsFirstSwitchedOnMod) {
  // Tabi, POPULAR's first mod, is switched off here: Sonic is the first that is on.
  StartHub({"Sonic", "Tails"});
  OpenPopup();
  Run(1.2);  // the first rewarded video has loaded
  // Closed before its end: nothing unlocked.
  Press("CategoryUnlock_POPULAR");
  Run(0.5);
  ASSERT_TRUE(Tap("AdClose"));
  Frame();
  EXPECT_FALSE(StoreBool("UNLOCK_CATEGORY_POPULAR"));
  EXPECT_TRUE(Active("CategoryUnlock_POPULAR"));
  Run(1.2);
  Press("CategoryUnlock_POPULAR");
  Run(2.2);  // watched to the end
  ASSERT_TRUE(CloseAd());
  Frame();
  EXPECT_TRUE(StoreBool("UNLOCK_CATEGORY_POPULAR"));
  EXPECT_TRUE(StoreBool("UNLOCK_MOD_Sonic"));
  EXPECT_FALSE(StoreBool("UNLOCK_MOD_Tails"));
  EXPECT_FALSE(StoreBool("UNLOCK_MOD_Tabi"));
  EXPECT_TRUE(Event("design unlock_category_POPULAR"));
  EXPECT_EQ(DesignEvents("show_reward_"), 0);  // the rewarded video has no event name
  EXPECT_FALSE(Active("CategoryUnlock_POPULAR"));
  EXPECT_EQ(GameConfig::SelectingCategory, "TRENDING") << "an unlock chooses nothing";
  EXPECT_TRUE(Active("CategoryPopup"));
  // Now the item takes the tap: Sonic and its first song, with Tails still locked in the strip.
  Press("Category_POPULAR");
  EXPECT_EQ(GameConfig::GetCurrentMod(), "Sonic");
  EXPECT_EQ(Text("SongName"), "TOO SLOW");
  EXPECT_FALSE(Active("ModUnlock_Sonic"));
  EXPECT_TRUE(Active("ModUnlock_Tails"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Hub().resourceLoaded, "too slow");
}

}  // namespace
}  // namespace hub_test
