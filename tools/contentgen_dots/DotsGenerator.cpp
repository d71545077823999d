/*
 * Builds the dot game's levels from seeds and writes them, with one synthesised sound, under the
 * output folder. GenerateDots picks a size and a cut for each level number, MakeLevel turns them
 * into a numbered grid through RandomPath, and each grid is checked before WriteIfChanged stores
 * it. The authored and reserve loops share one set of the grids made so far, so the order of the
 * levels decides which of two equal grids is redrawn.
 */
#include "contentgen_dots/DotsGenerator.h"

#include "contentgen_common/Rng.h"
#include "engine/core/Paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

namespace contentgen::dots {
namespace {

namespace fs = std::filesystem;
using Cell = std::pair<int, int>;  // column, row

// A serpentine through every cell, then backbite moves: an end steps onto a free neighbour's place
// in the path by reversing the part between, which keeps a Hamiltonian path and shuffles it.
std::vector<Cell> RandomPath(int columns, int rows, Rng& rng) {
  std::vector<Cell> path;
  for (int r = 0; r < rows; ++r)
    for (int i = 0; i < columns; ++i) path.push_back({r % 2 ? columns - 1 - i : i, r});
  const int n = columns * rows;
  // The inverse of path: index[row * columns + column] is that cell's position, so a neighbour is
  // found without a search. Each change to path must be mirrored here.
  std::vector<int> index(static_cast<size_t>(n));
  auto reindex = [&] {
    for (int i = 0; i < n; ++i)
      index[static_cast<size_t>(path[static_cast<size_t>(i)].second * columns + path[static_cast<size_t>(i)].first)] =
          i;
  };
  reindex();
  const int moves = 2 * n * n + 50;
  static const int kDc[4] = {1, -1, 0, 0}, kDr[4] = {0, 0, 1, -1};
  for (int m = 0; m < moves; ++m) {
    // The move below works on the front only; turning the whole path round half the time lets both
    // ends wander.
    if (rng.Chance(0.5)) std::reverse(path.begin(), path.end()), reindex();
    const Cell end = path.front();
    const int d = rng.Int(0, 3);
    const Cell x{end.first + kDc[d], end.second + kDr[d]};
    if (x.first < 0 || x.second < 0 || x.first >= columns || x.second >= rows) continue;
    const int i = index[static_cast<size_t>(x.second * columns + x.first)];
    // Position 1 already follows the end, and reversing a single cell would change nothing.
    if (i <= 1) continue;
    // With A B C D and D beside A, i is 3 and the result is C B A D: A now touches D and C is the
    // new end. Cells from i on stay put, so only the first i index entries are renewed.
    std::reverse(path.begin(), path.begin() + i);
    for (int k = 0; k < i; ++k)
      index[static_cast<size_t>(path[static_cast<size_t>(k)].second * columns + path[static_cast<size_t>(k)].first)] =
          k;
  }
  return path;
}

bool WriteIfChanged(const fs::path& file, const std::string& bytes, int& written) {
  std::string old;
  if (engine::paths::ReadFile(file, old) && old == bytes) return true;
  std::error_code ec;
  // An error here is dropped because the stream then fails to open, which the check below reports.
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) return false;
  ++written;
  return true;
}

// A short rising blip: 16-bit mono WAV at 44.1 kHz.
std::string BlipWav() {
  const int rate = 44100, frames = rate * 9 / 100;
  std::vector<int16_t> pcm(static_cast<size_t>(frames));
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate, f = 880.0 + 700.0 * t / 0.09;
    // Summing the phase keeps the wave continuous while f climbs from 880 towards 1580 Hz.
    phase += 2 * M_PI * f / rate;
    const double attack = std::min(1.0, t / 0.004), env = attack * std::exp(-t * 38.0);
    // The two weights add up to 1 and env never exceeds 1, so samples stay within 0.6 * 32767,
    // about 19660, and fit 16 bits.
    const double s = env * (0.8 * std::sin(phase) + 0.2 * std::sin(2 * phase));
    pcm[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(s * 0.6 * 32767));
  }
  std::string w;
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) w += static_cast<char>((v >> (8 * k)) & 0xff);
  };
  auto u16 = [&](uint16_t v) {
    for (int k = 0; k < 2; ++k) w += static_cast<char>((v >> (8 * k)) & 0xff);
  };
  const uint32_t data = static_cast<uint32_t>(frames * 2);
  w += "RIFF";
  u32(36 + data);
  w += "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  w += "data";
  u32(data);
  for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
  return w;
}

}  // namespace

