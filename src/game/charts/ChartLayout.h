#pragma once
// How a chart's raw lanes map to sides and arrows, chosen by the chart's own name (`song.song`).
// Shared by both readers (SongReader.Battle.cpp, SongReader.Test.cpp); not part of the public API.
#include <cstdint>
#include <string_view>

enum class ChartLayout {
  Standard,   // bands A (lanes 0-3, 8-11) and B (4-7, 12 and above); mustHitSection gives A to the player
  Mirrored,   // the same bands with the sides exchanged
  TugOfWar,   // the "Alt Animation" tag marks the opponent's notes; lanes mod 4
  FiveLane,   // lanes mod 5 with a dropped middle lane; the first five lanes are one side
  SevenLane,  // lanes mod 7 folded onto four arrows; the first seven lanes are one side
};

ChartLayout LayoutOf(std::string_view chartName);

// Band A: lanes 0-3 and 8-11; band B is every other lane from 4 up.
inline bool InBandA(int32_t lane) { return lane < 4 || (lane >= 8 && lane < 12); }

// The arrow of a seven-lane chart's lane (lane >= 0).
inline int32_t SevenLaneArrow(int32_t lane) {
  static constexpr int32_t kArrow[7] = {0, 2, 3, 2, 0, 1, 3};
  return kArrow[lane % 7];
}

// The arrow of a five-lane chart's lane (lane >= 0), or -1 for the dropped middle lane.
inline int32_t FiveLaneArrow(int32_t lane) {
  const int32_t r = lane % 5;
  if (r == 2) return -1;
  return r < 2 ? r : r - 1;
}
