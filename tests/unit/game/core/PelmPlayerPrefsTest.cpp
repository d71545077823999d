/*
 * Checks how typed preference keys become stored names and how the values behind them reach the
 * SQLite file. The first two tests cover only the naming functions. The others write through
 * PelmPlayerPrefs while TempPrefs holds the process-wide store on a fresh file, then read literal
 * keys from a second store opened by Reopen. Spelling the keys out matters: a getter and setter
 * that built the same wrong key would still agree with each other.
 */
#include "game/core/PelmPlayerPrefs.h"

#include "TempPrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::store::Prefs;
using Pelm::BoolPrefs;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;

namespace {

TEST(PelmKeys, MemberNamesAreTheStoredNamesInDeclarationOrder) {
  // The position in each list is the enumerator's value, because the loops below cast the index.
  // Inserting or moving an enumerator shifts the later names and fails here.
  const std::vector<std::string> bools = {
      "UNLOCK_MOD",         "UNLOCK_SONG",         "UNLOCK_BF_TEST1",  "UNLOCK_BGM_TEST1",  "UNLOCK_PLAY_TEST1",
      "UNLOCK_TEST2",       "UNLOCK_BF_TEST2",     "UNLOCK_BGM_TEST2", "UNLOCK_PLAY_TEST2", "UNLOCK_BACKGROUND",
      "UNLOCK_NOTE_SKIN",   "UNLOCK_EFFECT_SKIN",  "UNLOCK_NOTE_TEST", "UNLOCK_TEST3",      "UNLOCK_CHAR_NUMBER",
      "UNLOCK_CHAR_EFFECT", "UNLOCK_MUSIC_EFFECT", "HAS_RAINBOW",      "HAS_ALPHABET",      "HAS_DOOR",
      "HAS_BANBAN",         "UNLOCK_CATEGORY"};
  // These spellings, LASTEST_DAD_NOTE included, are the keys in players' stores; after a rename,
  // values saved under the old spelling are no longer found.
  const std::vector<std::string> ints = {"COIN",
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
                                         "TEST2_BATTLE_PROGRESS"};
  for (size_t i = 0; i < bools.size(); ++i) EXPECT_EQ(Pelm::NameOf(static_cast<BoolPrefs>(i)), bools[i]);
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Pelm::NameOf(static_cast<IntPrefs>(i)), ints[i]);
  // The list above holds 22 names for values 0 to 21, so 22 is the first value without one.
  EXPECT_EQ(Pelm::NameOf(static_cast<BoolPrefs>(22)), "22");  // outside the enumeration: its number
}

struct KeyCase {
  std::string expected;
  std::string built;
};

