// Replays the fuzz seeds (tests/fuzz/charts/seeds) through every reader, and reads a chart of a
// million notes: no crash, no sanitizer report, and every result keeps its invariants.
#include "engine/core/Paths.h"
#include "fuzz/charts/ChartInvariants.h"
#include "fuzz/charts/ReaderInputs.h"
#include "game/charts/SongReader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Text that does not parse must fail through each reader's text overload too, and Parse must say
// why. Text that parses goes as one shared document through the overloads that take it.
void ReadEveryWay(const std::string& text) {
  const auto chart = ChartDocument::Parse(text);
  if (!chart) {
    EXPECT_FALSE(chart.error.empty());
    EXPECT_FALSE(SongReader::ParseSongDataForBattle(text, BattleChartInput{}));
    EXPECT_FALSE(SongReader::GetSongDataForTest(text, "x"));
    EXPECT_FALSE(SongReader::GetFirstSection(text, "x"));
    return;
  }
  const ChartDocument& doc = *chart.value;
  // Arrows run from 0 to 3, but GetSongDataForTest adds notes with arrow 4 to WellWellWell.
  const int maxDirect = doc.songName == "WellWellWell" ? 4 : 3;
  for (const BattleChartInput& input : reader_inputs::BattleInputs()) {
    EXPECT_EQ(chart_invariants::CheckBattle(SongReader::ParseSongDataForBattle(doc, input), doc.songName == "phantasm"),
              "");
  }
  EXPECT_EQ(chart_invariants::CheckTest(SongReader::ParseSongDataForTest(doc), false, maxDirect), "");
  // Runs all the variant songs on each seed, with no list of charts as in CorpusTest, so names
  // that belong to another chart are tried too.
  for (const std::string& song : reader_inputs::VariantSongs()) {
    EXPECT_EQ(chart_invariants::CheckTest(SongReader::GetSongDataForTest(doc, song), true, maxDirect), "") << song;
    EXPECT_EQ(chart_invariants::CheckFirst(SongReader::GetFirstSection(doc, song), maxDirect), "") << song;
  }
}

TEST(ChartSeeds, EverySeedReadsOrFailsCleanly) {
  const fs::path seeds = fs::path(BEATBOUT_SOURCE_DIR) / "tests/fuzz/charts/seeds";
  size_t count = 0;
  for (const auto& entry : fs::directory_iterator(seeds)) {
    std::string text;
    ASSERT_TRUE(engine::paths::ReadFile(entry.path(), text)) << entry.path();
    SCOPED_TRACE(entry.path().filename().string());
    ReadEveryWay(text);
    ++count;
  }
  // Keeps an empty seed directory from passing as a success.
  EXPECT_GE(count, 10u);
}

TEST(ChartSeeds, AMillionNotes) {
  // 1000 sections of 1000 entries, written latest first, over all eight lanes.
  std::string entries;
  // Entry 0 is [999,0] and entry 999 is [0,7]: the times fall, so the reader has to sort, and
  // lanes 0 to 7 give both sides notes in each section.
  for (int i = 0; i < 1000; ++i)
    entries += (i ? ",[" : "[") + std::to_string(999 - i) + "," + std::to_string(i % 8) + "]";
  std::string text = R"({"song":{"song":"Bopeebo","bpm":150,"notes":[)";
  // The first section leaves out mustHitSection, so a missing flag is read too. The sections
  // repeat the same times, so each time occurs 1000 times.
  for (int section = 0; section < 1000; ++section) {
    text += section ? R"(,{"mustHitSection":true,"sectionNotes":[)" : R"({"sectionNotes":[)";
    text += entries + "]}";
  }
  text += "]}}";
  // Checked first so that a lowered size limit shows up as itself and not as a parse error. The
  // text is about 7.9 million bytes.
  ASSERT_LT(text.size(), kMaxChartBytes);
  const auto chart = ChartDocument::Parse(text);
  ASSERT_TRUE(chart) << chart.error;
  const SongForBattle battle = SongReader::ParseSongDataForBattle(*chart.value, BattleChartInput{"bopeebo", "x", {}});
  EXPECT_EQ(battle.dadNotes.size() + battle.bfNotes.size(), 1000000u);
  EXPECT_EQ(chart_invariants::CheckBattle(battle, false), "");
  const SongForTest test = SongReader::ParseSongDataForTest(*chart.value);
  EXPECT_TRUE(test.dadNotes.empty() && test.bfNotes.empty());  // both sides sing in every section
}

}  // namespace
