// Real charts: every one reads (or, not being JSON, fails with the clear error), every reader's
// result keeps its invariants for every game-state input, and a few results match small goldens.
// BEATBOUT_UPDATE_GOLDEN=1 rewrites the goldens (check the diff by hand before committing).
#include "engine/core/Paths.h"
#include "fuzz/charts/ChartInvariants.h"
#include "fuzz/charts/ReaderInputs.h"
#include "game/charts/SongReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kCharts = fs::path(BEATBOUT_CORPUS_DIR) / "charts";
const fs::path kGolden = fs::path(BEATBOUT_SOURCE_DIR) / "tests/unit/game/charts/golden";

// directory_iterator gives no fixed order, so the list is sorted to make failures come in the same
// order on each machine. Subdirectories are not searched, and a missing directory throws.
std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kCharts)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns one. After a failed read the caller goes on with whatever the text holds, but the
// failure stays recorded.
std::string ReadText(const fs::path& path) {
  std::string text;
  EXPECT_TRUE(engine::paths::ReadFile(path, text)) << path;
  return text;
}

TEST(ChartCorpus, EveryChartReadsAndTheCorruptOneFailsClearly) {
  const auto files = CorpusFiles();
  // Guards against an empty or half-copied corpus, which would let the loop pass with little or
  // nothing checked.
  ASSERT_GE(files.size(), 40u);
  for (const fs::path& file : files) {
    const auto chart = ChartDocument::Parse(ReadText(file));
    if (file.filename() == "tutorial-proto-2020-10-27-corrupt.json") {
      EXPECT_FALSE(chart);
      EXPECT_NE(chart.error.find("not valid JSON"), std::string::npos) << chart.error;
    } else {
      ASSERT_TRUE(chart) << file.filename() << ": " << chart.error;
      EXPECT_FALSE(chart.value->sections.empty()) << file.filename();
    }
  }
}

TEST(ChartCorpus, EntryCountsMatchTheCorpusTable) {
  // From SOURCES.md: sections and note entries (event-like entries with lane -1 included; here
  // every entry of these charts has a numeric time and lane, so all are kept).
  const std::map<std::string, std::pair<size_t, size_t>> expected = {{"bopeebo-normal.json", {34, 116}},
                                                                     {"milf-normal.json", {98, 537}},
                                                                     {"tutorial-proto-2020-10-17.json", {2, 0}},
                                                                     {"triple-trouble-normal.json", {350, 4476}},
                                                                     {"troublesome-festival-hard.json", {448, 4908}},
                                                                     {"power-through-normal.json", {137, 827}},
                                                                     {"despair-hard.json", {2443, 3280}}};
  for (const auto& [name, counts] : expected) {
    const auto chart = ChartDocument::Parse(ReadText(kCharts / name));
    ASSERT_TRUE(chart) << name;
    EXPECT_EQ(chart.value->sections.size(), counts.first) << name;
    EXPECT_EQ(chart.value->entries.size(), counts.second) << name;
  }
}

TEST(ChartCorpus, EveryReaderKeepsItsInvariantsOnEveryChart) {
  const auto battleInputs = reader_inputs::BattleInputs();
  const auto songs = reader_inputs::VariantSongs();
  for (const fs::path& file : CorpusFiles()) {
    const auto chart = ChartDocument::Parse(ReadText(file));
    // Skipped without a failure, since the first test already checks which file may fail to parse.
    if (!chart) continue;
    const ChartDocument& doc = *chart.value;
    SCOPED_TRACE(file.filename().string());
    for (const BattleChartInput& input : battleInputs) {
      // A checker's answer is compared with an empty text, so a failure prints what it returned.
      // The flag is set for phantasm alone, by the exact songName in the chart.
      EXPECT_EQ(
          chart_invariants::CheckBattle(SongReader::ParseSongDataForBattle(doc, input), doc.songName == "phantasm"), "")
          << input.songName << " / " << input.dadKey;
    }
    // The flag is false for the basic read, which neither counts nor numbers notes, and true for
    // the read by song name below, which does both. The 3 is the highest arrow allowed.
    EXPECT_EQ(chart_invariants::CheckTest(SongReader::ParseSongDataForTest(doc), false, 3), "");
    // Variant words only matter for the charts that have rows of them.
    const bool variants = doc.songName == "Friends To Your End" || doc.songName == "triple-trouble" ||
                          doc.songName == "Sidekick" || doc.songName == "Chasing" || doc.songName == "No-Villains" ||
                          doc.songName == "No-Bitches-Matasaki" || doc.songName == "bite";
    // A chart outside the list gets the single name "x" and so one round. A chart that gains
    // variant rows in the cut table has to join the list above, or its variants go unchecked here.
    for (const std::string& song : variants ? songs : std::vector<std::string>{"x"}) {
      EXPECT_EQ(chart_invariants::CheckTest(SongReader::GetSongDataForTest(doc, song), true, 3), "") << song;
      EXPECT_EQ(chart_invariants::CheckFirst(SongReader::GetFirstSection(doc, song), 3), "") << song;
    }
  }
}

// ---- Goldens: counts and the first and last notes of each side. ----

