/*
 * Reads dot-game level files, writes them back, and works out which file number to play. Reading
 * goes through three stages, each relying on the one before: the text becomes a grid of values,
 * the grid is checked as a one-stroke path, and the checked grid becomes board rows plus the hint
 * path. A stage that refuses its input leaves the reason in the caller's error string. Level
 * choice and the editor's file path work on plain numbers and text and touch no files.
 */
#include "game/minigames/dotgame/DotLevel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace dotgame {

std::optional<CellGrid> ReadDotCells(std::string_view json, std::string& error) {
  // The last argument turns exceptions off, so broken text comes back as a discarded value instead
  // of being thrown.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  // The order matters: indexing a const object by a key it lacks is undefined, so contains() has
  // to pass before doc["level"] is used.
  if (!doc.is_object() || !doc.contains("level") || !doc["level"].is_array() || doc["level"].empty()) {
    error = "no \"level\" list of rows";
    return std::nullopt;
  }
  if (doc["level"].size() > kMaxSide) {
    error = "more than " + std::to_string(kMaxSide) + " rows";
    return std::nullopt;
  }
  CellGrid cells;
  for (const auto& row : doc["level"]) {
    if (!row.is_string()) {
      error = "a row is not a string";
      return std::nullopt;
    }
    const std::string text = row.get<std::string>();
    std::vector<int> values;
    size_t at = 0;
    while (true) {
      const size_t dash = text.find('-', at);
      const std::string part = text.substr(at, dash == std::string::npos ? std::string::npos : dash - at);
      // An empty part comes from an empty row, a leading or trailing dash or two dashes in a row,
      // so "-3" and "1--2" both fail here. Six digits at most keep the value within 999999, which
      // atoi can hold in an int.
      if (part.empty() || part.size() > 6 ||
          !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // A row is added to cells only once it is complete, so cells.size() is the index of the
        // row being read.
        error = "row " + std::to_string(cells.size()) + ": '" + part + "' is not a cell value";
        return std::nullopt;
      }
      values.push_back(std::atoi(part.c_str()));
      if (values.size() > kMaxSide) {
        error = "row " + std::to_string(cells.size()) + " has more than " + std::to_string(kMaxSide) + " cells";
        return std::nullopt;
      }
      if (dash == std::string::npos) break;
      at = dash + 1;
    }
    // Row 0 sets the width that the later rows must match.
    if (!cells.empty() && values.size() != cells.front().size()) {
      error = "row " + std::to_string(cells.size()) + " has " + std::to_string(values.size()) + " cells, row 0 has " +
              std::to_string(cells.front().size());
      return std::nullopt;
    }
    cells.push_back(std::move(values));
  }
  return cells;
}

// Expects values of 0 or more, as ReadDotCells delivers them. One pass files each cell under its
// value, then the list is walked in step order.
std::string CheckDotSolution(const CellGrid& cells) {
  struct At {
    int c = -1, r = -1;
  };
  std::vector<At> steps;  // steps[n - 1] = the cell valued n
  size_t filled = 0;
  for (size_t r = 0; r < cells.size(); ++r)
    for (size_t c = 0; c < cells[r].size(); ++c) {
      const int v = cells[r][c];
      if (v == 0) continue;
      ++filled;
      // The list grows to the largest value seen, and slots nobody filled keep c = -1. That marker
      // serves both the duplicate test below and the search for a missing step.
      if (steps.size() < static_cast<size_t>(v)) steps.resize(static_cast<size_t>(v));
      At& at = steps[static_cast<size_t>(v) - 1];
      if (at.c >= 0) return "the value " + std::to_string(v) + " is there twice";
      at = {static_cast<int>(c), static_cast<int>(r)};
    }
  if (filled < 2) return "fewer than two dots";
  // With duplicates already refused, the sizes agree exactly when the values are 1..N. Values 1,
  // 2, 4 give size 4 but 3 filled, and step 3 is reported.
  if (steps.size() != filled) {
    for (size_t i = 0; i < steps.size(); ++i)
      if (steps[i].c < 0) return "the step " + std::to_string(i + 1) + " is missing";
  }
  for (size_t i = 1; i < steps.size(); ++i) {
    // Column distance plus row distance: 1 for a side neighbour, 2 for a diagonal one.
    const int d = std::abs(steps[i].c - steps[i - 1].c) + std::abs(steps[i].r - steps[i - 1].r);
    if (d != 1) return "the step " + std::to_string(i + 1) + " is not next to the step " + std::to_string(i);
  }
  return "";
}

