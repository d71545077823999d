/*
 * Holds the board's state and the rules that turn pointer movement into a drawn line. Drag breaks
 * a pointer segment into neighbouring cells and passes them to Touch one by one; Touch extends the
 * line, takes back its last step or ignores the cell. Each accepted change updates the stroke's
 * own fields first, then flips the cell on the board, which notifies the board's listener, and
 * last reports the new length.
 */
#include "game/minigames/dotgame/GameBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

// The longest row sets the width; places a shorter row doesn't reach stay without a dot. The input
// is row first, the storage column first.
GameBoard::GameBoard(const std::vector<std::string>& rows) {
  Rows = static_cast<int>(rows.size());
  for (const auto& row : rows) Columns = std::max(Columns, static_cast<int>(row.size()));
  positions.assign(static_cast<size_t>(Columns), std::vector<bool>(static_cast<size_t>(Rows), false));
  cells_.assign(static_cast<size_t>(Columns), std::vector<Cell>(static_cast<size_t>(Rows)));
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c) {
      const char v = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      At(c, r).dot = v == 'P' || v == '1';
      At(c, r).isPlayer = v == 'P';
    }
}

int GameBoard::DotCount() const {
  int n = 0;
  for (const auto& column : cells_)
    n += static_cast<int>(std::count_if(column.begin(), column.end(), [](const Cell& c) { return c.dot; }));
  return n;
}

// The cell must be inside the board. The flag is flipped before the callback, so a listener that
// asks IsOn sees the new state.
void GameBoard::Toggle(int c, int r) {
  positions[static_cast<size_t>(c)][static_cast<size_t>(r)] =
      !positions[static_cast<size_t>(c)][static_cast<size_t>(r)];
  if (OnCubeChanged) OnCubeChanged(c, r, IsOn(c, r));
}

bool DotStroke::IsSideOfHead(int c, int r) const {
  if (!currentColumn || !currentRow) return false;
  return std::abs(c - *currentColumn) + std::abs(r - *currentRow) == 1;
}

void DotStroke::Touch(int c, int r) {
  if (locked || !board_.Inside(c, r)) return;
  GameBoard::Cell& cell = board_.At(c, r);
  if (!cell.dot) return;
  // On an empty line the start dot passes on through the checks below and becomes step 1 in this
  // same call.
  if (cell.isPlayer) hasClickOnPlayer = true;
  if (!hasClickOnPlayer) return;
  // The head itself is at distance 0, so holding the pointer on it changes nothing.
  if (countNo > 0 && !IsSideOfHead(c, r)) return;
  if (!board_.IsOn(c, r)) {
    ++countNo;
    cell.countNumber = countNo;
    currentColumn = c;
    currentRow = r;
    movePositions.push_back({static_cast<float>(c), static_cast<float>(r), 0});
    // Comes after movePositions is updated, because the board's listener redraws the line from
    // those points.
    board_.Toggle(c, r);
    if (onCountChange) onCountChange(countNo);
    return;
  }
  // With a line of 4, only the cell numbered 3 passes. Cell 1 has no predecessor, so a begun line
  // never shrinks below one dot.
  if (cell.countNumber && *cell.countNumber + 1 == countNo) {
    // One step back: the head goes off, the touched cell becomes the head.
    const int hc = *currentColumn, hr = *currentRow;
    board_.At(hc, hr).countNumber.reset();
    if (!movePositions.empty()) movePositions.pop_back();
    currentColumn = c;
    currentRow = r;
    --countNo;
    board_.Toggle(hc, hr);
    if (onCountChange) onCountChange(countNo);
  }
}

// Floor, not a plain cast: x = -0.6 gives -1, which Touch ignores, where truncation would give
// column 0. x = 1.5 already belongs to column 2.
void DotStroke::CellOf(engine::Vec2 p, int& c, int& r) {
  c = static_cast<int>(std::floor(p.x + 0.5f));
  r = static_cast<int>(std::floor(p.y + 0.5f));
}

void DotStroke::Drag(engine::Vec2 from, engine::Vec2 to) {
  // Grid traversal over unit cells centred on integers: shift so that cell i spans [i, i + 1).
  const engine::Vec2 a = from + engine::Vec2(0.5f), b = to + engine::Vec2(0.5f);
  int c = static_cast<int>(std::floor(a.x)), r = static_cast<int>(std::floor(a.y));
  const int ec = static_cast<int>(std::floor(b.x)), er = static_cast<int>(std::floor(b.y));
  const double dx = b.x - a.x, dy = b.y - a.y, inf = std::numeric_limits<double>::infinity();
  const int sc = dx > 0 ? 1 : -1, sr = dy > 0 ? 1 : -1;
  // tMaxX and tMaxY are the fractions of the segment at which the next column or row border is
  // crossed. From a.x = 0.5 with dx = 2 the first border comes at 0.25, and the following ones 0.5
  // apart.
  double tMaxX = dx != 0 ? (sc > 0 ? c + 1 - a.x : a.x - c) / std::abs(dx) : inf;
  double tMaxY = dy != 0 ? (sr > 0 ? r + 1 - a.y : a.y - r) / std::abs(dy) : inf;
  const double tDeltaX = dx != 0 ? 1 / std::abs(dx) : inf, tDeltaY = dy != 0 ? 1 / std::abs(dy) : inf;
  // Each step changes one coordinate towards the end cell, so the walk takes exactly this many.
  const int steps = std::abs(ec - c) + std::abs(er - r);
  for (int i = 0; i < steps; ++i) {
    // An axis that has reached its end cell is not stepped again, whatever rounding does to the
    // fractions. A tie goes to the column: centre (0, 0) to centre (1, 1) touches (1, 0), then (1,
    // 1), since Touch accepts no diagonal step.
    const bool xFirst = c != ec && (r == er || tMaxX <= tMaxY);
    if (xFirst) {
      c += sc;
      tMaxX += tDeltaX;
    } else {
      r += sr;
      tMaxY += tDeltaY;
    }
    Touch(c, r);
  }
}
