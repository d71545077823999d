// The shop panel on a manual frame loop, against a real store file: what opening shows, browsing with
// wrap-around, buying at and below the price (with the more-coins offer), equipping, the new-item marks
// and the badges of the tabs and of the shop button, and the effect preview's repeat.
#include "engine/anim/Animator.h"
#include "support/AtlasXml.h"
#include "engine/assets/Resources.h"
#include "engine/core/Lockstep.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/framework/GameSignals.h"
#include "game/popups/PopupViews.h"
#include "game/shop/ShopArtLoader.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopNames.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/ImageAnimator.h"
#include "support/StoreRows.h"
#include "unit/game/popups/PopupFixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using cosmetics::Family;
namespace names = shopnames;

// Counts how often signal S is dispatched while the object lives. The listener is registered with
// this object's own address, so the destructor must remove it: the counters are locals, and a
// dispatch after their scope would otherwise reach a dead object.
template <typename S>
struct Counter {
  int count = 0;
  void On() { ++count; }
  Counter() { Signals::Get<S>().AddListener(this, &Counter::On); }
  ~Counter() { Signals::Get<S>().RemoveListener(this, &Counter::On); }
};

// A null pointer counts as hidden. ActiveInHierarchy also needs the parents to be active, so a
// mark on a hidden tab page reads as not shown even when its own flag is on; the checks that must
// ignore the parents use ActiveSelf instead.
bool Shown(const engine::Node* n) { return n && n->ActiveInHierarchy(); }
bool Shown(const engine::Component* c) { return c && c->node().ActiveInHierarchy(); }