// The row "1-2-0" becomes "P10", with hint points (0, 0, 0) and (1, 0, 0).
DotLevel ConvertDotLevel(const CellGrid& cells) {
  DotLevel level;
  level.rows = static_cast<int>(cells.size());
  level.columns = cells.empty() ? 0 : static_cast<int>(cells.front().size());
  size_t count = 0;
  for (const auto& row : cells)
    count += static_cast<size_t>(std::count_if(row.begin(), row.end(), [](int v) { return v != 0; }));
  level.hintPath.assign(count, engine::Vec3{0, 0, 0});
  for (size_t r = 0; r < cells.size(); ++r) {
    std::string line;
    for (size_t c = 0; c < cells[r].size(); ++c) {
      const int v = cells[r][c];
      line += v == 0 ? '0' : v == 1 ? 'P' : '1';
      // The bound keeps a value above the number of dots from writing past hintPath when the grid
      // was not checked first.
      if (v > 0 && static_cast<size_t>(v) <= count)
        level.hintPath[static_cast<size_t>(v) - 1] = {static_cast<float>(c), static_cast<float>(r), 0};
    }
    level.m_Levels.push_back(std::move(line));
  }
  return level;
}

std::optional<DotLevel> ReadDotLevel(std::string_view json, std::string& error) {
  auto cells = ReadDotCells(json, error);
  if (!cells) return std::nullopt;
  // On success this also clears whatever text the caller's error string held before.
  error = CheckDotSolution(*cells);
  if (!error.empty()) return std::nullopt;
  return ConvertDotLevel(*cells);
}

// Does not check the values. {1, 2, 0} is written as "1-2-0", the form ReadDotCells splits again.
std::string WriteDotLevel(const CellGrid& cells) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& row : cells) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) line += (c ? "-" : "") + std::to_string(row[c]);
    rows.push_back(line);
  }
  return nlohmann::json{{"level", rows}}.dump();
}

std::string DotLevelPath(int n) { return "DotsGame/Level" + std::to_string(n); }

// With maxLevel 99, 98 finished levels give authored file 99, while 99 finished give level 100 and
// a reserve file.
LevelChoice ChooseLevel(int finishedLevels, int maxLevel, int fakeLevel, int fakeLevelPre,
                        const std::function<int(int lo, int hi)>& draw) {
  LevelChoice choice;
  choice.levelNumber = finishedLevels + 1;
  choice.fakeLevel = fakeLevel;
  if (choice.levelNumber <= maxLevel) {
    choice.fileNumber = choice.levelNumber;
    return choice;
  }
  choice.reserve = true;
  if (fakeLevel >= kReserveFirst && fakeLevel <= kReserveLast) {
    choice.fileNumber = fakeLevel;  // an unfinished reserve level is played again
  } else {
    // A stored number outside the pool (a damaged store) is not a file: draw a fresh one.
    int r = draw(kReserveFirst, kReserveLast);
    // The cap guarantees an end even if draw keeps giving the same number; in that case the last
    // level is repeated.
    for (int redraws = 0; r == fakeLevelPre && redraws < kMaxRedraws; ++redraws) r = draw(kReserveFirst, kReserveLast);
    choice.fileNumber = r;
  }
  // Handed back so the caller can store it; the next call then finds it inside the pool and picks
  // the same file.
  choice.fakeLevel = choice.fileNumber;
  return choice;
}

// Digits alone leave no room for separators or dots, so the name stays inside Resources. Going
// through a number also drops leading zeros: "007" gives Level7.json.
std::optional<std::filesystem::path> EditorLevelFile(const std::filesystem::path& dataFolder, std::string_view typed) {
  if (typed.empty() || typed.size() > 6) return std::nullopt;
  if (!std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  const int n = std::atoi(std::string(typed).c_str());
  if (n <= 0) return std::nullopt;
  return dataFolder / "Resources" / ("Level" + std::to_string(n) + ".json");
}

}  // namespace dotgame