void AuthoredSize(int n, int& columns, int& rows) {
  // Runs from 0 at level 1 to 1 at the last. The powers below 1 make early levels grow faster: t =
  // 0.5 already gives 5 x 7.
  const double t = std::clamp((n - 1) / static_cast<double>(dotgame::kAuthoredLevels - 1), 0.0, 1.0);
  columns = static_cast<int>(std::floor(3 + 4 * std::pow(t, 0.7) + 0.5));
  rows = static_cast<int>(std::floor(2 + 7 * std::pow(t, 0.6) + 0.5));
}

dotgame::CellGrid MakeLevel(int columns, int rows, int cut, uint64_t seed) {
  Rng rng(seed);
  std::vector<Cell> path = RandomPath(columns, rows, rng);
  // At least two cells must remain, so the grid itself needs two or more.
  cut = std::clamp(cut, 0, columns * rows - 2);
  // A cut of 5 with fromStart 2 drops two cells at the start and three at the end; what is left is
  // still one unbroken path.
  const int fromStart = rng.Int(0, cut);
  path.erase(path.begin(), path.begin() + fromStart);
  path.erase(path.end() - (cut - fromStart), path.end());
  dotgame::CellGrid cells(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(columns), 0));
  for (size_t i = 0; i < path.size(); ++i)
    cells[static_cast<size_t>(path[i].second)][static_cast<size_t>(path[i].first)] = static_cast<int>(i) + 1;
  return cells;
}

DotsReport GenerateDots(const DotsOptions& options) {
  DotsReport report;
  std::set<dotgame::CellGrid> made;  // no level twice: a repeat is drawn again with another seed
  // Tries up to 32 seeds and returns the last grid even if it is a repeat, so a small grid with
  // few paths cannot loop forever. The offset of 100 keeps these seeds apart from the shape's,
  // which uses 1.
  auto fresh = [&made](int columns, int rows, int cut, uint64_t seed) {
    dotgame::CellGrid cells;
    for (uint64_t k = 0; k < 32; ++k) {
      cells = MakeLevel(columns, rows, cut, HashCombine(seed, 100 + k));
      if (made.insert(cells).second) break;
    }
    return cells;
  };
  const fs::path dir = options.outDir / "builtin" / "DotsGame";
  auto emit = [&](int n, const dotgame::CellGrid& cells) {
    const std::string why = dotgame::CheckDotSolution(cells);
    if (!why.empty()) {
      std::fprintf(stderr, "contentgen_dots: level %d: %s\n", n, why.c_str());
      report.ok = false;
      return;
    }
    ++report.levels;
    if (!WriteIfChanged(dir / ("Level" + std::to_string(n) + ".json"), dotgame::WriteDotLevel(cells) + "\n",
                        report.written)) {
      std::fprintf(stderr, "contentgen_dots: level %d cannot be written under %s\n", n, dir.string().c_str());
      report.ok = false;
    }
  };
  for (int n = 1; n <= dotgame::kAuthoredLevels; ++n) {
    const uint64_t seed = HashCombine(Hash("dots-level-" + std::to_string(n)), options.seed);
    int columns = 0, rows = 0;
    AuthoredSize(n, columns, rows);
    // More of the grid is left empty as levels grow (none for the first few): the shapes get less regular.
    Rng shape(HashCombine(seed, 1));
    const double t = (n - 1) / static_cast<double>(dotgame::kAuthoredLevels - 1);
    // Level 1 loses two of its 3 x 2 cells, leaving four dots; levels 2 and 3 stay full.
    const int cut = n <= 3 ? (n == 1 ? 2 : 0) : static_cast<int>(columns * rows * shape.Range(0.04, 0.08 + 0.14 * t));
    emit(n, fresh(columns, rows, cut, seed));
  }
  for (int n = dotgame::kReserveFirst; n <= dotgame::kReserveLast; ++n) {
    const uint64_t seed = HashCombine(Hash("dots-reserve-" + std::to_string(n)), options.seed);
    Rng shape(HashCombine(seed, 1));
    const int columns = shape.Int(4, 7), rows = shape.Int(5, 9);
    const int cut = static_cast<int>(columns * rows * shape.Range(0.0, 0.22));
    emit(n, fresh(columns, rows, cut, seed));
  }
  if (!WriteIfChanged(dir / "Sounds" / "Blip.wav", BlipWav(), report.written)) report.ok = false;
  return report;
}

}  // namespace contentgen::dots
