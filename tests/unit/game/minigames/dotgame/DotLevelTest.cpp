/*
 * Checks the dot game's level rules as plain functions, without a scene or a frame loop. Level
 * text goes through the cell reader and the stricter level reader, which either yield a result or
 * leave a message in the error string. The choice of the next level is fed listed draws in place
 * of random ones, so both the number picked and the count of draws can be checked. The last test
 * covers how a number typed in the editor becomes a file path.
 */
#include "game/minigames/dotgame/DotLevel.h"

#include <gtest/gtest.h>

#include <deque>

using namespace dotgame;

namespace {

struct ReadCase {
  const char* json;
  const char* error;  // expected substring, or nullptr when the level reads
};

class DotLevelRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DotLevelRead, RefusesWhatIsNotASolvableLevel) {
  std::string error;
  auto level = ReadDotLevel(GetParam().json, error);
  if (GetParam().error) {
    EXPECT_FALSE(level);
    // Only a fragment has to match, so a message may say more than the case lists.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  } else {
    EXPECT_TRUE(level) << error;
  }
}

// Zero is an empty cell, and the other values must run from 1 without gaps or repeats, each step
// beside the one before. In "1-2","0-3" the 3 lies straight above the 2 and reads; in "1-2","3-0"
// it lies diagonally and is refused. A minus sign cannot mark a negative value: the dash is the
// separator, so it leaves an empty cell text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DotLevelRead,
    ::testing::Values(
        ReadCase{R"({"level":["1-2-3","0-0-4"]})", nullptr}, ReadCase{R"({"level":["1-2","4-3"]})", nullptr},
        ReadCase{R"({"level":["1-2-3","0-4"]})", "row 1 has 2 cells, row 0 has 3"},
        ReadCase{R"({"level":["1-2-x"]})", "'x' is not a cell value"},
        ReadCase{R"({"level":["1--2"]})", "'' is not a cell value"},
        ReadCase{R"({"level":["1-2-3","-1-0-4"]})", "is not a cell value"},
        ReadCase{R"({"level":[]})", "no \"level\" list"}, ReadCase{R"({"rows":["1-2"]})", "no \"level\" list"},
        ReadCase{R"({"level":["1-2"],)", "not valid JSON"}, ReadCase{R"({"level":[12]})", "a row is not a string"},
        ReadCase{R"({"level":["1-0-0"]})", "fewer than two dots"},
        ReadCase{R"({"level":["1-2-2"]})", "the value 2 is there twice"},
        ReadCase{R"({"level":["1-2-4"]})", "the step 3 is missing"},
        ReadCase{R"({"level":["2-3-4"]})", "the step 1 is missing"}, ReadCase{R"({"level":["1-2","0-3"]})", nullptr},
        ReadCase{R"({"level":["1-2","3-0"]})", "the step 3 is not next to the step 2"},
        ReadCase{R"({"level":["1-0-2"]})", "the step 2 is not next to the step 1"},
        ReadCase{R"({"level":"1-2"})", "no \"level\" list"}, ReadCase{R"([{"level":["1-2"]}])", "no \"level\" list"},
        ReadCase{R"({"level":["1-2-9999999"]})", "'9999999' is not a cell value"}));

TEST(DotLevel, GridsOfMoreThan32RowsOrCellsAreRefused) {
  std::string error;
  std::string wide = "1";
  // One row holding 1 to 33, a single cell over the limit and otherwise in order, so the width is
  // the only thing to refuse.
  for (int i = 2; i <= 33; ++i) wide += "-" + std::to_string(i);
  EXPECT_FALSE(ReadDotCells(R"({"level":[")" + wide + R"("]})", error));
  EXPECT_NE(error.find("more than 32 cells"), std::string::npos) << error;
  std::string tall = R"({"level":[)";
  // The same values as 33 rows of one cell; the comma goes before every row but the first.
  for (int i = 1; i <= 33; ++i) tall += std::string(i > 1 ? "," : "") + "\"" + std::to_string(i) + "\"";
  EXPECT_FALSE(ReadDotCells(tall + "]}", error));
  EXPECT_NE(error.find("more than 32 rows"), std::string::npos) << error;
}

