/*
 * Pins the contents of the mod catalog: its totals, the order and category of each mod, selected
 * characters of single songs, and the lists of mods that are switched on. The whole catalog comes
 * from ModsConfig::Mods(), while the switched-on mods live in static lists of GameConfig that
 * outlast a test. Tests of those lists therefore begin with StartWithFallback, which clears them
 * and fills them again in a fixed order. A deliberate change to the catalog usually has to be made
 * in several of these tests together.
 */
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Start-up order when the switch document cannot be fetched.
void StartWithFallback() {
  // The active lists are static, so mods left on by an earlier test would shift every index. A
  // failed ASSERT in this helper leaves only the helper; the calling test goes on.
  ModsConfig::ClearActive();
  for (const char* key : {"Alphabet", "Door", "BanBan"}) ASSERT_TRUE(ModsConfig::AddMod(key));
  ModsConfig::AddModDefault();
}

// Walks the catalog once and collects the names in sets, so the totals count distinct names, while
// the song counter counts entries. Equality of the two for songs proves that no name is repeated.
TEST(Catalog, CountsOfTheWholeCatalog) {
  auto mods = ModsConfig::Mods();
  EXPECT_EQ(mods.size(), 30u);

  size_t songs = 0;
  std::set<std::string> songNames, characters, fileNames;
  for (const ModEntry& m : mods) {
    SCOPED_TRACE(std::string(m.key));
    ASSERT_FALSE(m.songs.empty());
    // Entry j of the four lists describes one song. The lengths are asserted, not just expected,
    // because the loop below indexes all four by the song's position.
    ASSERT_EQ(m.dads.size(), m.songs.size());
    ASSERT_EQ(m.bfs.size(), m.songs.size());
    ASSERT_EQ(m.gfs.size(), m.songs.size());
    songs += m.songs.size();
    for (size_t j = 0; j < m.songs.size(); ++j) {
      EXPECT_FALSE(m.dads[j].empty()) << m.songs[j];
      EXPECT_FALSE(m.bfs[j].empty()) << m.songs[j];
      songNames.insert(m.songs[j]);
      // Several songs can share one file name, for instance variants that differ by a suffix,
      // which is why 254 songs end up with 222 file names.
      fileNames.insert(GameConfig::ParseSongname(m.songs[j]));
      characters.insert(m.dads[j]);
      characters.insert(m.bfs[j]);
      // An empty third character is allowed and must not be counted as a name; the other two are
      // required above.
      if (!m.gfs[j].empty()) characters.insert(m.gfs[j]);
    }
  }
  EXPECT_EQ(songs, 254u);
  EXPECT_EQ(songNames.size(), 254u);  // no song name repeats across mods
  EXPECT_EQ(characters.size(), 271u);
  // The swap list has 35 entries but raises the count by only 11, from 271 to 282, since the other
  // names are in the set already.
  characters.insert(GameConfig::listCharToSwap.begin(), GameConfig::listCharToSwap.end());
  EXPECT_EQ(characters.size(), 282u);
  EXPECT_EQ(fileNames.size(), 222u);
  EXPECT_EQ(GameConfig::listSongNoBG.size(), 19u);
  EXPECT_EQ(GameConfig::listCharToSwap.size(), 35u);
}

struct ModRow {
  const char* key;
  const char* category;
  size_t songs;
  const char* firstSong;
};