class Shop : public PopupTest {
 protected:
  // The scene builder fills shop and button, so both stay null until the scene is loaded. The
  // panel is built first because the button takes a pointer to it.
  void SetUp() override {
    PopupTest::SetUp();
    engine::SceneManager::Instance().Register("ShopTest", [this](engine::Scene& scene) {
      shop = shop::BuildShopPanel(scene);
      engine::Node* canvas = scene.CreateRoot("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      button = shop::AddShopButton(canvas, {1, 1}, {170, 100}, {-120, -100}, shop);
    });
    engine::SceneManager::Instance().LoadScene("ShopTest");
    RunFrame();
  }
  void TearDown() override {
    // The new-item lists are static and outlive the fixture. Without this, a mark set by one test
    // would light the badges in the next.
    for (Family f : cosmetics::kFamilies) cosmetics::NewItems(f).clear();
    PopupTest::TearDown();
  }
  // The click opens the panel, and the frame after it lets deferred work such as the live stage
  // finish. A test that needs the state in between clicks the button itself.
  void Open() {
    button->Click();
    RunFrame();
  }
  void Close() {
    shop->Close();
    RunFrame();
  }
  std::map<std::string, std::string> Rows() {
    // The rows are read from the file, not from the store in memory, so pending writes must be
    // committed first or they would be missed.
    EXPECT_TRUE(engine::store::Prefs().Commit());
    return testsupport::StoreRows(prefs.File());
  }
  engine::Node* ButtonBadge() { return button->node().FindDeep(names::kShopButtonNew); }

  ShopController* shop = nullptr;
  engine::ui::Button* button = nullptr;
};

TEST_F(Shop, FreshInstallOpensOnIndexZeroAndWrapsBothWays) {
  Open();
  ASSERT_TRUE(shop->IsOpen());
  // The equipped item leads and the locked ones follow from the highest index down. With nothing
  // saved, background 0 is the equipped one.
  EXPECT_EQ(shop->listBgSorted, (std::vector<int>{0, 6, 5, 4, 3, 2, 1}));
  // These two families are longer, so just the ends of the same order are checked: item 0 in front
  // and item 1 last.
  for (const std::vector<int>* list : {&shop->listNoteSorted, &shop->listEffectSorted}) {
    ASSERT_GE(list->size(), 3u);
    EXPECT_EQ(list->front(), 0);
    EXPECT_EQ(list->back(), 1);
  }
  EXPECT_EQ(shop->viewingBg, 0);
  EXPECT_TRUE(Shown(shop->selectBgText));
  EXPECT_FALSE(Shown(shop->btnUnlockBg));
  EXPECT_FALSE(Shown(shop->btnSelectBg));
  EXPECT_EQ(shop->itemName[0]->text, "BACKGROUND 1");

  // A step moves through the sorted list, not through the indices. From position 0, +1 gives item
  // 6, whose label is the index plus one. Then -1 returns to item 0, another -1 wraps to the last
  // entry, item 1, and +1 wraps to the front again.
  shop->OnBGChange(+1);
  EXPECT_EQ(shop->viewingBg, 6);
  EXPECT_TRUE(Shown(shop->btnUnlockBg)) << "a locked item offers the purchase";
  EXPECT_FALSE(Shown(shop->btnSelectBg));
  EXPECT_FALSE(Shown(shop->selectBgText));
  EXPECT_EQ(shop->itemName[0]->text, "BACKGROUND 7");
  shop->OnBGChange(-1);
  shop->OnBGChange(-1);
  EXPECT_EQ(shop->viewingBg, 1);
  shop->OnBGChange(+1);
  EXPECT_EQ(shop->viewingBg, 0);
  RunFrame();
  EXPECT_EQ(shop->bgHolder->ChildCount(), 0u) << "no stage in the content here: nothing left behind";
  EXPECT_TRUE(Rows().empty()) << "opening and browsing write nothing";
}

TEST_F(Shop, OwnedAndEquippedComeFirstAndAnOwnedItemOffersTheEquipButton) {
  // Item 3 leads as the equipped one. Item 0 comes next because it is owned even without a saved
  // row, and the locked 6, 5, 4, 2, 1 close the list.
  cosmetics::SetOwned(Family::Background, 3);
  cosmetics::Equip(Family::Background, 3);
  Open();
  EXPECT_EQ(shop->listBgSorted, (std::vector<int>{3, 0, 6, 5, 4, 2, 1}));
  EXPECT_EQ(shop->bgIdx, 3);
  shop->OnBGChange(+1);
  EXPECT_EQ(shop->viewingBg, 0);
  EXPECT_TRUE(Shown(shop->btnSelectBg));
  EXPECT_FALSE(Shown(shop->btnUnlockBg));

  // Created after the browsing step, so the count covers the equip click alone.
  Counter<OnChangeSkinSignal> changes;
  shop->btnSelectBg->Click();
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(cosmetics::Equipped(Family::Background), 0);
  EXPECT_TRUE(Shown(shop->selectBgText));
  EXPECT_FALSE(Shown(shop->btnSelectBg));
  // The order stays while the panel is open, and is built again at the next opening.
  EXPECT_EQ(shop->listBgSorted, (std::vector<int>{3, 0, 6, 5, 4, 2, 1}));
  Close();
  Open();
  EXPECT_EQ(shop->listBgSorted, (std::vector<int>{0, 3, 6, 5, 4, 2, 1}));
}

TEST_F(Shop, BuyingWithExactlyThePriceEquipsOnceAndOneCoinLessOffersMoreCoins) {
  // Each case buys item 1 of its family, and owned and equipped are the store keys that the
  // purchase must write.
  struct Case {
    Family family;
    int price;
    std::string owned, equipped;
  };
  const Case cases[] = {{Family::Background, 100, "UNLOCK_BACKGROUND_1", "BACKGROUND"},
                        {Family::Note, 25, "UNLOCK_NOTE_SKIN_1", "NOTE"},
                        {Family::Effect, 50, "UNLOCK_EFFECT_SKIN_1", "EFFECT"}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(cosmetics::NameOf(c.family)));
    // The store is emptied while the panel stays open, so the rows compared at the end come from
    // this case alone and not from the family bought before it.
    engine::store::Prefs().DeleteAll();
    // An offer still up from the previous case would let the visibility check below pass without
    // this case having opened it.
    if (engine::Node* offer = Find(popupnames::kRewardPopup)) offer->SetActive(false);
    engine::ui::Button* buy = c.family == Family::Background ? shop->btnUnlockBg
                              : c.family == Family::Note     ? shop->btnUnlockNote
                                                             : shop->btnUnlockEffect;
    // One step back from the front wraps to item 1. The background page is already showing after
    // opening, but the other two pages need their toggle first, because a button on a hidden page
    // does not count as shown.
    if (c.family == Family::Background) shop->OnBGChange(-1);
    if (c.family == Family::Note) shop->noteToggle->SetIsOn(true);
    if (c.family == Family::Note) shop->OnNoteChange(-1);
    if (c.family == Family::Effect) shop->effectToggle->SetIsOn(true);
    if (c.family == Family::Effect) shop->OnEffectChange(-1);
    ASSERT_TRUE(Shown(buy));

    // Both counters live for one pass of the loop, so each family starts again from zero.
    Counter<NotEnoughCoinSignal> lacking;
    Counter<OnChangeSkinSignal> changes;
    // Assigning the coins changes the value in memory without writing a row, which is why the
    // store must still be empty after the refused purchase.
    GameConfig::Coin = c.price - 1;
    buy->Click();
    RunFrame();
    EXPECT_EQ(lacking.count, 1);
    EXPECT_TRUE(Visible(popupnames::kRewardPopup)) << "the shop's coin counter opens the more-coins offer";
    EXPECT_EQ(TextOf(popupnames::kRewardTitle), "NEED MORE COIN?");
    EXPECT_EQ(GameConfig::Coin, c.price - 1);
    EXPECT_TRUE(Shown(buy));
    EXPECT_EQ(changes.count, 0);
    EXPECT_TRUE(Rows().empty());

    // The boundary itself: with a price of 100, 99 coins were refused and 100 are enough, leaving
    // 0. The same button is clicked again because the refusal left the item locked and in view.
    GameConfig::Coin = c.price;
    buy->Click();
    RunFrame();
    EXPECT_EQ(GameConfig::Coin, 0);
    EXPECT_EQ(TextOf(names::kCoinCount), "0");
    EXPECT_EQ(changes.count, 1) << "bought and equipped: one change of skin";
    EXPECT_FALSE(Shown(buy));
    // The whole map is compared, so a row written beyond these three fails the test as well.
    EXPECT_EQ(Rows(),
              (std::map<std::string, std::string>{{"COIN", "int:0"}, {c.owned, "int:1"}, {c.equipped, "int:1"}}));
  }
}

