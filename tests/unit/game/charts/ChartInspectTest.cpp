// The modder's inspection tool: the JSON shapes of the three readers and the bad-file answer.
#include "fuzz/charts/ReaderInputs.h"
#include "game/charts/ChartInspect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kFixtures = fs::path(BEATBOUT_SOURCE_DIR) / "tests/unit/game/charts/fixtures";

struct InspectRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the tool in-process with string streams, so a test can check the status and both outputs
// without starting a program. Every run uses the same swap list.
InspectRun Inspect(const fs::path& file, ChartReaderKind reader, std::string song, std::string songName,
                   std::string dad) {
  // The fields are filled by position. Song, songName and dad are all strings, so swapping two of
  // them would still compile.
  ChartInspectArgs args{file, reader, song, songName, dad, reader_inputs::SwapList()};
  std::ostringstream out, err;
  const int status = RunChartInspect(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(ChartInspect, BattleReaderShape) {
  const InspectRun run = Inspect(kFixtures / "turns.json", ChartReaderKind::Battle, "triple trouble knuckles",
                                 "triple trouble", "Knuckles");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const json result = json::parse(run.out);
  // Comparing parsed values ignores key order and spacing, and 0 equals 0.0. A missing or extra
  // key still fails, so this pins the whole shape.
  EXPECT_EQ(result,
            json::parse(R"({"dadNotes":[{"time":200.5,"direct":0,"length":0,"charToSwap":"Knuckles","isGfNote":false},
                                                {"time":300,"direct":1,"length":75.25,"charToSwap":"","isGfNote":true}],
                                    "bfNotes":[{"time":250,"direct":0,"length":0,"charToSwap":"","isGfNote":false},
                                               {"time":350,"direct":1,"length":0,"charToSwap":"","isGfNote":false}],
                                    "timeFinishSong":0.5})"));
}

TEST(ChartInspect, PlaygroundReaderShapes) {
  // The playground readers are run with songName and dad left empty; here the song alone selects
  // the groups.
  const InspectRun test = Inspect(kFixtures / "turns.json", ChartReaderKind::Test, "triple trouble knuckles", "", "");
  ASSERT_EQ(test.status, 0) << test.err;
  const json groups = json::parse(test.out);
  ASSERT_TRUE(groups["dadNotes"].is_array());
  EXPECT_EQ(groups["dadNoteCount"], 0);  // "knuckles" keeps groups (15, 11): none in this chart
  ASSERT_EQ(groups["bfNotes"].size(), 0u);

  const InspectRun all = Inspect(kFixtures / "turns.json", ChartReaderKind::Test, "triple trouble", "", "");
  // An error leaves the output empty, and json::parse throws on empty text, so a failed run still
  // fails the test.
  const json whole = json::parse(all.out);
  EXPECT_EQ(whole["dadNoteCount"], 6);  // the middle lane and the "GF Sing" note are dropped
  EXPECT_EQ(whole["bfNoteCount"], 8);
  // dadNotes is a list of groups, so [0][0] is the first note of the first group, while
  // dadNoteCount counts notes, not groups.
  EXPECT_EQ(whole["dadNotes"][0][0],
            json::parse(R"({"time":0,"direct":0,"length":0.5,"charToSwap":"","isGfNote":false,"indexInSection":1})"));

  const InspectRun first = Inspect(kFixtures / "turns.json", ChartReaderKind::First, "triple trouble", "", "");
  ASSERT_EQ(first.status, 0) << first.err;
  const json phrase = json::parse(first.out);
  ASSERT_TRUE(phrase.is_array());
  // One opponent group, ending at 0.6 s before the player's first later note (0.65 s).
  ASSERT_EQ(phrase.size(), 6u);
  // The sixth note, at array index 5, carries 6.
  EXPECT_EQ(phrase[5]["indexInSection"], 6);
}

TEST(ChartInspect, ABadFileGivesOneLineAndStatusTwo) {
  // Three kinds of bad path: a file that does not exist, one with corrupt content, and a
  // directory.
  for (const fs::path& file :
       {kFixtures / "missing.json", fs::path(BEATBOUT_CORPUS_DIR) / "charts/tutorial-proto-2020-10-27-corrupt.json",
        kFixtures}) {
    const InspectRun run = Inspect(file, ChartReaderKind::Battle, "tutorial", "tutorial", "gf");
    EXPECT_EQ(run.status, 2) << file;
    EXPECT_EQ(run.out, "");
    // This has to come first: for empty text, size() - 1 wraps to npos, which is also what find
    // returns, so the next check would pass.
    ASSERT_FALSE(run.err.empty());
    // The first newline must be the last character, which means exactly one finished line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    // Only the last path component is looked for, so the message may print the path in any form.
    EXPECT_NE(run.err.find(file.filename().string()), std::string::npos) << run.err;
  }
}

TEST(ChartInspect, ReaderWords) {
  EXPECT_EQ(ChartReaderKindOf("battle"), ChartReaderKind::Battle);
  EXPECT_EQ(ChartReaderKindOf("test"), ChartReaderKind::Test);
  EXPECT_EQ(ChartReaderKindOf("first"), ChartReaderKind::First);
  // Words are case-sensitive, and an unknown one gives nullopt rather than a default reader.
  EXPECT_EQ(ChartReaderKindOf("Battle"), std::nullopt);
}

}  // namespace
