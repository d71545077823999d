#pragma once
// The three cosmetic families the shop sells and the gacha gives: stage backgrounds, note skins and
// hit-effect skins. Each is a plain index range 0 .. Count - 1; index 0 is always owned. What this
// file touches: the owned flags (UNLOCK_BACKGROUND / UNLOCK_NOTE_SKIN / UNLOCK_EFFECT_SKIN + "_" +
// index), the equipped index (BACKGROUND / NOTE / EFFECT), the coin balance through
// GameConfig::UpdateCoin, and the new-item marks GameConfig::listNewBg / listNewNotes / listNewEffects.
//
// Pairing with views: Equip dispatches OnChangeSkinSignal once (open screens re-read the equipped
// indices); ClearNew dispatches UpdateListNewItemSignal when it removed a mark (badges refresh);
// Buy dispatches NotEnoughCoinSignal when the coins do not suffice (the coin counter offers more).
// No node, no scene: both the shop and the gacha's reward window call these.
#include "game/core/PelmPrefsKeys.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace cosmetics {

enum class Family { Background = 0, Note = 1, Effect = 2 };
inline constexpr std::array<Family, 3> kFamilies = {Family::Background, Family::Note, Family::Effect};

// Number of items: 7 backgrounds, 44 note skins, 35 effect skins (GameConfig::BgSkin, NoteSkin, EffectSkin).
int Count(Family family);
// Coins one item costs: 100 background, 25 note skin, 50 effect skin.
int Price(Family family);
Pelm::BoolPrefs OwnedKey(Family family);
Pelm::IntPrefs EquippedKey(Family family);
// The family's new-item marks in the game state (not stored).
std::vector<int>& NewItems(Family family);
// "Background", "Note", "Effect" (for log lines and tests).
std::string_view NameOf(Family family);
// Click events of the shop: "SelectBackground" / "SelectNoteSkin" / "SelectEffect" on equip,
// "UnlockBackground" / "UnlockNoteSkin" / "UnlockEffect" on buy.
std::string_view SelectEvent(Family family);
std::string_view UnlockEvent(Family family);

// Whether `index` is a valid item of the family.
bool InRange(Family family, int index);
// Index 0, or an index whose owned flag is set. False outside the range.
bool IsOwned(Family family, int index);
// Sets the owned flag (an index outside the range writes nothing and logs an error).
void SetOwned(Family family, int index);

// The stored equipped index; 0 when none is stored or the stored one is outside the range.
int Equipped(Family family);
// Stores `index` as equipped and dispatches OnChangeSkinSignal once. An index outside the range writes
// nothing, dispatches nothing and logs an error. Ownership is the caller's concern.
void Equip(Family family, int index);

enum class BuyResult { Bought, NotEnoughCoin, AlreadyOwned, OutOfRange };
// Pays Price(family) through GameConfig::UpdateCoin(-price, "unlock_shop_item") and sets the owned flag.
// With fewer coins than the price: dispatches NotEnoughCoinSignal and changes nothing. An owned or
// out-of-range index changes nothing. Does not equip.
BuyResult Buy(Family family, int index);

// Whether `index` carries a new-item mark.
bool IsNew(Family family, int index);
// Removes every mark of `index`; dispatches UpdateListNewItemSignal and answers true when one was removed.
bool ClearNew(Family family, int index);
// Marks in all three families together (the shop button's badge shows while this is above 0).
int NewItemCount();

// The shop's browsing order: the equipped index first, then the other owned indices ascending, then the
// locked ones descending. `owned(i)` answers for 0 <= i < count; `equipped` outside the range is left out.
template <typename Owned>
std::vector<int> BrowsingOrder(int count, int equipped, Owned&& owned) {
  std::vector<int> list;
  list.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = count - 1; i >= 0; --i) {
    if (i == equipped) continue;
    if (owned(i)) list.insert(list.begin(), i);
    else list.push_back(i);
  }
  if (equipped >= 0 && equipped < count) list.insert(list.begin(), equipped);
  return list;
}
// The same from the store: the family's equipped index and owned flags.
std::vector<int> BrowsingOrder(Family family);

// The entry `change` steps away from `viewing` in `order`, wrapping at both ends. A `viewing` not in
// the list is taken as its first entry; an empty list answers `viewing`.
int Browse(const std::vector<int>& order, int viewing, int change);

// Resource names of the family's art.
std::string BackgroundPicture(int index);           // "Background/week" + index: the flat picture (sprite)
std::string BackgroundStage(int index);             // "Background/Week" + index: the playground's stage template
std::string NoteSkinSet(int index);                 // "Notes/Note" + index: the note skin's animation set
std::string NotePreviewState(int index, int lane);  // "Note" + index + " " + lane + " click"
std::string EffectSet(int index);                   // "Effects/effect" + index
std::string EffectPreviewState(int index);          // "effect" + index + " 0"

}  // namespace cosmetics