TEST_F(Shop, BrowsingOntoANewItemClearsItsMarkAndTheBadgesFollow) {
  // The lists are filled directly, which tells nobody, so the signal has to be dispatched by hand
  // for the badges to update. Background 6 is one step forward from the equipped item and note 1
  // is one step back, so one step reaches each of them.
  GameConfig::listNewBg = {6};
  GameConfig::listNewNotes = {1};
  Signals::Get<UpdateListNewItemSignal>().Dispatch();
  EXPECT_TRUE(Shown(ButtonBadge()));
  Open();
  EXPECT_TRUE(Shown(shop->newBgTabbarNoti));
  EXPECT_TRUE(Shown(shop->newBgNextNoti[0]) && Shown(shop->newBgNextNoti[1]));
  EXPECT_TRUE(shop->newNoteTabbarNoti->ActiveSelf());
  EXPECT_FALSE(shop->newEffectTabbarNoti->ActiveSelf());

  // Registered after the dispatch above, so only updates caused by browsing are counted.
  Counter<UpdateListNewItemSignal> updates;
  shop->OnBGChange(+1);
  EXPECT_EQ(shop->viewingBg, 6);
  EXPECT_TRUE(Shown(shop->newBgSelectNoti)) << "shown as new this once";
  EXPECT_TRUE(GameConfig::listNewBg.empty());
  EXPECT_EQ(updates.count, 1);
  EXPECT_FALSE(Shown(shop->newBgTabbarNoti));
  EXPECT_FALSE(shop->newBgNextNoti[0]->ActiveSelf());
  EXPECT_TRUE(ButtonBadge()->ActiveSelf()) << "a note skin is still new";

  // Away and back: no longer new.
  shop->OnBGChange(-1);
  shop->OnBGChange(+1);
  EXPECT_FALSE(Shown(shop->newBgSelectNoti));
  Close();
  Open();
  // Item 6 is viewed once more, but it has already left the list, so no mark appears and the
  // update count stays at 1.
  shop->OnBGChange(+1);
  EXPECT_FALSE(Shown(shop->newBgSelectNoti));
  EXPECT_EQ(updates.count, 1);

  // The button's badge stands for the families together: it stayed on when the background list
  // emptied and goes out once the note list is empty too.
  shop->noteToggle->SetIsOn(true);
  shop->OnNoteChange(-1);
  EXPECT_EQ(shop->viewingNote, 1);
  EXPECT_EQ(updates.count, 2);
  EXPECT_FALSE(ButtonBadge()->ActiveSelf()) << "the last mark is cleared";
  EXPECT_FALSE(shop->newNoteTabbarNoti->ActiveSelf());
}

TEST_F(Shop, TabsShowTheirOwnPageAndTheViewedItemsButtons) {
  Open();
  shop->noteToggle->SetIsOn(true);
  EXPECT_TRUE(Shown(shop->pages[1]));
  EXPECT_FALSE(Shown(shop->pages[0]));
  // The order after the equipped item 0 runs down from the highest index, so the first step
  // forward lands on note 43.
  shop->OnNoteChange(+1);  // a locked skin
  shop->bgToggle->SetIsOn(true);
  shop->noteToggle->SetIsOn(true);
  // Coming back to the tab keeps what it showed: the locked skin still offers its purchase.
  EXPECT_EQ(shop->viewingNote, 43);
  EXPECT_TRUE(Shown(shop->btnUnlockNote));
  EXPECT_FALSE(Shown(shop->selectNoteText));
}

