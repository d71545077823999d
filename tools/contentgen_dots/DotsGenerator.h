#pragma once
// contentgen_dots: the dot game's level files and its sound. Every level is a random one-stroke
// path over a grid (a Hamiltonian path of the rectangle, shuffled by backbite moves, with a few
// cells cut from either end), so each level is solvable by the path it stores. The authored levels
// grow from 3 x 2 to 7 x 9 with more cells cut as they go; the reserve pool 100..399 mixes sizes.
#include "game/minigames/dotgame/DotLevel.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace contentgen::dots {

struct DotsOptions {
  std::filesystem::path outDir = "content";
  uint64_t seed = 20270101;
};

struct DotsReport {
  int levels = 0, written = 0;
  bool ok = true;
};

// Grid size of authored level n (1-based, up to dotgame::kAuthoredLevels).
void AuthoredSize(int n, int& columns, int& rows);
// One level: a random path over a columns x rows grid, `cut` cells left empty (taken from the ends).
dotgame::CellGrid MakeLevel(int columns, int rows, int cut, uint64_t seed);
// Writes builtin/DotsGame/Level<n>.json for the authored and reserve levels, and the "Blip" sound.
// Files already holding the same bytes are left alone.
DotsReport GenerateDots(const DotsOptions& options);

}  // namespace contentgen::dots
