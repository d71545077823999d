// Prize grants against a real store file: exactly the keys written, the new-item marks, the duplicate
// answer and the signal, for every kind of the table.
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"
#include "game/framework/GameSignals.h"
#include "game/popups/RewardType.h"
#include "unit/game/core/TempPrefs.h"
#include "support/StoreRows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Every key and value that reached the file (ints as text), read with SQLite as the next run would.
std::map<std::string, std::string> StoredRows(const std::filesystem::path& file) {
  // Grants sit in the open store until a commit, and this reads the file itself, so the commit
  // comes first. The file must exist even when nothing was granted: an empty map has to mean an
  // empty store, not a missing one.
  EXPECT_TRUE(engine::store::Prefs().Commit());
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
  return testsupport::StoreValues(file);
}

// Listens for exactly as long as it lives. It registers its own address, so it has to stay where
// it was constructed until the destructor removes it.
struct SignalCounter {
  int count = 0;
  void On() { ++count; }
  SignalCounter() { Signals::Get<UpdateListNewItemSignal>().AddListener(this, &SignalCounter::On); }
  ~SignalCounter() { Signals::Get<UpdateListNewItemSignal>().RemoveListener(this, &SignalCounter::On); }
};

class RewardGrant : public ::testing::Test {
 protected:
  // The order of AddMod fixes the indices used below: Original becomes 0 and Rainbow 1. The mark
  // lists are statics and would carry entries over from an earlier test.
  void SetUp() override {
    ModsConfig::ClearActive();
    // ASSERT rather than EXPECT: without both mods the song coordinates in the tables point at
    // nothing.
    ASSERT_TRUE(ModsConfig::AddMod("Original"));  // (0, 1) = "bopeebo"
    ASSERT_TRUE(ModsConfig::AddMod("Rainbow"));   // (1, 2) = "friends to your end orange"
    GameConfig::listNewBg.clear();
    GameConfig::listNewEffects.clear();
    GameConfig::listNewNotes.clear();
    GameConfig::listNewSongs.clear();
  }
  TempPrefs prefs;
};

struct GrantCase {
  RewardType type;
  int id;
  Vector2Int song;
  std::vector<std::string> ownedBefore;  // keys set to 1 before the grant
  // The answer expected from GrantReward. An owned skin or PLAY kind gives true; the owned TEST1
  // and BGM_TEST2 rows give false although their key is already set.
  bool duplicate;
  std::map<std::string, std::string> writes;  // what the file holds afterwards
  // Coins DismantleToken gives for the kind; it depends on the type alone, so new and owned rows
  // of one kind share the value.
  int dismantle;
};

