/*
 * Checks how the selected song moves and what is read through it, how song names map to shared
 * file names, the starting values, and the order in which TestData lets go of its assets. A
 * selection is a pair: x is the index in the list of active mods, y the index of the song within
 * that mod. It is static, like the mod lists, so each test that uses it first sets up both. The
 * test of starting values reads static state too, so tests that run before it in the same process
 * must leave those values alone.
 */
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "unit/game/core/TempPrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

using Id = Vector2Int;

// Mods A = Huggy (playtime, runtime) and B = Amanda (everything-rots).
class Selection : public ::testing::Test {
 protected:
  // Two songs and then one give the ids {0, 0}, {0, 1} and {1, 0}. That is enough to cover a step
  // inside a mod, a step into the next mod and a wrap at both ends.
  void SetUp() override {
    ModsConfig::ClearActive();
    ASSERT_TRUE(ModsConfig::AddMod("Huggy"));
    ASSERT_TRUE(ModsConfig::AddMod("Amanda"));
    GameConfig::SelectingSongId = {0, 0};
  }
};

TEST_F(Selection, NextAndPrevWalkSongsAndWrapAcrossMods) {
  struct Step {
    Id from;
    bool next;
    Id to;
    const char* song;
  };
  const Step steps[] = {
      {{0, 1}, true, {1, 0}, "everything-rots"},                                              // a2 -> b1
      {{1, 0}, true, {0, 0}, "playtime"},                                                     // b1 -> a1 (wraps)
      {{0, 0}, true, {0, 1}, "runtime"},         {{0, 0}, false, {1, 0}, "everything-rots"},  // a1 -> b1 (wraps back)
      {{1, 0}, false, {0, 1}, "runtime"},  // b1 -> a2, the last song of A
  };
  for (const Step& s : steps) {
    // Each row sets its own start, so a wrong step in one row does not spoil the next.
    GameConfig::SelectingSongId = s.from;
    s.next ? GameConfig::Next() : GameConfig::Prev();
    EXPECT_EQ(GameConfig::SelectingSongId, s.to) << s.song;
    EXPECT_EQ(GameConfig::GetCurrentSong(), s.song);
  }
  TempPrefs prefs;
  // The battle steps need both flags, the mod's and the song's, so all of them are set before
  // stepping.
  for (const char* mod : {"Huggy", "Amanda"}) Pelm::PelmPlayerPrefs::SetBool(Pelm::BoolPrefs::UNLOCK_MOD, mod, true);
  for (const char* song : {"playtime", "runtime", "everything-rots"})
    Pelm::PelmPlayerPrefs::SetBool(Pelm::BoolPrefs::UNLOCK_SONG, song, true);
  GameConfig::SelectingSongId = {0, 1};
  GameConfig::NextBattle();  // every song has a player character and is unlocked: one step
  EXPECT_EQ(GameConfig::SelectingSongId, (Id{1, 0}));
  GameConfig::PrevBattle();
  EXPECT_EQ(GameConfig::SelectingSongId, (Id{0, 1}));
}

// The battle's K / L keys reach only what the hub lets the player play.
TEST_F(Selection, BattleStepsSkipSongsAndModsThePlayerHasNotUnlocked) {
  struct Case {
    const char* what;
    std::vector<const char*> mods, songs;
    Id from;
    Id next, prev;
  };
  // In the first case "runtime" is locked, so going forward passes {0, 1} and lands on {1, 0};
  // going back wraps to {1, 0} directly, hence the equal results. In the second the lock on Amanda
  // outweighs its unlocked song. The last two cases require the search to end after a fruitless
  // lap and leave the selection alone, even when the selected song is itself locked.
  const Case cases[] = {
      {"a locked song is skipped", {"Huggy", "Amanda"}, {"playtime", "everything-rots"}, {0, 0}, {1, 0}, {1, 0}},
      {"a locked mod is skipped with its unlocked songs",
       {"Huggy"},
       {"playtime", "runtime", "everything-rots"},
       {0, 0},
       {0, 1},
       {0, 1}},
      {"nothing else unlocked: the selection stays", {"Huggy"}, {"playtime"}, {0, 0}, {0, 0}, {0, 0}},
      {"nothing unlocked at all: it stays too", {}, {}, {0, 1}, {0, 1}, {0, 1}},
  };
  for (const Case& c : cases) {
    // Created inside the loop so that unlocks of one case do not carry over to the next.
    TempPrefs prefs;
    for (const char* m : c.mods) Pelm::PelmPlayerPrefs::SetBool(Pelm::BoolPrefs::UNLOCK_MOD, m, true);
    for (const char* s : c.songs) Pelm::PelmPlayerPrefs::SetBool(Pelm::BoolPrefs::UNLOCK_SONG, s, true);
    GameConfig::SelectingSongId = c.from;
    GameConfig::NextBattle();
    EXPECT_EQ(GameConfig::SelectingSongId, c.next) << c.what;
    // NextBattle may have moved the selection, so the backward step starts again from the same id.
    GameConfig::SelectingSongId = c.from;
    GameConfig::PrevBattle();
    EXPECT_EQ(GameConfig::SelectingSongId, c.prev) << c.what;
  }
}

