#pragma once
// The playground's per-song cuts: which groups of a chart belong to the selected song variant.
// One chart serves several songs ("triple trouble tails", "triple trouble knuckles", ...); a row is
// chosen by the chart's own name and the first of its variant words that the song name contains
// (case-sensitive). Used by SongReader.Test.cpp; the tests drive the table directly.
#include "game/charts/SongForTest.h"

#include <string_view>

enum class CutTable {
  SongData,      // GetSongDataForTest: the playground and the capture scenes
  FirstSection,  // GetFirstSection: the preview, with a few rows of its own
};

// Cuts the groups of `song` (before numbering). A range that does not fit the chart takes the
// groups that exist; a chart without a row, or a row without a matching variant, is unchanged.
void ApplyCutTable(SongForTest& song, std::string_view chartName, std::string_view songName, CutTable table);