TEST_F(RewardGrant, EachKindWritesItsKeyAndMarkAndAnswersDuplicates) {
  const std::string orange = "friends to your end orange";
  // Song keys are a prefix plus the song's name with its spaces kept. Effect 34 and note 43 are
  // the highest ids accepted, one below the 35 and 44 refused in
  // PrizesOutsideTheCatalogWriteNothing.
  const GrantCase cases[] = {
      {RewardType::BG, 3, {}, {}, false, {{"UNLOCK_BACKGROUND_3", "1"}}, 40},
      {RewardType::BG, 0, {}, {"UNLOCK_BACKGROUND_0"}, true, {{"UNLOCK_BACKGROUND_0", "1"}}, 40},
      {RewardType::EFFECT, 34, {}, {}, false, {{"UNLOCK_EFFECT_SKIN_34", "1"}}, 20},
      {RewardType::EFFECT, 5, {}, {"UNLOCK_EFFECT_SKIN_5"}, true, {{"UNLOCK_EFFECT_SKIN_5", "1"}}, 20},
      {RewardType::NOTE, 43, {}, {}, false, {{"UNLOCK_NOTE_SKIN_43", "1"}}, 10},
      {RewardType::NOTE, 7, {}, {"UNLOCK_NOTE_SKIN_7"}, true, {{"UNLOCK_NOTE_SKIN_7", "1"}}, 10},
      {RewardType::TEST1, 0, {0, 1}, {}, false, {{"UNLOCK_SONG_bopeebo", "1"}}, 6},
      {RewardType::TEST1, 0, {0, 1}, {"UNLOCK_SONG_bopeebo"}, false, {{"UNLOCK_SONG_bopeebo", "1"}}, 6},
      {RewardType::BGM_TEST1, 0, {1, 2}, {}, false, {{"UNLOCK_BGM_TEST1_" + orange, "1"}}, 6},
      {RewardType::BF_TEST1, 0, {0, 1}, {}, false, {{"UNLOCK_BF_TEST1_bopeebo", "1"}}, 6},
      {RewardType::PLAY_TEST1, 0, {0, 1}, {}, false, {{"UNLOCK_PLAY_TEST1_bopeebo", "1"}}, 6},
      {RewardType::PLAY_TEST1, 0, {0, 1}, {"UNLOCK_PLAY_TEST1_bopeebo"}, true, {{"UNLOCK_PLAY_TEST1_bopeebo", "1"}}, 6},
      {RewardType::TEST2, 0, {0, 1}, {}, false, {{"UNLOCK_TEST2_bopeebo", "1"}}, 6},
      {RewardType::BGM_TEST2, 0, {0, 1}, {"UNLOCK_BGM_TEST2_bopeebo"}, false, {{"UNLOCK_BGM_TEST2_bopeebo", "1"}}, 6},
      {RewardType::BF_TEST2, 0, {1, 2}, {}, false, {{"UNLOCK_BF_TEST2_" + orange, "1"}}, 6},
      {RewardType::PLAY_TEST2, 0, {0, 1}, {}, false, {{"UNLOCK_PLAY_TEST2_bopeebo", "1"}}, 6},
      {RewardType::PLAY_TEST2, 0, {0, 1}, {"UNLOCK_PLAY_TEST2_bopeebo"}, true, {{"UNLOCK_PLAY_TEST2_bopeebo", "1"}}, 6},
  };
  for (const GrantCase& c : cases) {
    SCOPED_TRACE(std::string(RewardTypeName(c.type)) + " " + std::to_string(c.id) +
                 (c.ownedBefore.empty() ? "" : " owned"));
    // The file is compared as a whole, so a key left by the previous row would fail this one.
    engine::store::Prefs().DeleteAll();
    // Ownership is written straight to the store, not granted, which leaves the mark lists empty.
    for (const std::string& k : c.ownedBefore) engine::store::Prefs().SetInt(k, 1);
    GameConfig::listNewBg.clear();
    GameConfig::listNewEffects.clear();
    GameConfig::listNewNotes.clear();
    GameConfig::listNewSongs.clear();
    // Created after the seeding and once per row, so the count covers this row's grant alone.
    SignalCounter signal;

    EXPECT_EQ(GrantReward(c.type, c.id, c.song), c.duplicate);
    EXPECT_EQ(StoredRows(prefs.File()), c.writes);
    // A duplicate sends the signal too: owned background 0 is expected to count 1, just like new
    // background 3.
    EXPECT_EQ(signal.count, 1);
    EXPECT_EQ(DismantleToken(c.type), c.dismantle);

    // A new skin is marked in its family; an owned one is not. Song kinds always mark the song.
    const std::vector<int> skinMark = c.duplicate ? std::vector<int>{} : std::vector<int>{c.id};
    // The kind is tested before skinMark is used. A new TEST1 with id 0 makes skinMark {0}, yet
    // the three skin lists are still expected empty.
    EXPECT_EQ(GameConfig::listNewBg, c.type == RewardType::BG ? skinMark : std::vector<int>{});
    EXPECT_EQ(GameConfig::listNewEffects, c.type == RewardType::EFFECT ? skinMark : std::vector<int>{});
    EXPECT_EQ(GameConfig::listNewNotes, c.type == RewardType::NOTE ? skinMark : std::vector<int>{});
    // Holds for duplicates as well: an owned PLAY_TEST1 on (0, 1) still leaves "bopeebo" as the
    // single entry.
    if (IsSongReward(c.type))
      EXPECT_EQ(GameConfig::listNewSongs,
                (StringList{GameConfig::listSong[static_cast<size_t>(c.song.x)][static_cast<size_t>(c.song.y)]}));
    else EXPECT_TRUE(GameConfig::listNewSongs.empty());
  }
}