double Decimal(float value) {
  // to_chars writes the shortest text that reads back as the same float, and strtod turns that
  // into a double: 0.1f becomes "0.1" and then 0.1, where a plain cast would put
  // 0.10000000149011612 in the golden. One byte is held back because to_chars adds no terminator
  // and strtod needs one.
  char text[32];
  *std::to_chars(text, text + sizeof(text) - 1, value).ptr = '\0';
  return std::strtod(text, nullptr);
}

json NoteSummary(const Note& n) {
  return json::array({Decimal(n.time), n.direct, Decimal(n.length), n.charToSwap, n.isGfNote, n.indexInSection});
}

json SideSummary(const std::vector<Note>& notes) {
  json out = {{"count", notes.size()}};
  if (!notes.empty()) {
    out["first"] = NoteSummary(notes.front());
    out["last"] = NoteSummary(notes.back());
  }
  return out;
}

// Takes the first note of the first group and the last note of the last one, which relies on the
// reader leaving no group empty.
json GroupsSummary(const std::vector<std::vector<Note>>& groups) {
  json out = {{"groups", groups.size()}};
  if (!groups.empty()) {
    out["first"] = NoteSummary(groups.front().front());
    out["last"] = NoteSummary(groups.back().back());
  }
  return out;
}

// The chart name finds both the corpus file and its golden. The two song fields differ where a
// variant is chosen, as in "triple trouble knuckles" against "triple trouble".
struct GoldenCase {
  const char* chart;     // file name without ".json"
  const char* song;      // full song name for the playground readers
  const char* songName;  // N for the battle reader
  const char* dad;       // D for the battle reader
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.chart; }

json Summary(const ChartDocument& doc, const GoldenCase& c) {
  const SongForBattle battle =
      SongReader::ParseSongDataForBattle(doc, BattleChartInput{c.songName, c.dad, reader_inputs::SwapList()});
  const SongForTest test = SongReader::GetSongDataForTest(doc, c.song);
  const std::vector<Note> first = SongReader::GetFirstSection(doc, c.song);
  // nlohmann makes an object of a brace list when each element is a pair that begins with a
  // string, and an array otherwise, so a bare value slipped in would change the shape. MIN_LENGTH
  // is static and set by a playground read, so it is taken after this chart has been read.
  return {{"battle",
           {{"input", std::string(c.songName) + " / " + c.dad},
            {"dadNotes", SideSummary(battle.dadNotes)},
            {"bfNotes", SideSummary(battle.bfNotes)},
            {"timeFinishSong", Decimal(battle.timeFinishSong)}}},
          {"test",
           {{"song", c.song},
            {"dadNotes", GroupsSummary(test.dadNotes)},
            {"bfNotes", GroupsSummary(test.bfNotes)},
            {"dadNoteCount", test.dadNoteCount},
            {"bfNoteCount", test.bfNoteCount},
            {"minLength", Decimal(SongReader::MIN_LENGTH)}}},
          {"first", SideSummary(first)}};
}

class ChartGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(ChartGolden, MatchesTheStoredSummary) {
  const GoldenCase& c = GetParam();
  const auto chart = ChartDocument::Parse(ReadText(kCharts / (std::string(c.chart) + ".json")));
  ASSERT_TRUE(chart) << chart.error;
  const json actual = Summary(*chart.value, c);
  const fs::path golden = kGolden / (std::string(c.chart) + ".json");
  // Only the variable's presence counts, so setting it to 0 rewrites too. The temporary stream
  // closes at the end of its statement, and the skip keeps a rewriting run from looking like a
  // pass.
  if (std::getenv("BEATBOUT_UPDATE_GOLDEN")) {
    std::ofstream(golden) << actual.dump(1) << "\n";
    GTEST_SKIP() << "rewrote " << golden;
  }
  std::ifstream in(golden);
  // A missing golden fails here and is not created, and the parse below needs an open stream.
  ASSERT_TRUE(in) << "missing golden " << golden;
  EXPECT_EQ(actual, json::parse(in)) << "actual:\n" << actual.dump(1);
}

// A new case fails until a run with the variable set has written its golden.
INSTANTIATE_TEST_SUITE_P(
    Corpus, ChartGolden,
    testing::Values(GoldenCase{"bopeebo-normal", "bopeebo", "bopeebo", "DADDY_DEAREST"},
                    GoldenCase{"tug-o-war-normal", "tug-o-war", "tug-o-war", "x"},
                    GoldenCase{"worry-normal", "worry", "worry", "x"},
                    GoldenCase{"triple-trouble-normal", "triple trouble knuckles", "triple trouble", "Tails"},
                    GoldenCase{"troublesome-festival-hard", "troublesome festival", "troublesome festival", "x"},
                    GoldenCase{"turn-the-trolls-off-hard", "turn the trolls off", "turn the trolls off", "x"},
                    GoldenCase{"phantasm-normal", "phantasm", "phantasm", "SonicFW"},
                    GoldenCase{"friends-to-your-end-normal", "friends to your end green", "friends to your end",
                               "Rainbow2D_Blue"},
                    GoldenCase{"sidekick-normal", "sidekick teamup", "sidekick", "BeastDark"},
                    GoldenCase{"power-through-normal", "power through", "power through", "x"},
                    GoldenCase{"last-reel-hard", "last-reel", "last-reel", "Bendy"},
                    GoldenCase{"eeeechrome-normal", "eeeechrome", "eeeechrome", "x"}));

}  // namespace
