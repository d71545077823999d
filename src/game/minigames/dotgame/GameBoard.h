#pragma once
// The board and the drawing rules, free of scene objects.
//
// GameBoard: Columns x Rows cells, each empty or a dot (one of them the start dot), an on/off flag per
// cell (`positions`, all off at start), the number a cell has on the drawn line (`countNumber`), and
// OnCubeChanged(column, row, on), raised by Toggle.
//
// DotStroke: what a touch does. Nothing before the start dot has been pressed once, nor once the
// level is complete. While the line is empty any dot may take the first step; after that only a side
// neighbour of the head: an off one extends the line, the one before the head takes the last step
// back; every other cell is ignored. Drag() walks every cell a pointer segment crosses, one side step
// at a time, so a fast mouse draws what a finger would.
#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class GameBoard {
 public:
  struct Cell {
    bool dot = false;       // false: no cell (no touch target)
    bool isPlayer = false;  // the start dot
    std::optional<int> countNumber;
  };

  // From converted rows: 'P' start, '1' dot, '0' no cell; row r is m_Levels[r], column c its c-th character.
  explicit GameBoard(const std::vector<std::string>& rows);

  int Columns = 0, Rows = 0;
  std::vector<std::vector<bool>> positions;  // [column][row]
  std::function<void(int column, int row, bool on)> OnCubeChanged;

  bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < Columns && r < Rows; }
  Cell& At(int c, int r) { return cells_[static_cast<size_t>(c)][static_cast<size_t>(r)]; }
  const Cell& At(int c, int r) const { return cells_[static_cast<size_t>(c)][static_cast<size_t>(r)]; }
  bool IsOn(int c, int r) const { return positions[static_cast<size_t>(c)][static_cast<size_t>(r)]; }
  // Dots including the start dot.
  int DotCount() const;
  // Flips the flag of (c, r) and raises OnCubeChanged.
  void Toggle(int c, int r);

 private:
  std::vector<std::vector<Cell>> cells_;  // [column][row]
};

class DotStroke {
 public:
  explicit DotStroke(GameBoard& board) : board_(board) {}

  bool hasClickOnPlayer = false;
  std::optional<int> currentColumn, currentRow;  // head of the line
  int countNo = 0;                               // length of the line
  std::vector<engine::Vec3> movePositions;       // line points in order, (column, row, 0)
  bool locked = false;                           // the level is complete: input is ignored
  std::function<void(int count)> onCountChange;

  // One touch on (c, r) by the rules above; cells off the board or without a dot are no targets.
  void Touch(int c, int r);
  // The cell of a board point (cells are unit squares around their integer centres).
  static void CellOf(engine::Vec2 p, int& c, int& r);
  // The pointer moved from `from` to `to` while held: Touch on every cell after the first that the
  // segment crosses, in order.
  void Drag(engine::Vec2 from, engine::Vec2 to);

 private:
  bool IsSideOfHead(int c, int r) const;
  GameBoard& board_;
};
