// The cosmetic families against a real store file: browsing order and wrap-around, buying at and below
// the price, equipping, and the new-item marks with their signal.
#include "game/economy/Cosmetics.h"

#include "game/core/GameConfig.h"
#include "game/framework/GameSignals.h"
#include "support/StoreRows.h"
#include "unit/game/core/TempPrefs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using cosmetics::Family;

// Counts a signal for as long as the object lives. It registers its own address, so the destructor
// must remove the listener before that address goes stale.
template <typename S>
struct Counter {
  int count = 0;
  void On() { ++count; }
  Counter() { Signals::Get<S>().AddListener(this, &Counter::On); }
  ~Counter() { Signals::Get<S>().RemoveListener(this, &Counter::On); }
};

// The new-item lists and the coin balance are process-wide, so they are reset around each test;
// the store file is fresh for each test through prefs.
class Cosmetics : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Family f : cosmetics::kFamilies) cosmetics::NewItems(f).clear();
    GameConfig::Coin = 0;
  }
  void TearDown() override {
    for (Family f : cosmetics::kFamilies) cosmetics::NewItems(f).clear();
  }
  // Commits first, because the rows are read from the file and not from the live store.
  std::map<std::string, std::string> Rows() {
    EXPECT_TRUE(engine::store::Prefs().Commit());
    return testsupport::StoreRows(prefs.File());
  }
  TempPrefs prefs;
};

