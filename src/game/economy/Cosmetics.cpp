/*
 * Keeps the rules for owning, equipping, buying and browsing cosmetics, with all lasting state in
 * the preference store and GameConfig. A Family value selects the count, price, store keys and
 * mark list, so one set of functions serves all three families. Functions that write check the
 * index first and signal only after the change, so listeners read the new state.
 */
#include "game/economy/Cosmetics.h"

#include "engine/core/Log.h"
#include "game/core/GameConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/framework/GameSignals.h"

#include <algorithm>

namespace cosmetics {

using Pelm::BoolPrefs;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;

namespace {

// The enumerator's value is the position in the three-entry tables below, so each table must list
// Background, Note and Effect in that order.
size_t At(Family family) { return static_cast<size_t>(family); }

// `what` is the refused action as a past participle, completing the log line: "not equipped", for
// example.
bool CheckRange(Family family, int index, std::string_view what) {
  if (InRange(family, index)) return true;
  engine::log::Error("{} {} is outside the {} items of its family; not {}", NameOf(family), index, Count(family), what);
  return false;
}

}  // namespace

int Count(Family family) {
  switch (family) {
    case Family::Background:
      return GameConfig::BgSkin;
    case Family::Note:
      return GameConfig::NoteSkin;
    case Family::Effect:
      return GameConfig::EffectSkin;
  }
  // Reached only for a value that is none of the enumerators; a count of 0 then makes every index
  // out of range.
  return 0;
}

int Price(Family family) {
  constexpr std::array<int, 3> kPrices = {100, 25, 50};
  return kPrices[At(family)];
}

BoolPrefs OwnedKey(Family family) {
  constexpr std::array<BoolPrefs, 3> kKeys = {BoolPrefs::UNLOCK_BACKGROUND, BoolPrefs::UNLOCK_NOTE_SKIN,
                                              BoolPrefs::UNLOCK_EFFECT_SKIN};
  return kKeys[At(family)];
}

IntPrefs EquippedKey(Family family) {
  constexpr std::array<IntPrefs, 3> kKeys = {IntPrefs::BACKGROUND, IntPrefs::NOTE, IntPrefs::EFFECT};
  return kKeys[At(family)];
}

std::vector<int>& NewItems(Family family) {
  switch (family) {
    case Family::Background:
      return GameConfig::listNewBg;
    case Family::Note:
      return GameConfig::listNewNotes;
    // Leaves the switch for the shared return below, so the function has a list to refer to on
    // every path.
    case Family::Effect:
      break;
  }
  return GameConfig::listNewEffects;
}

std::string_view NameOf(Family family) {
  constexpr std::array<std::string_view, 3> kNames = {"Background", "Note", "Effect"};
  return kNames[At(family)];
}

std::string_view SelectEvent(Family family) {
  constexpr std::array<std::string_view, 3> kNames = {"SelectBackground", "SelectNoteSkin", "SelectEffect"};
  return kNames[At(family)];
}

std::string_view UnlockEvent(Family family) {
  constexpr std::array<std::string_view, 3> kNames = {"UnlockBackground", "UnlockNoteSkin", "UnlockEffect"};
  return kNames[At(family)];
}

bool InRange(Family family, int index) { return index >= 0 && index < Count(family); }

bool IsOwned(Family family, int index) {
  if (!InRange(family, index)) return false;
  // Index 0 is answered without reading the store, so it needs no owned flag of its own.
  return index == 0 || PelmPlayerPrefs::GetBool(OwnedKey(family), std::to_string(index), false);
}

void SetOwned(Family family, int index) {
  if (!CheckRange(family, index, "unlocked")) return;
  PelmPlayerPrefs::SetBool(OwnedKey(family), std::to_string(index), true);
}

int Equipped(Family family) {
  const int index = PelmPlayerPrefs::GetInt(EquippedKey(family), 0);
  // A stored index out of range is only replaced in the answer, not in the store. The fallback 0
  // is an item the player always owns.
  return InRange(family, index) ? index : 0;
}

void Equip(Family family, int index) {
  if (!CheckRange(family, index, "equipped")) return;
  PelmPlayerPrefs::SetInt(EquippedKey(family), index);
  Signals::Get<OnChangeSkinSignal>().Dispatch();
}

BuyResult Buy(Family family, int index) {
  // Range comes first because IsOwned answers false for a bad index, which would otherwise go on
  // to payment. Ownership comes before the coins, so an owned item never raises the not-enough
  // signal. Example: with 30 coins a note skin at 25 is bought by passing -25 to UpdateCoin, while
  // a background at 100 is refused.
  if (!CheckRange(family, index, "bought")) return BuyResult::OutOfRange;
  if (IsOwned(family, index)) return BuyResult::AlreadyOwned;
  const int price = Price(family);
  if (GameConfig::Coin < price) {
    Signals::Get<NotEnoughCoinSignal>().Dispatch();
    return BuyResult::NotEnoughCoin;
  }
  GameConfig::UpdateCoin(-price, "unlock_shop_item");
  SetOwned(family, index);
  return BuyResult::Bought;
}

bool IsNew(Family family, int index) {
  const auto& marks = NewItems(family);
  return std::find(marks.begin(), marks.end(), index) != marks.end();
}

bool ClearNew(Family family, int index) {
  auto& marks = NewItems(family);
  // The list may hold an index more than once; erase removes all its copies and returns how many
  // there were, and the signal goes out once for them together.
  const auto removed = std::erase(marks, index);
  if (removed == 0) return false;
  Signals::Get<UpdateListNewItemSignal>().Dispatch();
  return true;
}

int NewItemCount() {
  size_t total = 0;
  for (Family f : kFamilies) total += NewItems(f).size();
  return static_cast<int>(total);
}

std::vector<int> BrowsingOrder(Family family) {
  // Example: with 5 items, 2 equipped and 0, 2 and 3 owned, the order is 2, 0, 3, 4, 1. Equipped()
  // has already replaced a bad stored index by 0, so a family with items always gets its equipped
  // one in front.
  return BrowsingOrder(Count(family), Equipped(family), [family](int i) { return IsOwned(family, i); });
}

int Browse(const std::vector<int>& order, int viewing, int change) {
  if (order.empty()) return viewing;
  const auto it = std::find(order.begin(), order.end(), viewing);
  const auto size = static_cast<long>(order.size());
  const long position = it == order.end() ? 0 : it - order.begin();
  // change may be any integer: reduce it first so the sum stays non-negative before the modulo.
  const long next = ((position + change % size) + size) % size;
  return order[static_cast<size_t>(next)];
}

// This name and the next one differ only in the case of the "w", and they name different
// resources, so the spelling must be kept.
std::string BackgroundPicture(int index) { return "Background/week" + std::to_string(index); }
std::string BackgroundStage(int index) { return "Background/Week" + std::to_string(index); }
std::string NoteSkinSet(int index) { return "Notes/Note" + std::to_string(index); }
std::string NotePreviewState(int index, int lane) {
  // Index 3 in lane 2 gives "Note3 2 click".
  return "Note" + std::to_string(index) + " " + std::to_string(lane) + " click";
}
std::string EffectSet(int index) { return "Effects/effect" + std::to_string(index); }
std::string EffectPreviewState(int index) { return "effect" + std::to_string(index) + " 0"; }

}  // namespace cosmetics
