// Every generated chart through the game's own chart readers, for every song of the catalog:
// each variant of a shared chart gets a non-empty battle window sung by its own opponent, every
// phrase range of the playground's cut table fits, and every song has an opening phrase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "contentgen_music/ChartDesign.h"
#include "contentgen_music/ChartWriter.h"
#include "contentgen_music/Composer.h"
#include "contentgen_music/MusicCatalog.h"
#include "game/charts/SongReader.h"

using namespace contentgen::music;

namespace {

struct Generated {
  Song song;
  std::string text;
};

const MusicCatalog& Catalog() {
  static const MusicCatalog catalog = CatalogFromGame();
  return catalog;
}

const Generated& ChartFor(const std::string& contentName) {
  static std::map<std::string, Generated> charts;
  auto it = charts.find(contentName);
  if (it == charts.end()) {
    for (const ContentSong& c : GroupContent(Catalog())) {
      if (c.name != contentName) continue;
      Song song = Compose(DesignChart(c, 1), 1);
      std::string text = WriteChart(song);
      it = charts.emplace(contentName, Generated{std::move(song), std::move(text)}).first;
    }
  }
  return it->second;
}

// Who sings the note at `timeMs` in the composed song.
std::string SingerAt(const Song& song, double timeMs) {
  for (const SungNote& n : song.notes)
    if (std::fabs(n.timeMs - timeMs) < 0.05) return song.singers[static_cast<size_t>(n.singer)].key;
  return "";
}

bool WindowRuleApplies(const std::string& n, const std::string& dad) {
  if (n == "no villains") return dad != "SonicGT";
  if (n == "no b.m") return dad != "DripSonic";
  return n == "friends to your end" || n == "rainbow 2d vs 3d" || n == "triple trouble" || n == "sidekick" ||
         n == "chasing" || n == "bite";
}

std::string ThreeD(std::string key) {
  for (size_t at = key.find("Rainbow2D"); at != std::string::npos; at = key.find("Rainbow2D"))
    key.replace(at, 9, "Rainbow3D");
  return key;
}

}  // namespace

TEST(MusicChartReaders, EveryVariantGetsItsOwnNonEmptyBattleWindow) {
  int windows = 0;
  for (const CatalogSong& s : Catalog().songs) {
    SCOPED_TRACE(s.name);
    const std::string n = Catalog().parseSongname(s.name);
    const Generated& chart = ChartFor(n);
    const BattleChartInput input{n, s.dad, Catalog().charToSwap};
    const ChartResult<SongForBattle> read = SongReader::ParseSongDataForBattle(chart.text, input);
    ASSERT_TRUE(read) << read.error;
    const SongForBattle& battle = *read.value;
    EXPECT_FALSE(battle.dadNotes.empty());
    EXPECT_FALSE(battle.bfNotes.empty());
    EXPECT_TRUE(std::is_sorted(battle.dadNotes.begin(), battle.dadNotes.end(), NoteTimeLess));
    // The phantasm's moved notes are the player's whole part, so its list stays in time order too.
    EXPECT_TRUE(std::is_sorted(battle.bfNotes.begin(), battle.bfNotes.end(), NoteTimeLess));
    if (!WindowRuleApplies(n, s.dad)) continue;
    ++windows;
    for (const Note& note : battle.dadNotes) {
      const std::string singer = SingerAt(chart.song, note.time);
      EXPECT_TRUE(singer == s.dad || singer == ThreeD(s.dad)) << "note at " << note.time << " sung by " << singer;
    }
    if (battle.timeFinishSong > 0) {
      EXPECT_LT(battle.bfNotes.back().time, battle.timeFinishSong * 1000.0f);
      EXPECT_GE(battle.bfNotes.front().time, battle.dadNotes.front().time);
    }
  }
  EXPECT_EQ(windows, 38);  // 36 variants of the six medleys, two angrier opponents
}

// Groups each variant's playground reading keeps: the sums of the cut table's ranges, which the
// reader reaches only when every range fits the chart.
TEST(MusicChartReaders, EveryPlaygroundCutRangeFits) {
  struct Row {
    const char* song;
    size_t opponentGroups;
    size_t playerGroups;
  };
  const Row rows[] = {
      {"friends to your end blue", 30, 27},
      {"friends to your end green", 16, 11},
      {"friends to your end orange", 13, 9},
      {"friends to your end purple", 17, 2},
      {"friends to your end pink", 25, 23},
      {"friends to your end yellow", 20, 14},
      {"friends to your end red", 37, 22},
      {"friends to your end rainbow", 44, 0},
      {"friends to your end 2D blue", 30, 27},
      {"friends to your end 2D rainbow", 44, 0},
      {"triple trouble beast", 50, 48},
      {"triple trouble tails", 9, 9},
      {"triple trouble knuckles", 11, 14},
      {"triple trouble eggman", 25, 20},
      {"sidekick beast", 15, 14},
      {"sidekick tails", 16, 14},
      {"sidekick teamup", 30, 29},
      {"chasing tails happy", 15, 12},
      {"chasing tails", 22, 20},
      {"no villains sonic", 7, 7},
      {"no villains sonic mad", 8, 5},
      {"no b.m dripsonic", 7, 7},
      {"no b.m dripsonic angry", 8, 5},
      {"bite Golden Jumbo Josh", 10, 10},
      {"bite Jumbo Josh", 16, 31},
      {"bite Opila Bird", 14, 14},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.song);
    const Generated& chart = ChartFor(Catalog().parseSongname(row.song));
    const ChartResult<SongForTest> read = SongReader::GetSongDataForTest(chart.text, row.song);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->dadNotes.size(), row.opponentGroups);
    EXPECT_EQ(read.value->bfNotes.size(), row.playerGroups);
  }
  // Phantasm: four runs of the opponent's groups move to the player, who has none of its own.
  const ChartResult<SongForTest> phantasm = SongReader::GetSongDataForTest(ChartFor("phantasm").text, "phantasm");
  ASSERT_TRUE(phantasm);
  EXPECT_EQ(phantasm.value->bfNotes.size(), 16u + 19u + 8u + 17u);
  for (const auto& group : phantasm.value->bfNotes)
    for (const Note& note : group) EXPECT_EQ(SingerAt(ChartFor("phantasm").song, note.time * 1000.0), "Fleetway");
}

TEST(MusicChartReaders, EverySongReadsInThePlaygroundAndHasAnOpeningPhrase) {
  for (const CatalogSong& s : Catalog().songs) {
    SCOPED_TRACE(s.name);
    const Generated& chart = ChartFor(Catalog().parseSongname(s.name));
    const ChartResult<SongForTest> test = SongReader::GetSongDataForTest(chart.text, s.name);
    ASSERT_TRUE(test) << test.error;
    EXPECT_GT(test.value->dadNoteCount, 0);
    const ChartResult<std::vector<Note>> first = SongReader::GetFirstSection(chart.text, s.name);
    ASSERT_TRUE(first) << first.error;
    EXPECT_FALSE(first.value->empty());
  }
}