// Rows are matched by position, so a mod inserted in the middle makes every later row fail. The
// song counts add up to the 254 of the test above, so a new song changes both places.
TEST(Catalog, ModTableInSwitchOrder) {
  const ModRow rows[] = {
      {"Alphabet", "TRENDING", 4, "coward"},
      {"Door", "TRENDING", 6, "demise"},
      {"BanBan", "TRENDING", 6, "banban"},
      {"Skibidi", "TRENDING", 8, "skibidi dop toilet"},
      {"Rainbow", "TRENDING", 8, "friends to your end blue"},
      {"Rainbow2", "TRENDING", 10, "odd friend"},
      {"Rainbow3", "TRENDING", 8, "rainbow 2d vs 3d blue"},
      {"Sonic", "POPULAR", 15, "too slow"},
      {"Tails", "POPULAR", 7, "chasing tails happy"},
      {"Trolled", "POPULAR", 11, "talentless fox"},
      {"Original", "VANILLA", 25, "tutorial"},
      {"Bside", "VANILLA", 13, "tutorial bside"},
      {"Cside", "VANILLA", 6, "pico cside"},
      {"B3", "VANILLA", 14, "tutorial b3"},
      {"Neo", "VANILLA", 16, "tutorial neo"},
      {"Garcello", "POPULAR", 4, "headache"},
      {"Bob", "POPULAR", 7, "sunshine bob"},
      {"Tricky", "POPULAR", 5, "improbable outset"},
      {"Agoti", "POPULAR", 3, "screenplay"},
      {"Entity", "POPULAR", 4, "shotgun shell"},
      {"Tabi", "POPULAR", 3, "my battle"},
      {"Whitty", "POPULAR", 4, "lo fight"},
      {"WhittyDE", "POPULAR", 14, "lo fight hq"},
      {"Nonsense", "VANILLA", 5, "common sense"},
      {"Galaxy", "POPULAR", 11, "galaxy"},
      {"Huggy", "GAME", 2, "playtime"},
      {"MFM", "VANILLA", 5, "parish"},
      {"ImpostorV3", "GAME", 11, "sussus moogus"},
      {"IndieCross", "GAME", 18, "snake-eyes"},
      {"Amanda", "GAME", 1, "everything-rots"},
  };
  auto mods = ModsConfig::Mods();
  // Must stop the test on failure, because the loop runs over the mods and would read past the end
  // of the rows.
  ASSERT_EQ(mods.size(), std::size(rows));
  for (size_t i = 0; i < mods.size(); ++i) {
    EXPECT_EQ(mods[i].key, rows[i].key);
    EXPECT_EQ(mods[i].category, rows[i].category) << rows[i].key;
    EXPECT_EQ(mods[i].songs.size(), rows[i].songs) << rows[i].key;
    EXPECT_EQ(mods[i].songs.front(), rows[i].firstSong) << rows[i].key;
    // Every mod is listed in the category map under its own category.
    const StringList* inCategory = GameConfig::FindCategory(mods[i].category);
    // A missing category gives a null pointer, which the next line would dereference.
    ASSERT_NE(inCategory, nullptr);
    EXPECT_NE(std::find(inCategory->begin(), inCategory->end(), rows[i].key), inCategory->end()) << rows[i].key;
  }
}

// Finds the song's position in its list and reads the character at the same position. Equal
// lengths alone would not show a value that slipped to a neighbouring song. For example,
// "tutorial" is at position 0 of the Original songs, so position 0 of the dad list must be "gf"
// and that of the gf list empty.
TEST(Catalog, ExceptionsLandOnTheirSongs) {
  struct Row {
    const StringList& list;
    const StringList& songs;
    const char* song;
    const char* value;
  };
  using G = GameConfig;
  const Row rows[] = {
      {G::listBfCharAlphabet, G::listSongAlphabet, "coward", "N"},
      {G::listBfCharAlphabet, G::listSongAlphabet, "cabby", "BF"},
      {G::listDadCharOriginal, G::listSongOriginal, "tutorial", "gf"},
      {G::listGfCharOriginal, G::listSongOriginal, "tutorial", ""},
      {G::listGfCharOriginal, G::listSongOriginal, "bopeebo", "gf"},
      {G::listBfCharOriginal, G::listSongOriginal, "stress", "bf_week7"},
      {G::listGfCharOriginal, G::listSongOriginal, "stress", "gfpico_week7"},
      {G::listGfCharOriginal, G::listSongOriginal, "guns", "gf_week7"},
      {G::listBfCharOriginal, G::listSongOriginal, "2hot", "bfPico"},
      {G::listGfCharBanBan, G::listSongBanBan, "brothers", "Tamsel"},
      {G::listBfCharBanBan, G::listSongBanBan, "live", "RedBanBan"},
      {G::listBfCharTailsGetTrolled, G::listSongTailsGetTrolled, "high shovel", "ShadowWieder"},
      {G::listBfCharTailsGetTrolled, G::listSongTailsGetTrolled, "no villains sonic", "BFGT2"},
      {G::listGfCharEntity, G::listSongEntity, "promenade", ""},
      {G::listGfCharEntity, G::listSongEntity, "godrays", "gf_solaser"},
      {G::listGfCharWhittyDE, G::listSongWhittyDE, "hungry hq", ""},
      {G::listGfCharWhittyDE, G::listSongWhittyDE, "underground", "ovaries"},
      {G::listGfCharGalaxy, G::listSongGalaxy, "underworld", ""},
      {G::listGfCharImpostorV3, G::listSongImpostorV3, "defeat", ""},
      {G::listBfCharIndieCross, G::listSongIndieCross, "bonedoggle", "bf_week5"},
      {G::listGfCharIndieCross, G::listSongIndieCross, "last-reel", "gf_bendy_pissed"},
      {G::listBfCharRainbow3, G::listSongRainbow3, "rainbow 2d vs 3d rainbow", "Rainbow3D_Rainbow"},
      {G::listDadCharWhittyDE, G::listSongWhittyDE, "ballistic remix", "Whitty Crazy"},
      {G::listGfCharAmanda, G::listSongAmanda, "everything-rots", "wooly"},
  };
  for (const Row& r : rows) {
    auto it = std::find(r.songs.begin(), r.songs.end(), r.song);
    // Without this stop, an unknown song would turn the end iterator into an index. The subscript
    // below also relies on both lists having the same length.
    ASSERT_NE(it, r.songs.end()) << r.song;
    EXPECT_EQ(r.list[static_cast<size_t>(it - r.songs.begin())], r.value) << r.song;
  }
}

