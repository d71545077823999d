#include "game/minigames/dotgame/GameBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 3 x 3 board, row 0 first (drawn at the bottom), with a hole at (1, 1):
//   row 2:  1 1 1
//   row 1:  1 0 1
//   row 0:  P 1 1
const std::vector<std::string> kRing = {"P11", "101", "111"};

struct Drawn {
  GameBoard board{kRing};
  DotStroke stroke{board};
  std::vector<int> counts;           // every OnCountChange
  std::vector<std::string> changes;  // every OnCubeChanged, "c r on|off"
  Drawn() {
    stroke.onCountChange = [this](int n) { counts.push_back(n); };
    board.OnCubeChanged = [this](int c, int r, bool on) {
      changes.push_back(std::to_string(c) + " " + std::to_string(r) + (on ? " on" : " off"));
    };
  }
  // The line as cells in order.
  std::vector<std::pair<int, int>> Line() const {
    std::vector<std::pair<int, int>> out;
    for (auto& p : stroke.movePositions) out.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
    return out;
  }
  void Touches(std::initializer_list<std::pair<int, int>> cells) {
    for (auto [c, r] : cells) stroke.Touch(c, r);
  }
};

using Cells = std::vector<std::pair<int, int>>;

TEST(DotStroke, NothingIsDrawnUntilTheStartDotIsPressed) {
  Drawn d;
  d.Touches({{1, 0}, {2, 0}, {2, 1}});
  EXPECT_FALSE(d.stroke.hasClickOnPlayer);
  EXPECT_TRUE(d.Line().empty());
  EXPECT_TRUE(d.changes.empty());
  // Reaching the start while still touching counts as pressing it; the line starts there.
  d.Touches({{0, 0}, {1, 0}});
  EXPECT_TRUE(d.stroke.hasClickOnPlayer);
  EXPECT_EQ(d.Line(), (Cells{{0, 0}, {1, 0}}));
  EXPECT_EQ(d.counts, (std::vector<int>{1, 2}));
  EXPECT_EQ(d.stroke.countNo, 2);
  EXPECT_EQ(*d.stroke.currentColumn, 1);
  EXPECT_EQ(*d.stroke.currentRow, 0);
  EXPECT_EQ(d.board.At(1, 0).countNumber, 2);
}

TEST(DotStroke, OnlySideNeighboursOfTheHeadExtendTheLine) {
  Drawn d;
  d.Touches({{0, 0}});
  // Diagonal, two cells away, the hole, off the board, the head itself: all ignored.
  d.Touches({{1, 1}, {2, 0}, {0, 2}, {-1, 0}, {0, -1}, {3, 0}, {0, 0}});
  EXPECT_EQ(d.Line(), (Cells{{0, 0}}));
  d.Touches({{1, 0}, {2, 1}, {2, 0}, {2, 1}});
  EXPECT_EQ(d.Line(), (Cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}}));
  // An on cell that is not the step before the head is ignored (no loop back onto the line).
  d.Touches({{2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}});
  EXPECT_EQ(d.Line(), (Cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}));
  EXPECT_EQ(d.stroke.countNo, 8);
  EXPECT_EQ(d.board.DotCount(), 8);
}

TEST(DotStroke, SteppingBackRemovesOneStepAtATime) {
  Drawn d;
  d.Touches({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
  d.changes.clear();
  d.counts.clear();
  d.Touches({{2, 0}});  // the step before the head
  EXPECT_EQ(d.Line(), (Cells{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_FALSE(d.board.IsOn(2, 1));
  EXPECT_FALSE(d.board.At(2, 1).countNumber);
  d.Touches({{0, 0}});  // two steps back in one touch: not the step before the head, ignored
  EXPECT_EQ(d.Line().size(), 3u);
  d.Touches({{1, 0}, {0, 0}});
  EXPECT_EQ(d.Line(), (Cells{{0, 0}}));
  EXPECT_EQ(d.counts, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(d.changes, (std::vector<std::string>{"2 1 off", "2 0 off", "1 0 off"}));
  // The start dot stays: there is no step before it.
  d.Touches({{0, 0}});
  EXPECT_EQ(d.Line(), (Cells{{0, 0}}));
  EXPECT_TRUE(d.board.IsOn(0, 0));
  // And the line can grow again from there.
  d.Touches({{0, 1}});
  EXPECT_EQ(d.Line(), (Cells{{0, 0}, {0, 1}}));
}

TEST(DotStroke, LockedOnceTheLevelIsComplete) {
  Drawn d;
  d.Touches({{0, 0}, {1, 0}});
  d.stroke.locked = true;
  d.Touches({{2, 0}, {0, 0}});
  EXPECT_EQ(d.Line(), (Cells{{0, 0}, {1, 0}}));
}

struct DragCase {
  const char* name;
  std::vector<engine::Vec2> pointer;  // one sample a frame; the first is the press (on the start dot)
  Cells line;
};

class DotDrag : public ::testing::TestWithParam<DragCase> {};

// A pointer that jumps between two frames walks the cells its segment crosses, one side step at a time.
TEST_P(DotDrag, WalksTheCellsBetweenTwoPointerSamples) {
  Drawn d;
  const auto& p = GetParam().pointer;
  int c = 0, r = 0;
  DotStroke::CellOf(p.front(), c, r);
  d.stroke.Touch(c, r);
  for (size_t i = 1; i < p.size(); ++i) d.stroke.Drag(p[i - 1], p[i]);
  EXPECT_EQ(d.Line(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DotDrag,
    ::testing::Values(DragCase{"AlongARow", {{0, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
                      DragCase{"UpAColumn", {{0.1f, -0.2f}, {0.2f, 2.3f}}, {{0, 0}, {0, 1}, {0, 2}}},
                      DragCase{"InsideOneCell", {{0, 0}, {0.4f, 0.4f}, {-0.3f, 0.2f}}, {{0, 0}}},
                      // Diagonals go through a side neighbour at each corner, as a finger would.
                      DragCase{"ShallowDiagonal", {{0, 0}, {2, 0.6f}}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
                      DragCase{"SteepDiagonal", {{0, 0}, {0.6f, 2}}, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
                      // Over the hole: nothing there, and the cell beyond is no side neighbour of the head.
                      DragCase{"OverTheHole", {{0, 0}, {1, 0}, {1, 2}}, {{0, 0}, {1, 0}}},
                      DragCase{"OffTheBoardAndBack", {{0, 0}, {-3, 0}, {-3, 1}, {0, 1}}, {{0, 0}, {0, 1}}},
                      DragCase{"OutAndBackOneStep", {{0, 0}, {2, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
                      DragCase{"OutAndAllTheWayBack", {{0, 0}, {2, 0}, {2, 2}, {2, 0}, {-1, 0}}, {{0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DotStroke, CellsAreUnitSquaresAroundTheirCentres) {
  int c = 0, r = 0;
  for (auto [p, wc, wr] : std::vector<std::tuple<engine::Vec2, int, int>>{
           {{0.49f, -0.49f}, 0, 0}, {{0.51f, 0}, 1, 0}, {{-0.51f, 2.6f}, -1, 3}, {{6.4f, 8.5f}, 6, 9}}) {
    DotStroke::CellOf(p, c, r);
    EXPECT_EQ(c, wc) << p.x;
    EXPECT_EQ(r, wr) << p.y;
  }
}

}  // namespace
