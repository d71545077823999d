#pragma once
// Dot-game levels: the level files, their checks, and which file a player gets.
//
// A level file is JSON {"level": [row0, row1, ...]}; each row is its cell values joined by "-":
// 0 = no cell, 1 = the start dot, n > 1 = the dot that is the n-th step of the solution. Rows are
// numbered from the first string (row 0, drawn at the bottom); cell c of row r sits at (c, r).
//
//   std::string error;
//   auto level = ReadDotLevel(text, error);          // rows 'P'/'1'/'0', hint path (column, row, 0)
//   std::string why = CheckDotSolution(cells);       // "" when the stored path solves the grid
//
// Progress picks the file: levels 1..maxLevel are authored; past them a reserve level from
// 100..399 is drawn (never the one played last, as far as 50 redraws allow), and an unfinished
// reserve level is played again.
#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dotgame {

inline constexpr int kAuthoredLevels = 99;  // levels the content generator authors (maxLevel's default)
inline constexpr int kReserveFirst = 100;
inline constexpr int kReserveLast = 399;
inline constexpr int kMaxRedraws = 50;
inline constexpr size_t kMaxSide = 32;  // a level file of more rows or cells per row is refused

// Cell values as the file holds them: cells[row][column].
using CellGrid = std::vector<std::vector<int>>;

struct DotLevel {
  int columns = 0, rows = 0;
  std::vector<std::string> m_Levels;   // one string per row: 'P' start, '1' dot, '0' no cell
  std::vector<engine::Vec3> hintPath;  // solution point n - 1 = (column, row, 0) of the cell valued n
};

// The cell values of a level file; nullopt with `error` for text that is not a level (bad JSON, no
// "level" list, a value that is not a whole number >= 0, rows of different lengths, no cells, more than
// kMaxSide rows or cells per row).
std::optional<CellGrid> ReadDotCells(std::string_view json, std::string& error);
// Why the values are not a one-stroke solution ("" when they are): 1..N each exactly once over the
// non-empty cells, and every step orthogonally next to the one before.
std::string CheckDotSolution(const CellGrid& cells);
// Converts checked values into the board's rows and the hint path.
DotLevel ConvertDotLevel(const CellGrid& cells);
// ReadDotCells + CheckDotSolution + ConvertDotLevel.
std::optional<DotLevel> ReadDotLevel(std::string_view json, std::string& error);
// The level file text of the values (rows joined by "-").
std::string WriteDotLevel(const CellGrid& cells);
// The resource path of level file n: "DotsGame/Level" + n.
std::string DotLevelPath(int n);

// The level file to play and what to store, from the stored progress.
struct LevelChoice {
  int levelNumber = 0;  // the real level, "Level" + 1
  int fileNumber = 0;   // the file read: levelNumber, or a reserve number
  int fakeLevel = 0;    // new value of "fakeLevel" (unchanged for an authored level)
  bool reserve = false;
};
// `draw` answers a uniform integer in [lo, hi].
LevelChoice ChooseLevel(int finishedLevels, int maxLevel, int fakeLevel, int fakeLevelPre,
                        const std::function<int(int lo, int hi)>& draw);

// Where the level editor saves level `typed`: <dataFolder>/Resources/Level<n>.json, only for a
// typed positive whole number (digits only, no sign, at most 6 digits); nullopt for anything else
// ("../x", "1/2", "", "-3", "0").
std::optional<std::filesystem::path> EditorLevelFile(const std::filesystem::path& dataFolder, std::string_view typed);

}  // namespace dotgame
