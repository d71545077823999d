// The hub's list rules on their own: the strip's category, which mods it shows in which order, and
// the order of a mod's songs.
#include "game/selection/SelectionOrder.h"

#include <gtest/gtest.h>

#include <cmath>

#include <set>

namespace {

using selection::CategoryOfMod;
using selection::ModStripOrder;
using selection::UnlockedFirst;

selection::IsUnlocked In(std::set<std::string> names) {
  return [names = std::move(names)](const std::string& n) { return names.count(n) > 0; };
}

TEST(SelectionOrder, TheLastCategoryListingTheModWins) {
  const std::vector<Category> categories = {
      {"TRENDING", {"Alphabet", "Door"}}, {"POPULAR", {"Sonic", "Door"}}, {"GAME", {"Huggy"}}};
  EXPECT_EQ(CategoryOfMod(categories, "Door", "GAME"), "POPULAR");
  EXPECT_EQ(CategoryOfMod(categories, "Alphabet", "GAME"), "TRENDING");
  // A mod no category lists keeps the category shown so far.
  EXPECT_EQ(CategoryOfMod(categories, "Nobody", "GAME"), "GAME");
  // The real catalog files every mod once: each mod's strip is its own category.
  for (const Category& c : GameConfig::listCategory)
    for (const std::string& mod : c.mods) EXPECT_EQ(CategoryOfMod(GameConfig::listCategory, mod, ""), c.name) << mod;
}

TEST(SelectionOrder, StripSkipsSwitchedOffModsAndPutsUnlockedFirst) {
  const StringList category = {"Tabi", "Tricky", "Garcello", "Bob", "Sonic", "Tails"};
  struct Case {
    const char* what;
    StringList switchedOn;
    std::set<std::string> unlocked;
    StringList expected;
  } cases[] = {
      {"all on, none unlocked: category order",
       {"Sonic", "Tabi", "Tricky", "Garcello", "Bob", "Tails"},
       {},
       {"Tabi", "Tricky", "Garcello", "Bob", "Sonic", "Tails"}},
      {"unlocked ones move to the front, each group in category order",
       {"Tabi", "Tricky", "Garcello", "Bob", "Sonic", "Tails"},
       {"Tails", "Garcello"},
       {"Garcello", "Tails", "Tabi", "Tricky", "Bob", "Sonic"}},
      {"switched-off mods leave no gap, even when unlocked",
       {"Tabi", "Bob", "Tails"},
       {"Tricky", "Tails"},
       {"Tails", "Tabi", "Bob"}},
      {"nothing of the category on", {"Alphabet", "Door"}, {"Tabi"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ModStripOrder(category, c.switchedOn, In(c.unlocked)), c.expected) << c.what;
}

TEST(SelectionOrder, SongsUnlockedFirstKeepingCatalogOrder) {
  const StringList songs = {"demise", "rushing", "hide", "encounter", "small spider", "abuse"};
  EXPECT_EQ(UnlockedFirst(songs, In({"demise"})), songs);
  EXPECT_EQ(UnlockedFirst(songs, In({"abuse", "hide", "demise"})),
            (StringList{"demise", "hide", "abuse", "rushing", "encounter", "small spider"}));
  EXPECT_EQ(UnlockedFirst(songs, In({})), songs);
}

TEST(SelectionOrder, UpperCaseTouchesOnlyAsciiLetters) {
  EXPECT_EQ(selection::UpperCase("bite Golden Jumbo Josh"), "BITE GOLDEN JUMBO JOSH");
  EXPECT_EQ(selection::UpperCase("no b.m 2 vs 3d"), "NO B.M 2 VS 3D");
  EXPECT_EQ(selection::UpperCase("caf\xc3\xa9"), "CAF\xc3\xa9");  // UTF-8 stays valid
}

TEST(SelectionOrder, SongInfoLineShowsLengthAndTempo) {
  struct Case {
    double seconds;
    std::optional<double> bpm;
    const char* line;
  };
  const Case cases[] = {
      {72.4, 150.0, "1:12  |  150 BPM"},
      {59.6, 150.0, "1:00  |  150 BPM"},  // rounded to the second
      {5, 92.46, "0:05  |  92.5 BPM"},
      {3725, std::nullopt, "62:05"},  // no tempo in the chart
      {30, 0.0, "0:30"},              // an unusable tempo
      {30, NAN, "0:30"},
      {0, 120.0, ""},  // no usable length: nothing
      {NAN, 120.0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(selection::SongInfoLine(c.seconds, c.bpm), c.line) << c.seconds;
}

}  // namespace