TEST_F(Selection, GettersFollowTheSelection) {
  GameConfig::SelectingSongId = {0, 1};
  EXPECT_EQ(GameConfig::GetCurrentMod(), "Huggy");
  EXPECT_EQ(GameConfig::GetCurrentSong(), "runtime");
  EXPECT_EQ(GameConfig::GetCurrentDad(), "HUGGYvents_assets");
  EXPECT_EQ(GameConfig::GetCurrentBf(), "bf_vents");
  // An empty name is a valid answer here: the song has no such character.
  EXPECT_EQ(GameConfig::GetCurrentGf(), "");
  GameConfig::SelectingSongId = {1, 0};
  EXPECT_EQ(GameConfig::GetCurrentGf(), "wooly");
}

// The search covers all active mods, not just the selected one: the selection is in Huggy, yet
// Amanda's song is found. No match gives an empty string.
TEST_F(Selection, GetDadBySongLooksOnlyAtActiveModsByExactName) {
  EXPECT_EQ(GameConfig::GetDadBySong("runtime"), "HUGGYvents_assets");
  EXPECT_EQ(GameConfig::GetDadBySong("everything-rots"), "amanda");
  EXPECT_EQ(GameConfig::GetDadBySong("Runtime"), "");
  EXPECT_EQ(GameConfig::GetDadBySong("bopeebo"), "");  // Original is not on
}

TEST(SelectionLap, NextVisitsEverySongOfTheFallbackCatalogOnceAndComesBack) {
  ModsConfig::ClearActive();
  for (const char* key : {"Alphabet", "Door", "BanBan"}) ModsConfig::AddMod(key);
  ModsConfig::AddModDefault();
  size_t total = 0;
  for (const StringList& songs : GameConfig::listSong) total += songs.size();
  GameConfig::SelectingSongId = {0, 0};
  std::set<std::pair<int, int>> seen;
  // Takes exactly as many steps as there are songs. If that many different ids were seen and the
  // selection is back at the start, no song was skipped or visited twice.
  for (size_t i = 0; i < total; ++i) {
    seen.insert({GameConfig::SelectingSongId.x, GameConfig::SelectingSongId.y});
    GameConfig::Next();
  }
  EXPECT_EQ(seen.size(), total);
  EXPECT_EQ(GameConfig::SelectingSongId, (Id{0, 0}));
  for (size_t i = 0; i < total; ++i) GameConfig::Prev();
  EXPECT_EQ(GameConfig::SelectingSongId, (Id{0, 0}));
}

// A name that contains one of the known parts is cut down to that part, and any other name comes
// back unchanged. When a name contains two parts, the one tested first wins, so reordering those
// tests can change the file a song uses.
TEST(ParseSongname, SharedFileNamesInTestOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"no b.m", "no b.m"},
      {"no b.m dripsonic angry", "no b.m"},
      {"cocoa", "cocoa"},
      {"bite Golden Jumbo Josh", "bite"},
      {"bitey", "bite"},  // contained anywhere
      {"rainbow 2d vs 3d blue", "rainbow 2d vs 3d"},
      {"friends to your end 2D red", "friends to your end"},
      {"chasing tails happy", "chasing"},
      {"sidekick bite", "bite"},  // "bite" is tested before "sidekick"
      {"Bite", "Bite"},           // case-sensitive
      {"", ""},
  };
  for (const auto& [name, filed] : cases) EXPECT_EQ(GameConfig::ParseSongname(name), filed) << name;
}

TEST(GameConfigState, InitialValues) {
  EXPECT_EQ(GameConfig::BgSkin, 7);
  EXPECT_EQ(GameConfig::NoteSkin, 44);
  EXPECT_EQ(GameConfig::EffectSkin, 35);
  EXPECT_TRUE(GameConfig::EquiptOnGacha);
  EXPECT_EQ(GameConfig::SelectingCategory, "TRENDING");
}

TEST(TestDataClear, DropsAllFourReferencesBeforeAskingToUnload) {
  auto voice = std::make_shared<int>(1), inst = std::make_shared<int>(2);
  auto dad = std::make_shared<int>(3), bf = std::make_shared<int>(4);
  TestData data;
  // Aliasing handles: they keep the ints alive without needing the real clip and node types.
  data.voiceClip = std::shared_ptr<const engine::audio::Clip>(voice, nullptr);
  // Such a handle owns the int but compares equal to null, so the release has to happen even for a
  // pointer that looks empty.
  data.instClip = std::shared_ptr<const engine::audio::Clip>(inst, nullptr);
  data.dadObject = std::shared_ptr<engine::Node>(dad, nullptr);
  data.bfObject = std::shared_ptr<engine::Node>(bf, nullptr);
  std::weak_ptr<int> watched[] = {voice, inst, dad, bf};
  // The local owners must go, or the watched ints would stay alive whatever Clear does.
  voice.reset(), inst.reset(), dad.reset(), bf.reset();

  int unloads = 0;
  bool allReleased = false;
  // The hook looks at the references at the moment it is called; a check after Clear could not
  // tell which came first.
  TestData::SetUnloadUnusedAssets([&] {
    ++unloads;
    allReleased = true;
    for (auto& w : watched) allReleased = allReleased && w.expired();
  });
  data.Clear();
  // The lambda refers to locals of this test, so it must not stay installed after the test ends.
  TestData::SetUnloadUnusedAssets(nullptr);
  EXPECT_EQ(unloads, 1);
  EXPECT_TRUE(allReleased);
  data.Clear();  // no hook: only drops (nothing left)
  EXPECT_EQ(unloads, 1);
}

}  // namespace