TEST_F(Cosmetics, FreshInstallOpensOnZeroThenDescendsAndWraps) {
  // Nothing is stored yet, so 0 is equipped and counts as owned; the locked items 6 to 1 follow
  // from the highest down.
  const std::vector<int> bg = cosmetics::BrowsingOrder(Family::Background);
  EXPECT_EQ(bg, (std::vector<int>{0, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(cosmetics::Browse(bg, 0, +1), 6);
  // One step back from the first entry wraps to the last, which is item 1, not item 6.
  EXPECT_EQ(cosmetics::Browse(bg, 0, -1), 1);
  EXPECT_EQ(cosmetics::Browse(bg, 1, +1), 0);
  EXPECT_EQ(cosmetics::Browse(bg, 6, -1), 0);
  for (Family f : {Family::Note, Family::Effect}) {
    const std::vector<int> order = cosmetics::BrowsingOrder(f);
    ASSERT_EQ(static_cast<int>(order.size()), cosmetics::Count(f));
    EXPECT_EQ(order.front(), 0);
    EXPECT_EQ(order[1], cosmetics::Count(f) - 1);
    EXPECT_EQ(order.back(), 1);
  }
  EXPECT_EQ(cosmetics::Count(Family::Note), 44);
  EXPECT_EQ(cosmetics::Count(Family::Effect), 35);
  EXPECT_TRUE(Rows().empty()) << "browsing writes nothing";
}

TEST_F(Cosmetics, EquippedFirstThenOwnedAscendingThenLockedDescending) {
  cosmetics::SetOwned(Family::Background, 3);
  cosmetics::Equip(Family::Background, 3);
  // Equipped 3 leads, the other owned item 0 follows, then the locked ones descend.
  EXPECT_EQ(cosmetics::BrowsingOrder(Family::Background), (std::vector<int>{3, 0, 6, 5, 4, 2, 1}));
  // Several owned, one of the middle equipped: owned ascending without the equipped one.
  const auto owned = [](int i) { return i == 0 || i == 2 || i == 5 || i == 9; };
  // This overload takes the family size, the equipped index and an ownership test. Of the owned 0,
  // 2, 5 and 9, the equipped 5 moves to the front and is not repeated; 8, 7, 6, 4, 3, 1 are
  // locked.
  EXPECT_EQ(cosmetics::BrowsingOrder(10, 5, owned), (std::vector<int>{5, 0, 2, 9, 8, 7, 6, 4, 3, 1}));
  // A stored index outside the family is not equipped: the order falls back on 0.
  engine::store::Prefs().SetInt("BACKGROUND", 12);
  // Backgrounds run from 0 to 6, so 12 is ignored. Item 3 stays owned and now comes right after 0.
  EXPECT_EQ(cosmetics::Equipped(Family::Background), 0);
  EXPECT_EQ(cosmetics::BrowsingOrder(Family::Background), (std::vector<int>{0, 3, 6, 5, 4, 2, 1}));
}

TEST_F(Cosmetics, BrowseStepsAnyDistanceAndKeepsAnUnknownOnTheFirstEntry) {
  const std::vector<int> order = {3, 0, 6, 5, 4, 2, 1};
  EXPECT_EQ(cosmetics::Browse(order, 3, -1), 1);
  EXPECT_EQ(cosmetics::Browse(order, 1, +1), 3);
  // With seven entries, 8 steps back equal one step back: position 0 wraps to 6, which holds item
  // 1. A plain C++ remainder would give -1 here.
  EXPECT_EQ(cosmetics::Browse(order, 3, -8), 1);
  // 15 steps are two full rounds and one more, ending at position 1, which holds item 0.
  EXPECT_EQ(cosmetics::Browse(order, 3, 15), 0);
  // Item 42 is not in the list and counts as position 0, so one step forward lands on position 1.
  EXPECT_EQ(cosmetics::Browse(order, 42, +1), 0);
  // An empty order has nowhere to step, so the current item comes back unchanged.
  EXPECT_EQ(cosmetics::Browse({}, 4, +1), 4);
}

TEST_F(Cosmetics, BuyingWithExactlyThePriceSucceedsAndOneCoinLessChangesNothing) {
  struct Case {
    Family family;
    int index;
    int price;
    std::string ownedKey;
  };
  for (const Case& c :
       {Case{Family::Background, 4, 100, "UNLOCK_BACKGROUND_4"}, Case{Family::Note, 43, 25, "UNLOCK_NOTE_SKIN_43"},
        Case{Family::Effect, 7, 50, "UNLOCK_EFFECT_SKIN_7"}}) {
    SCOPED_TRACE(std::string(cosmetics::NameOf(c.family)));
    // The three cases share one store file, so each starts by emptying it.
    engine::store::Prefs().DeleteAll();
    ASSERT_TRUE(Rows().empty());
    EXPECT_EQ(cosmetics::Price(c.family), c.price);

    // Declared inside the loop, so both counters start at zero for each family.
    Counter<NotEnoughCoinSignal> short_;
    Counter<UpdateCoinSignal> coinSignals;
    GameConfig::Coin = c.price - 1;
    EXPECT_EQ(cosmetics::Buy(c.family, c.index), cosmetics::BuyResult::NotEnoughCoin);
    EXPECT_EQ(short_.count, 1);
    EXPECT_EQ(coinSignals.count, 0);
    EXPECT_EQ(GameConfig::Coin, c.price - 1);
    EXPECT_FALSE(cosmetics::IsOwned(c.family, c.index));
    // A refused purchase writes neither a balance nor an ownership row.
    EXPECT_TRUE(Rows().empty());

    GameConfig::Coin = c.price;
    EXPECT_EQ(cosmetics::Buy(c.family, c.index), cosmetics::BuyResult::Bought);
    EXPECT_EQ(GameConfig::Coin, 0);
    EXPECT_EQ(short_.count, 1);
    EXPECT_EQ(coinSignals.count, 1);
    EXPECT_TRUE(cosmetics::IsOwned(c.family, c.index));
    // The whole store is compared: buying saves the new balance and the ownership flag and does
    // not equip the item.
    EXPECT_EQ(Rows(), (std::map<std::string, std::string>{{"COIN", "int:0"}, {c.ownedKey, "int:1"}}));

    // Buying what is owned, or outside the family, takes nothing.
    GameConfig::Coin = 500;
    EXPECT_EQ(cosmetics::Buy(c.family, c.index), cosmetics::BuyResult::AlreadyOwned);
    // Item 0 counts as owned without ever having a row in the store.
    EXPECT_EQ(cosmetics::Buy(c.family, 0), cosmetics::BuyResult::AlreadyOwned);
    // Count is the first index past the end, since items are numbered from 0.
    EXPECT_EQ(cosmetics::Buy(c.family, cosmetics::Count(c.family)), cosmetics::BuyResult::OutOfRange);
    EXPECT_EQ(cosmetics::Buy(c.family, -1), cosmetics::BuyResult::OutOfRange);
    EXPECT_EQ(GameConfig::Coin, 500);
    EXPECT_EQ(short_.count, 1);
  }
}

TEST_F(Cosmetics, EquipStoresTheIndexAndSignalsOnce) {
  Counter<OnChangeSkinSignal> changes;
  cosmetics::Equip(Family::Note, 11);
  EXPECT_EQ(changes.count, 1);
  cosmetics::Equip(Family::Effect, 34);
  EXPECT_EQ(changes.count, 2);
  cosmetics::Equip(Family::Effect, 35);  // outside: nothing
  cosmetics::Equip(Family::Background, -1);
  // Both refused calls leave the signal count at 2, and the rows below show that they stored
  // nothing either.
  EXPECT_EQ(changes.count, 2);
  EXPECT_EQ(cosmetics::Equipped(Family::Note), 11);
  EXPECT_EQ(cosmetics::Equipped(Family::Effect), 34);
  EXPECT_EQ(Rows(), (std::map<std::string, std::string>{{"NOTE", "int:11"}, {"EFFECT", "int:34"}}));
}

TEST_F(Cosmetics, ClearingANewMarkSignalsOnlyWhenOneWasThere) {
  Counter<UpdateListNewItemSignal> updates;
  GameConfig::listNewBg = {3};
  GameConfig::listNewNotes = {5, 9, 5};  // a duplicate mark goes with the first clear
  // Marks are counted with their duplicates: one background and three notes.
  EXPECT_EQ(cosmetics::NewItemCount(), 4);
  EXPECT_TRUE(cosmetics::IsNew(Family::Note, 5));

  EXPECT_TRUE(cosmetics::ClearNew(Family::Note, 5));
  EXPECT_FALSE(cosmetics::IsNew(Family::Note, 5));
  EXPECT_EQ(updates.count, 1);
  EXPECT_FALSE(cosmetics::ClearNew(Family::Note, 5));
  EXPECT_FALSE(cosmetics::ClearNew(Family::Effect, 3));  // the mark is of another family
  EXPECT_EQ(updates.count, 1);
  // Clearing note 5 removed both of its marks, 4 - 2 = 2, yet sent a single signal.
  EXPECT_EQ(cosmetics::NewItemCount(), 2);

  EXPECT_TRUE(cosmetics::ClearNew(Family::Background, 3));
  EXPECT_TRUE(cosmetics::ClearNew(Family::Note, 9));
  EXPECT_EQ(cosmetics::NewItemCount(), 0);
  // One signal for each clear that found a mark: note 5, background 3 and note 9.
  EXPECT_EQ(updates.count, 3);
  EXPECT_TRUE(Rows().empty()) << "marks are not stored";
}

}  // namespace
