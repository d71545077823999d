// The per-song cut table of the playground reader.
#include "game/charts/ChartCuts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

enum class Use { Both, SongData, FirstSection };

struct GroupRange {
  int start;
  int count;
};

enum class CutKind {
  Keep,          // the side keeps its groups
  Clear,         // the side keeps no group
  Take,          // the side keeps the listed ranges, joined in order
  DropFirst,     // the side loses its first ranges[0].count groups
  WellWellWell,  // the first 15 groups go, three extra notes come first
  MoveToPlayer,  // the listed ranges move, in order, to the end of the player's groups
};

struct SideCut {
  CutKind kind = CutKind::Keep;
  std::array<GroupRange, 4> ranges{};
  int rangeCount = 0;
};

constexpr SideCut kKeep{};
constexpr SideCut kClear{CutKind::Clear};
constexpr SideCut Take(GroupRange a) { return {CutKind::Take, {a}, 1}; }
constexpr SideCut Take(GroupRange a, GroupRange b) { return {CutKind::Take, {a, b}, 2}; }
constexpr SideCut Take(GroupRange a, GroupRange b, GroupRange c) { return {CutKind::Take, {a, b, c}, 3}; }
constexpr SideCut DropFirst(int n) { return {CutKind::DropFirst, {GroupRange{0, n}}, 1}; }

struct CutRow {
  std::string_view chart;  // `song.song`
  std::string_view word;   // the variant: the song name contains it; "" = any
  SideCut dad;
  SideCut bf;
  Use use = Use::Both;    // which table the row belongs to
  int dadKeepFirst = -1;  // afterwards the opponent keeps at most this many groups (-1: no limit)
};

// Within one chart the rows are tried in order; the first whose word the song name contains applies.
constexpr SideCut kPhantasmMove{CutKind::MoveToPlayer, {GroupRange{24, 16}, {48, 19}, {81, 8}, {98, 17}}, 4};
constexpr CutRow kCuts[] = {
    {"ChallengEdd", "", Take({0, 15}), Take({0, 15})},
    {"WellWellWell", "", SideCut{CutKind::WellWellWell}, kClear},
    {"phantasm", "", kPhantasmMove, kKeep, Use::SongData},
    {"phantasm", "", kPhantasmMove, kKeep, Use::FirstSection, 4},
    {"Power-Through", "", kKeep, kClear},
    {"Gummy Substance", "", DropFirst(1), kKeep},
    {"EEEEChrome", "", kKeep, DropFirst(11)},
    {"Fresh", "", DropFirst(2), DropFirst(2)},
    {"Friends To Your End", "blue", Take({0, 14}, {60, 16}), Take({0, 15}, {37, 12})},
    {"Friends To Your End", "green", Take({14, 16}), Take({15, 11})},
    {"Friends To Your End", "orange", Take({30, 13}), Take({26, 9})},
    {"Friends To Your End", "purple", Take({43, 17}), Take({35, 2})},
    {"Friends To Your End", "pink", Take({76, 25}), Take({49, 23})},
    {"Friends To Your End", "yellow", Take({101, 20}), Take({72, 14})},
    {"Friends To Your End", "red", Take({121, 37}), Take({86, 22})},
    {"Friends To Your End", "rainbow", Take({158, 44}), kClear},
    {"odd-friend", "", DropFirst(7), kKeep},
    {"triple-trouble", "beast", Take({9, 6}, {26, 16}, {67, 28}), Take({9, 6}, {29, 16}, {65, 26})},
    {"triple-trouble", "tails", Take({0, 9}), Take({0, 9})},
    {"triple-trouble", "knuckles", Take({15, 11}), Take({15, 14})},
    {"triple-trouble", "eggman", Take({42, 25}), Take({45, 20})},
    {"Sidekick", "beast", Take({0, 15}), Take({0, 14})},
    {"Sidekick", "tails", Take({15, 16}), Take({14, 14})},
    {"Sidekick", "teamup", Take({31, 30}), Take({28, 29})},
    {"Chasing", "happy", Take({0, 15}), Take({0, 12})},
    {"Chasing", "", Take({15, 22}), Take({12, 20})},
    {"No-Villains", "mad", Take({7, 8}), Take({7, 5})},
    {"No-Villains", "", Take({0, 7}), Take({0, 7})},
    {"No-Bitches-Matasaki", "angry", Take({7, 8}), Take({7, 5}), Use::SongData},
    {"No-Bitches-Matasaki", "angry", Take({9, 6}), Take({7, 5}), Use::FirstSection},
    {"No-Bitches-Matasaki", "", Take({0, 7}), Take({0, 7})},
    {"small-spider", "", kKeep, DropFirst(4)},
    // "Golden Jumbo Josh" contains "Jumbo Josh", so it comes first.
    {"bite", "Golden Jumbo Josh", Take({16, 10}), Take({31, 10}), Use::SongData},
    {"bite", "Golden Jumbo Josh", Take({17, 8}), Take({31, 10}), Use::FirstSection},
    {"bite", "Jumbo Josh", Take({0, 16}), Take({0, 31})},
    {"bite", "Opila Bird", Take({25, 14}), Take({41, 14})},
    {"faker", "", Take({0, 4}), kKeep, Use::FirstSection},
    {"friend", "", kKeep, DropFirst(5), Use::FirstSection},
};

