/*
 * Checks how the text of a switch document changes the list of active mods. AfterDocument is the
 * shared path: it resets the static lists to three known mods, applies the text and returns the
 * resulting names, so no case depends on the one before. The tests feed it each switch-on row
 * alone, then texts with near misses, repeats and mixed order, and last the seed documents, for
 * which the mod and song lists must stay equally long.
 */
#include "game/startup/ModSwitch.h"

#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"
#include "support/FuzzSeeds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Mods = std::vector<std::string>;

Mods AfterDocument(const std::string& doc) {
  ModsConfig::ClearActive();
  for (const char* m : {"Alphabet", "Door", "BanBan"}) ModsConfig::AddMod(m);
  ModSwitch::Apply(doc);
  return GameConfig::listMod;
}

TEST(ModSwitch, EverySwitchOnAddsExactlyItsMods) {
  for (const ModSwitchRow& row : ModSwitch::Rows()) {
    // Rows that switch off remove mods instead of appending them, so the expected list built below
    // would not fit them.
    if (row.switchOff) continue;
    Mods expected = {"Alphabet", "Door", "BanBan"};
    expected.insert(expected.end(), row.mods.begin(), row.mods.end());
    EXPECT_EQ(AfterDocument(std::string(row.substring)), expected) << row.substring;
    EXPECT_EQ(GameConfig::listSong.size(), expected.size());
  }
  EXPECT_EQ(ModSwitch::Rows().size(), 28u);
}

TEST(ModSwitch, OnlyExactSubstringsCountAndTheTableOrderWins) {
  struct Case {
    const char* doc;
    Mods mods;
  };
  // Mods are appended in the order of the table, not of the text: Amanda stands first in its
  // document but ends up last. A repeated line adds Bob once, and text around a match does not
  // matter.
  const Case cases[] = {
      {"", {"Alphabet", "Door", "BanBan"}},
      {"Mod_Rainbow: true", {"Alphabet", "Door", "BanBan", "Rainbow", "Rainbow2", "Rainbow3"}},
      {"Mod_Sonic: true\nMod_Alphabet: false", {"Door", "BanBan", "Sonic"}},
      {"mod_sonic: true\nMod_Sonic: True\nMod_Sonic:true\nMod_Sonic : true", {"Alphabet", "Door", "BanBan"}},
      {"Mod_Tricky: false Mod_Huggy: false", {"Alphabet", "Door", "BanBan"}},
      {"xxMod_Bob: trueyy Mod_Bob: true Mod_Bob: true", {"Alphabet", "Door", "BanBan", "Bob"}},
      {"Mod_Amanda: true Mod_Skibidi: true Mod_TailsGetTrolled: true",
       {"Alphabet", "Door", "BanBan", "Skibidi", "Trolled", "Amanda"}},
      {"Mod_WhittyDE: true", {"Alphabet", "Door", "BanBan", "WhittyDE"}},
      {"Mod_Alphabet: false Mod_Door: false Mod_BanBan: false", {}},
      {"Mod_Alphabet: true", {"Alphabet", "Door", "BanBan"}},
  };
  for (const Case& c : cases) EXPECT_EQ(AfterDocument(c.doc), c.mods) << c.doc;
  // The lists are static and would keep the last case's mods.
  ModsConfig::ClearActive();
}

// The fuzz target's seeds keep the active lists parallel and free of repeats.
TEST(ModSwitch, FuzzSeedsKeepTheListsSound) {
  const auto seeds = testsupport::FuzzSeeds("tests/fuzz/content/seeds/modswitch");
  ASSERT_FALSE(seeds.empty());
  for (const auto& [name, doc] : seeds) {
    const Mods mods = AfterDocument(doc);
    EXPECT_EQ(GameConfig::listSong.size(), mods.size()) << name;
    EXPECT_EQ(std::set<std::string>(mods.begin(), mods.end()).size(), mods.size()) << name;
  }
}

}  // namespace
