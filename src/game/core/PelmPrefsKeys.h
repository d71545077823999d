#pragma once
// The key families of the preference store. Only the member names reach the store (never the numbers),
// so the names and their spelling are part of the on-device format: LASTEST_DAD_NOTE is spelled so.
#include <string>
#include <string_view>

namespace Pelm {

enum class BoolPrefs {
  UNLOCK_MOD,           // sub-key: mod name
  UNLOCK_SONG,          // song name
  UNLOCK_BF_TEST1,      // song name: playground tab 1 character swap
  UNLOCK_BGM_TEST1,     // song name: tab 1 background music
  UNLOCK_PLAY_TEST1,    // song name: tab 1 battle
  UNLOCK_TEST2,         // song name
  UNLOCK_BF_TEST2,      // song name
  UNLOCK_BGM_TEST2,     // song name
  UNLOCK_PLAY_TEST2,    // song name
  UNLOCK_BACKGROUND,    // background index in decimal
  UNLOCK_NOTE_SKIN,     // note-skin index in decimal
  UNLOCK_EFFECT_SKIN,   // effect-skin index in decimal
  UNLOCK_NOTE_TEST,     // "True"/"False" + "_" + direction + "_" + song + "_" + note index
  UNLOCK_TEST3,         // song name
  UNLOCK_CHAR_NUMBER,   // crowd size + "_" + song
  UNLOCK_CHAR_EFFECT,   // effect + "_" + song
  UNLOCK_MUSIC_EFFECT,  // reserved
  HAS_RAINBOW,          // reserved
  HAS_ALPHABET,         // reserved
  HAS_DOOR,             // reserved
  HAS_BANBAN,           // reserved
  UNLOCK_CATEGORY,      // category name
};

enum class IntPrefs {
  COIN,                   // no sub-key: coin balance
  BACKGROUND,             // no sub-key: equipped background
  NOTE,                   // no sub-key: equipped note skin
  EFFECT,                 // no sub-key: equipped hit effect
  TEST1_PROGRESS,         // song name
  LASTEST_DAD_NOTE,       // song name: last section reached in tab 2
  NOTE_TEST,              // "True"/"False" + "_" + direction + "_" + song: chosen playground note
  CHAR_NUMBER,            // song name
  CHAR_EFFECT,            // song name
  MUSIC_EFFECT,           // reserved
  TEST1_BF_PROGRESS,      // song name
  TEST1_BATTLE_PROGRESS,  // song name
  TEST2_BF_PROGRESS,      // song name
  TEST2_BATTLE_PROGRESS,  // song name
};

// No member yet; the string operations of the facade exist for completeness.
enum class StringPrefs {};

// The member's identifier, e.g. "UNLOCK_MOD". A value outside the enumeration gives its number in decimal.
std::string NameOf(BoolPrefs key);
std::string NameOf(IntPrefs key);
std::string NameOf(StringPrefs key);

}  // namespace Pelm