using Groups = std::vector<std::vector<Note>>;

// The groups [start, start + count) that exist.
std::pair<std::size_t, std::size_t> Fit(GroupRange range, std::size_t size) {
  const std::size_t start = std::min(static_cast<std::size_t>(std::max(range.start, 0)), size);
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(range.count, 0)), size - start);
  return {start, start + count};
}

Groups TakeRanges(const Groups& groups, const SideCut& cut) {
  Groups kept;
  for (int r = 0; r < cut.rangeCount; ++r) {
    const auto [begin, end] = Fit(cut.ranges[static_cast<std::size_t>(r)], groups.size());
    kept.insert(kept.end(), groups.begin() + static_cast<std::ptrdiff_t>(begin),
                groups.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return kept;
}

void DropFirstGroups(Groups& groups, int n) {
  const auto [begin, end] = Fit({0, n}, groups.size());
  groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(begin), groups.begin() + static_cast<std::ptrdiff_t>(end));
}

// "WellWellWell" opens with three extra notes on a lane of their own.
std::vector<Note> WellWellWellOpening() {
  std::vector<Note> group;
  for (float time : {74.807f, 75.245f, 75.557f}) {
    Note note;
    note.time = time;
    note.direct = 4;
    note.length = 0.312f;
    group.push_back(note);
  }
  return group;
}

// The ranges index the opponent's groups before anything moves.
void MoveToPlayer(SongForTest& song, const SideCut& cut) {
  std::vector<bool> moved(song.dadNotes.size(), false);
  for (int r = 0; r < cut.rangeCount; ++r) {
    const auto [begin, end] = Fit(cut.ranges[static_cast<std::size_t>(r)], song.dadNotes.size());
    for (std::size_t g = begin; g < end; ++g) {
      song.bfNotes.push_back(song.dadNotes[g]);
      moved[g] = true;
    }
  }
  Groups kept;
  for (std::size_t g = 0; g < song.dadNotes.size(); ++g) {
    if (!moved[g]) kept.push_back(std::move(song.dadNotes[g]));
  }
  song.dadNotes = std::move(kept);
}

void ApplySideCut(SongForTest& song, Groups& groups, const SideCut& cut) {
  switch (cut.kind) {
    case CutKind::Keep:
      break;
    case CutKind::Clear:
      groups.clear();
      break;
    case CutKind::Take:
      groups = TakeRanges(groups, cut);
      break;
    case CutKind::DropFirst:
      DropFirstGroups(groups, cut.ranges[0].count);
      break;
    case CutKind::WellWellWell:
      DropFirstGroups(groups, 15);
      groups.insert(groups.begin(), WellWellWellOpening());
      break;
    case CutKind::MoveToPlayer:
      MoveToPlayer(song, cut);
      break;
  }
}

}  // namespace

void ApplyCutTable(SongForTest& song, std::string_view chartName, std::string_view songName, CutTable table) {
  const Use use = table == CutTable::SongData ? Use::SongData : Use::FirstSection;
  for (const CutRow& row : kCuts) {
    if (row.chart != chartName || (row.use != Use::Both && row.use != use)) continue;
    if (!row.word.empty() && songName.find(row.word) == std::string_view::npos) continue;
    ApplySideCut(song, song.dadNotes, row.dad);
    ApplySideCut(song, song.bfNotes, row.bf);
    if (row.dadKeepFirst >= 0 && song.dadNotes.size() > static_cast<std::size_t>(row.dadKeepFirst)) {
      song.dadNotes.resize(static_cast<std::size_t>(row.dadKeepFirst));
    }
    return;
  }
}