// A built-in folder with the three equipped items: background 0 (picture and a one-layer stage), note
// skin 0 and effect 0 (one 8 x 8 frame per state).
class ShopWithArt : public Shop {
 protected:
  // The files, the resource root and lockstep must be in place before Shop::SetUp, because loading
  // the scene already starts the reads.
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder, and
    // remove_all clears what an earlier run with the same id may have left.
    root = std::filesystem::temp_directory_path() / ("beatbout-shop-art-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // Missing parent folders are created first, since an ofstream does not create them. The stream
    // is a temporary, so the file is closed and complete when the statement ends.
    auto write = [this](const std::string& rel, const std::string& bytes) {
      std::filesystem::create_directories((root / rel).parent_path());
      std::ofstream(root / rel, std::ios::binary) << bytes;
    };
    write("Background/week0.png", engine::render::Bitmap(64, 96, {200, 120, 40, 255}).EncodePng());
    write("Background/Layers/sky0.png", engine::render::Bitmap(16, 16, {40, 60, 200, 255}).EncodePng());
    write("Background/Week0.stage.json", R"({"size": [1080, 1920], "floorY": 1240, "layers": [
        {"name": "sky", "sprite": "Background/Layers/sky0", "position": [0, 0], "size": [1080, 1920]}]})");
    // Writes the three files of one animated item: the atlas, the description and the picture. The
    // frames stand in one row, 8 pixels per state, so the four note states need a 32 x 8 picture
    // and the single effect state an 8 x 8 one.
    auto set = [&](const std::string& dir, const std::string& name, const std::vector<std::string>& states) {
      std::vector<std::pair<std::string, int>> frames;
      std::string desc = R"({"atlas": ")" + name + R"(.xml", "image": ")" + name + R"(.png", "states": [)";
      for (size_t i = 0; i < states.size(); ++i) {
        frames.push_back({states[i], 1});
        desc += std::string(i ? "," : "") + R"({"name": ")" + states[i] + R"(", "prefix": ")" + states[i] + R"("})";
      }
      write(dir + "/" + name + ".xml", testsupport::AtlasXml(name + ".png", testsupport::FramesInARow(frames, 8, 8)));
      write(dir + "/" + name + ".char.json", desc + "]}");
      write(dir + "/" + name + ".png",
            engine::render::Bitmap(8 * static_cast<int>(states.size()), 8, {255, 255, 255, 255}).EncodePng());
    };
    set("Notes", "Note0", {"Note0 0 click", "Note0 1 click", "Note0 2 click", "Note0 3 click"});
    set("Effects", "effect0", {"effect0 0"});
    engine::assets::Resources::Instance().SetRoot(root);
    engine::SetLockstep(true);  // a background job answers at the next frame
    Shop::SetUp();
  }
  void TearDown() override {
    // The scene goes first, while its files and lockstep are still there. The shared settings are
    // put back after it, and the folder is deleted last.
    Shop::TearDown();
    engine::SetLockstep(false);
    engine::assets::Resources::Instance().SetRoot({});
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
};

TEST_F(ShopWithArt, TheEquippedItemsAreReadAheadAndTheOpeningFrameShowsThePictureBeforeTheStage) {
  auto& res = engine::assets::Resources::Instance();
  RunFrame();  // the reads started with the scene answer
  EXPECT_TRUE(res.CachedCharacter("Notes/Note0"));
  EXPECT_TRUE(res.CachedCharacter("Effects/effect0"));
  EXPECT_TRUE(res.CachedTexture("Background/Layers/sky0"));
  EXPECT_FALSE(res.CachedTexture("Background/week0")) << "the shop shows its own half-size copy";
  // The background file is 64 x 96, so half of it is 32 x 48.
  auto small = shop->artLoader->SmallPicture(0);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->FrameSize(), engine::Vec2(32, 48));

  // Open() is not used here because it would also run the next frame, and the checks below need
  // the moment between the click and that frame.
  button->Click();  // as the tap's frame handles it
  EXPECT_EQ(shop->imgBg->sprite, small);
  EXPECT_EQ(shop->noteTest[2]->GetAnimator()->CurrentState(), "Note0 2 click");
  EXPECT_EQ(shop->effect->GetAnimator()->CurrentState(), "effect0 0");
  EXPECT_EQ(shop->bgHolder->ChildCount(), 0u) << "the live stage waits for the next frame";
  RunFrame();
  ASSERT_EQ(shop->bgHolder->ChildCount(), 1u);
  EXPECT_EQ(shop->bgHolder->Child(0)->ChildCount(), 1u) << "one image per layer";
  // Browsing asked for the neighbours of the viewed items: the two ends of each family's order.
  EXPECT_GE(shop->artLoader->Requested(), 3u + 6u);
}

}  // namespace
