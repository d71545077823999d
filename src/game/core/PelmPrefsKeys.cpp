/*
 * Turns preference keys into text. Each enumerator's value is an index into its family's name
 * table, so the NameOf overloads and the tables depend on the enumerations' declaration order.
 */
#include "game/core/PelmPrefsKeys.h"

#include <array>

namespace Pelm {
namespace {

// Must follow the order of BoolPrefs: swapping two entries still compiles, but each of those keys
// would then carry the other's name.
constexpr std::array<std::string_view, 22> kBoolNames = {
    "UNLOCK_MOD",         "UNLOCK_SONG",         "UNLOCK_BF_TEST1",  "UNLOCK_BGM_TEST1",  "UNLOCK_PLAY_TEST1",
    "UNLOCK_TEST2",       "UNLOCK_BF_TEST2",     "UNLOCK_BGM_TEST2", "UNLOCK_PLAY_TEST2", "UNLOCK_BACKGROUND",
    "UNLOCK_NOTE_SKIN",   "UNLOCK_EFFECT_SKIN",  "UNLOCK_NOTE_TEST", "UNLOCK_TEST3",      "UNLOCK_CHAR_NUMBER",
    "UNLOCK_CHAR_EFFECT", "UNLOCK_MUSIC_EFFECT", "HAS_RAINBOW",      "HAS_ALPHABET",      "HAS_DOOR",
    "HAS_BANBAN",         "UNLOCK_CATEGORY",
};
// Checks the size only, not the order. A member added after UNLOCK_CATEGORY must take its place
// here.
static_assert(static_cast<size_t>(BoolPrefs::UNLOCK_CATEGORY) + 1 == kBoolNames.size());

constexpr std::array<std::string_view, 14> kIntNames = {
    "COIN",
    "BACKGROUND",
    "NOTE",
    "EFFECT",
    "TEST1_PROGRESS",
    "LASTEST_DAD_NOTE",
    "NOTE_TEST",
    "CHAR_NUMBER",
    "CHAR_EFFECT",
    "MUSIC_EFFECT",
    "TEST1_BF_PROGRESS",
    "TEST1_BATTLE_PROGRESS",
    "TEST2_BF_PROGRESS",
    "TEST2_BATTLE_PROGRESS",
};
static_assert(static_cast<size_t>(IntPrefs::TEST2_BATTLE_PROGRESS) + 1 == kIntNames.size());

template <size_t N>
std::string Lookup(const std::array<std::string_view, N>& names, int value) {
  // The sign is tested before the cast, since a negative int would become a huge index. Bool value
  // 22 is past the table and gives "22".
  if (value >= 0 && static_cast<size_t>(value) < N) return std::string(names[static_cast<size_t>(value)]);
  return std::to_string(value);
}

}  // namespace

std::string NameOf(BoolPrefs key) { return Lookup(kBoolNames, static_cast<int>(key)); }
std::string NameOf(IntPrefs key) { return Lookup(kIntNames, static_cast<int>(key)); }
std::string NameOf(StringPrefs key) { return std::to_string(static_cast<int>(key)); }

}  // namespace Pelm