TEST(PelmKeys, KeyRulesOfTheThreeFamilies) {
  // An integer key drops the underscore when its suffix is empty (COIN), while boolean and string
  // keys keep it (UNLOCK_MOD_). Suffixes go in verbatim, with their case, spaces and dots.
  // StringPrefs{} has the value 0 and no name, so its number takes the name's place: 0_.
  const KeyCase cases[] = {
      {"COIN", PelmPlayerPrefs::KeyOf(IntPrefs::COIN, "")},
      {"NOTE", PelmPlayerPrefs::KeyOf(IntPrefs::NOTE, "")},
      {"NOTE_TEST_True_2_bopeebo", PelmPlayerPrefs::KeyOf(IntPrefs::NOTE_TEST, "True_2_bopeebo")},
      {"LASTEST_DAD_NOTE_bopeebo", PelmPlayerPrefs::KeyOf(IntPrefs::LASTEST_DAD_NOTE, "bopeebo")},
      {"UNLOCK_MOD_", PelmPlayerPrefs::KeyOf(BoolPrefs::UNLOCK_MOD, "")},
      {"UNLOCK_MOD_Skibidi", PelmPlayerPrefs::KeyOf(BoolPrefs::UNLOCK_MOD, "Skibidi")},
      {"UNLOCK_SONG_rainbow 2d vs 3d", PelmPlayerPrefs::KeyOf(BoolPrefs::UNLOCK_SONG, "rainbow 2d vs 3d")},
      {"UNLOCK_SONG_no b.m dripsonic", PelmPlayerPrefs::KeyOf(BoolPrefs::UNLOCK_SONG, "no b.m dripsonic")},
      {"UNLOCK_NOTE_TEST_True_2_bopeebo_5", PelmPlayerPrefs::KeyOf(BoolPrefs::UNLOCK_NOTE_TEST, "True_2_bopeebo_5")},
      {"0_", PelmPlayerPrefs::KeyOf(Pelm::StringPrefs{}, "")},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(PelmPlayerPrefs, IntegersUnderTheirKeysInTheStoreFile) {
  TempPrefs prefs;
  EXPECT_EQ(PelmPlayerPrefs::GetInt(IntPrefs::COIN, 5, ""), 5);  // fresh installation
  // Reading with a default must not write that default into the store.
  EXPECT_FALSE(Prefs().HasKey("COIN"));

  PelmPlayerPrefs::SetInt(IntPrefs::COIN, 12, "");
  PelmPlayerPrefs::SetInt(IntPrefs::NOTE, 3, "");
  PelmPlayerPrefs::SetInt(IntPrefs::NOTE_TEST, 7, "True_2_bopeebo");
  PelmPlayerPrefs::SetInt(IntPrefs::LASTEST_DAD_NOTE, -4, "rainbow 2d vs 3d blue");

  auto file = prefs.Reopen();
  EXPECT_EQ(file->GetInt("COIN", 0), 12);
  EXPECT_FALSE(file->HasKey("COIN_"));
  EXPECT_EQ(file->GetInt("NOTE", 0), 3);  // the equipped note skin and the playground note never collide
  EXPECT_EQ(file->GetInt("NOTE_TEST_True_2_bopeebo", 0), 7);
  EXPECT_EQ(file->GetInt("LASTEST_DAD_NOTE_rainbow 2d vs 3d blue", 0), -4);
  // Four writes give exactly four rows, so a stray extra key would show up here.
  EXPECT_EQ(file->Size(), 4u);
  EXPECT_EQ(PelmPlayerPrefs::GetInt(IntPrefs::NOTE_TEST, 0, "True_2_bopeebo"), 7);
}

TEST(PelmPlayerPrefs, BooleansAreOneOrZeroAndOnlyOneReadsTrue) {
  TempPrefs prefs;
  EXPECT_TRUE(PelmPlayerPrefs::GetBool(BoolPrefs::UNLOCK_SONG, "bopeebo", true));  // absent: the default
  EXPECT_FALSE(PelmPlayerPrefs::GetBool(BoolPrefs::UNLOCK_SONG, "bopeebo", false));

  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_MOD, "", true);
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_TEST2, "fresh", false);
  // Only a stored 1 reads as true. The default passed is true, so the false result proves that a
  // present value, however odd, wins over the default.
  for (int stored : {2, -1, 0}) {
    Prefs().SetInt("UNLOCK_SONG_cocoa", stored);
    EXPECT_FALSE(PelmPlayerPrefs::GetBool(BoolPrefs::UNLOCK_SONG, "cocoa", true)) << stored;
  }
  // Starting from 2 shows that SetBool replaces a value that reads as false; the file must then
  // hold 1.
  Prefs().SetInt("UNLOCK_SONG_cocoa", 2);
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_SONG, "cocoa", true);
  EXPECT_TRUE(PelmPlayerPrefs::GetBool(BoolPrefs::UNLOCK_SONG, "cocoa", false));

  auto file = prefs.Reopen();
  // The fallback -9 tells a missing key from a stored 0, which matters for the false written to
  // UNLOCK_TEST2_fresh.
  EXPECT_EQ(file->GetInt("UNLOCK_MOD_", -9), 1);
  EXPECT_EQ(file->GetInt("UNLOCK_TEST2_fresh", -9), 0);
  EXPECT_EQ(file->GetInt("UNLOCK_SONG_cocoa", -9), 1);
  EXPECT_FALSE(file->HasKey("UNLOCK_MOD"));
}

TEST(PelmPlayerPrefs, StringsAlwaysCarryTheSeparator) {
  TempPrefs prefs;
  // Value-initialised, so its number is 0 and the key for suffix x becomes 0_x.
  const Pelm::StringPrefs none{};
  EXPECT_EQ(PelmPlayerPrefs::GetString(none, "x", "dflt"), "dflt");
  PelmPlayerPrefs::SetString(none, "x", "value");
  EXPECT_EQ(PelmPlayerPrefs::GetString(none, "x", "dflt"), "value");
  EXPECT_EQ(prefs.Reopen()->GetString("0_x", ""), "value");
}

}  // namespace