TEST(Catalog, CategoryMapAndAuxiliaryLists) {
  Strings names;
  // The categories are compared as a sequence, so their order counts as well as their names.
  for (const Category& c : GameConfig::listCategory) names.push_back(c.name);
  EXPECT_EQ(names, (Strings{"TRENDING", "POPULAR", "VANILLA", "GAME"}));
  EXPECT_EQ(*GameConfig::FindCategory("TRENDING"),
            (Strings{"Alphabet", "Door", "BanBan", "Skibidi", "Rainbow", "Rainbow2", "Rainbow3"}));
  // The order inside a category is its own: here Amanda comes first and Huggy last, the reverse of
  // their places in the mod table.
  EXPECT_EQ(*GameConfig::FindCategory("GAME"), (Strings{"Amanda", "ImpostorV3", "IndieCross", "Huggy"}));
  // The lookup is case-sensitive and answers null for an unknown name, with no fallback to the
  // default category.
  EXPECT_EQ(GameConfig::FindCategory("trending"), nullptr);
  EXPECT_EQ(GameConfig::defaultCategory, "TRENDING");

  // Only the ends of these two lists are checked here; their lengths are checked with the totals.
  EXPECT_EQ(GameConfig::listSongNoBG.front(), "choochoo");
  EXPECT_EQ(GameConfig::listSongNoBG.back(), "skibidi dop dop");
  EXPECT_EQ(GameConfig::listCharToSwap.front(), "Rainbow3D_Green");
  EXPECT_EQ(GameConfig::listCharToSwap.back(), "Drone");
}

// The three mods added by hand take indices 0 to 2 and the defaults add 21 more. The remaining 6
// of the 30 are those named at the end of the test, which must stay off.
TEST(Catalog, FallbackStartSwitchesOnTwentyFourModsHoldingThePerModLists) {
  StartWithFallback();
  EXPECT_EQ(GameConfig::listMod,
            (Strings{"Alphabet", "Door",    "BanBan",   "Skibidi", "Rainbow", "Rainbow2", "Rainbow3", "Sonic",
                     "Tails",    "Trolled", "Original", "Bside",   "Cside",   "B3",       "Neo",      "Garcello",
                     "Bob",      "Tricky",  "Agoti",    "Entity",  "Tabi",    "Whitty",   "WhittyDE", "Nonsense"}));
  // The four lists run parallel to listMod, and their sizes are asserted because index 23 is read
  // below.
  ASSERT_EQ(GameConfig::listSong.size(), 24u);
  ASSERT_EQ(GameConfig::listDadChar.size(), 24u);
  ASSERT_EQ(GameConfig::listBfChar.size(), 24u);
  ASSERT_EQ(GameConfig::listGfChar.size(), 24u);
  // The very objects, not copies.
  EXPECT_EQ(&GameConfig::listSong[3], &GameConfig::listSongSkibidi);
  // Trolled is at index 9 of listMod and Nonsense at 23, so the samples also show that all lists
  // follow the order of the mods.
  EXPECT_EQ(&GameConfig::listDadChar[9], &GameConfig::listDadCharTailsGetTrolled);
  EXPECT_EQ(&GameConfig::listGfChar[23], &GameConfig::listGfCharNonsense);
  for (const char* switchOnly : {"Galaxy", "Huggy", "MFM", "ImpostorV3", "IndieCross", "Amanda"})
    EXPECT_EQ(std::find(GameConfig::listMod.begin(), GameConfig::listMod.end(), switchOnly), GameConfig::listMod.end());
}

// Removing index 0 moves every later mod down by one: Door goes from 1 to 0 and Nonsense from 23
// to 22. An index remembered from before the removal then means another mod.
TEST(Catalog, RemovingAModTakesItsIndexOutOfAllFiveLists) {
  StartWithFallback();
  EXPECT_TRUE(ModsConfig::RemoveMod("Alphabet"));
  EXPECT_FALSE(ModsConfig::RemoveMod("Alphabet"));      // no longer on
  EXPECT_FALSE(ModsConfig::AddMod("TailsGetTrolled"));  // the key is "Trolled"
  EXPECT_EQ(GameConfig::listMod.front(), "Door");
  EXPECT_EQ(GameConfig::listMod.size(), 23u);
  EXPECT_EQ(&GameConfig::listSong[0], &GameConfig::listSongDoor);
  EXPECT_EQ(&GameConfig::listBfChar[0], &GameConfig::listBfCharDoor);
  // Looking at the last entry as well as the first shows that the whole list moved, not just its
  // front.
  EXPECT_EQ(&GameConfig::listGfChar[22], &GameConfig::listGfCharNonsense);
  EXPECT_EQ(GameConfig::listDadChar.size(), 23u);
}

}  // namespace