TEST_F(RewardGrant, ASongWonTwiceIsMarkedOnce) {
  // The song list clears a mark by removing one entry: two entries would keep the badge after one look.
  GrantReward(RewardType::BGM_TEST1, 0, {0, 1});
  // Another kind but the same song, which the first grant has already marked.
  GrantReward(RewardType::PLAY_TEST1, 0, {0, 1});
  // The same kind again, now a duplicate by its key; it must not add a second entry either.
  GrantReward(RewardType::PLAY_TEST1, 0, {0, 1});
  EXPECT_EQ(GameConfig::listNewSongs, (StringList{"bopeebo"}));
}

TEST_F(RewardGrant, AGrantReadsAndMarksOnlyTheListsItIsGiven) {
  const StringList mine = {"a song"};
  ListRefs songs;
  songs.Add(mine);
  std::vector<int> bg, effects, notes;
  StringList newSongs;
  // Two backgrounds make ids 0 and 1 valid. The zero counts leave no valid effect or note, so even
  // effect 0 is refused.
  const RewardLists lists{2, 0, 0, &songs, &bg, &effects, &notes, &newSongs};
  // False is the answer both for a new prize and for a refused one. Only the lists and the stored
  // rows checked below show that background 1 was granted and background 2 was not.
  EXPECT_FALSE(GrantReward(RewardType::BG, 1, {}, lists));
  EXPECT_FALSE(GrantReward(RewardType::BG, 2, {}, lists)) << "outside its two backgrounds";
  EXPECT_FALSE(GrantReward(RewardType::EFFECT, 0, {}, lists)) << "no effects in these lists";
  EXPECT_FALSE(GrantReward(RewardType::TEST2, 0, {0, 0}, lists));
  EXPECT_EQ(bg, (std::vector<int>{1}));
  EXPECT_EQ(newSongs, (StringList{"a song"}));
  // The lists are the caller's, but the keys still go to the shared store, with the song name
  // taken from the given list.
  EXPECT_EQ(StoredRows(prefs.File()),
            (std::map<std::string, std::string>{{"UNLOCK_BACKGROUND_1", "1"}, {"UNLOCK_TEST2_a song", "1"}}));
  EXPECT_TRUE(GameConfig::listNewBg.empty() && GameConfig::listNewSongs.empty()) << "the game's marks are untouched";
}

// The rows step over both ends: background -1 and 7, mod 2 when only 0 and 1 exist, mod -1, and
// song 999. The last row pairs a type value of 11 with a valid song, so the type alone has to stop
// it.
TEST_F(RewardGrant, PrizesOutsideTheCatalogWriteNothing) {
  const struct {
    RewardType type;
    int id;
    Vector2Int song;
  } bad[] = {{RewardType::BG, 7, {}},
             {RewardType::BG, -1, {}},
             {RewardType::NOTE, 44, {}},
             {RewardType::EFFECT, 35, {}},
             {RewardType::TEST1, 0, {2, 0}},
             {RewardType::PLAY_TEST2, 0, {0, 999}},
             {RewardType::BF_TEST1, 0, {-1, 0}},
             {static_cast<RewardType>(11), 0, {0, 0}}};
  // Nothing is reset between rows, so the checks after the loop catch a write or a mark made by
  // any of them.
  for (const auto& b : bad) {
    SCOPED_TRACE(std::to_string(static_cast<int>(b.type)) + " " + std::to_string(b.id));
    EXPECT_FALSE(GrantReward(b.type, b.id, b.song));
  }
  EXPECT_TRUE(StoredRows(prefs.File()).empty());
  EXPECT_TRUE(GameConfig::listNewBg.empty() && GameConfig::listNewNotes.empty() && GameConfig::listNewEffects.empty() &&
              GameConfig::listNewSongs.empty());
}

// A plain TEST without the fixture: these names come from the argument alone and need neither
// store nor mods.
TEST(RewardPictures, NamesFollowTheContent) {
  EXPECT_EQ(BackgroundPicturePath(4), "Background/week4");  // lower-case w: the picture, not the stage template
  EXPECT_EQ(NoteRewardState(12), "Note12 2 click");
  EXPECT_EQ(EffectRewardState(3), "effect3 0");
  EXPECT_EQ(RewardTypeName(RewardType::PLAY_TEST2), "PLAY_TEST2");
}

}  // namespace