TEST(DotLevel, RowsBecomeStartDotAndEmptyCellsAndTheValuesTheHintPath) {
  std::string error;
  auto level = ReadDotLevel(R"({"level":["1-2-3","0-0-4"]})", error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->columns, 3);
  EXPECT_EQ(level->rows, 2);
  // P marks the cell with value 1, 1 any other dot and 0 an empty cell, so the order of the steps
  // survives only in the hint path.
  EXPECT_EQ(level->m_Levels, (std::vector<std::string>{"P11", "001"}));
  // The points follow the values, with x as the column and y as the row: the 4 sits in column 2 of
  // row 1, hence {2, 1, 0}.
  const std::vector<engine::Vec3> hint{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}};
  EXPECT_EQ(level->hintPath, hint);
  // Written back, the values read the same.
  auto cells = ReadDotCells(WriteDotLevel({{1, 2, 3}, {0, 0, 4}}), error);
  ASSERT_TRUE(cells) << error;
  EXPECT_EQ(*cells, (CellGrid{{1, 2, 3}, {0, 0, 4}}));
}

// Draws come from a list; an empty list is a test fault.
struct Draws {
  std::deque<int> values;
  int calls = 0;
  // The returned function holds a pointer to this object, so the object must outlive it and its
  // call count can be read afterwards.
  std::function<int(int, int)> Fn() {
    return [this](int lo, int hi) {
      EXPECT_EQ(lo, 100);
      EXPECT_EQ(hi, 399);
      ++calls;
      EXPECT_FALSE(values.empty());
      // An empty list has already failed the test; returning the lower bound avoids reading the
      // front of an empty deque.
      int v = values.empty() ? lo : values.front();
      if (!values.empty()) values.pop_front();
      return v;
    };
  }
};

TEST(ChooseLevel, AuthoredLevelsAreReadByNumberWithoutADraw) {
  Draws d;
  // 98 finished is the edge: level 99 is still an authored one. The last reserve level, 250, plays
  // no part here.
  for (int finished : {0, 4, 98}) {
    LevelChoice c = ChooseLevel(finished, 99, 0, 250, d.Fn());
    EXPECT_EQ(c.levelNumber, finished + 1);
    EXPECT_EQ(c.fileNumber, finished + 1);
    EXPECT_FALSE(c.reserve);
    EXPECT_EQ(c.fakeLevel, 0);
  }
  EXPECT_EQ(d.calls, 0);
}

TEST(ChooseLevel, PastTheAuthoredLevelsAReserveLevelOtherThanTheLastIsDrawn) {
  // Both 250s match the reserve level played last and are passed over, so 137 is taken on the
  // third draw.
  Draws d{{250, 250, 137}};
  LevelChoice c = ChooseLevel(99, 99, 0, 250, d.Fn());
  EXPECT_EQ(c.levelNumber, 100);
  EXPECT_TRUE(c.reserve);
  EXPECT_EQ(c.fileNumber, 137) << "the last one played is redrawn";
  EXPECT_EQ(c.fakeLevel, 137) << "stored, so that quitting replays it";
  EXPECT_EQ(d.calls, 3);

  // After 50 redraws the last one is taken after all.
  Draws same{std::deque<int>(51, 250)};
  c = ChooseLevel(120, 99, 0, 250, same.Fn());
  // The first draw and 50 redraws use up all 51 values, so the search ends even when every draw
  // repeats the last level.
  EXPECT_EQ(c.fileNumber, 250);
  EXPECT_EQ(same.calls, 51);
}

TEST(ChooseLevel, AnUnfinishedReserveLevelIsPlayedAgain) {
  Draws d{{300}};
  LevelChoice c = ChooseLevel(150, 99, 212, 180, d.Fn());
  // The unfinished 212 wins over both the last level, 180, and the waiting draw.
  EXPECT_EQ(c.fileNumber, 212);
  EXPECT_EQ(c.fakeLevel, 212);
  EXPECT_EQ(c.levelNumber, 151);
  // A stored number that names no reserve file (a damaged store) is not read: a fresh draw instead.
  c = ChooseLevel(150, 99, 7, 180, d.Fn());
  // 7 lies outside the reserve range of 100 to 399. Getting 300 also shows that the call before
  // took nothing from the list.
  EXPECT_EQ(c.fileNumber, 300);
}

TEST(EditorLevelFile, OnlyAPositiveWholeNumberNamesAFileInsideTheLevelFolder) {
  const std::filesystem::path data = "/data";
  EXPECT_EQ(EditorLevelFile(data, "12"), std::filesystem::path("/data/Resources/Level12.json"));
  // The name is built from the number and not from the typed text, so leading zeros drop out.
  EXPECT_EQ(EditorLevelFile(data, "007"), std::filesystem::path("/data/Resources/Level7.json"));
  // Signs, spaces and a decimal point are refused along with path parts, as are seven digits and a
  // full-width digit, which is not an ASCII one.
  for (const char* bad : {"../x", "1/2", "", "0", "-3", "+3", "1.5", " 4", "4 ", "..", "/etc/passwd", "1234567", "１"})
    EXPECT_FALSE(EditorLevelFile(data, bad)) << bad;
}

}  // namespace
