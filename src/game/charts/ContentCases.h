#pragma once
// The songs and characters that are played differently from the rest, in one table: the battle
// reader, the battle scene and the playground ask here instead of naming them. Song names are the
// canonical ones (GameConfig::ParseSongname) unless a function says otherwise; all are case-sensitive.
// How a chart's own name lays out its lanes stays with the layouts (ChartLayout.h), and the
// playground's per-variant cuts with their table (ChartCuts.h).
#include <string_view>

namespace content {

// What the battle does with the opponents a song's chart tags.
enum class OpponentTurns {
  Whole,     // the chart is played whole
  Window,    // opponents take turns: only the selected opponent's turn is played
  TakeOver,  // the selected opponent takes over at its first tagged note and sings to the end
};

struct SongFamily {
  std::string_view song;
  OpponentTurns turns = OpponentTurns::Whole;
  // Window: the opponent whose turn opens the song (for the rainbow family, a part of its key).
  // TakeOver: the opponent that sings the chart whole.
  std::string_view opponent;
  bool rainbow = false;          // its 2D opponents sing their 3D twins' notes (kRainbow2D / kRainbow3D)
  bool playerFacesBack = false;  // the player's stand is turned round
};

// Key parts of the rainbow family's opponents ("Rainbow2D_Blue" sings the notes of "Rainbow3D_Blue").
inline constexpr std::string_view kRainbow2D = "Rainbow2D";
inline constexpr std::string_view kRainbow3D = "Rainbow3D";

// The row of a song, or nullptr for an ordinary song.
const SongFamily* FamilyOf(std::string_view song);

// The rainbow family's last variants, by full song name (GameConfig::GetCurrentSong): the
// playground's unlocks count differently for them.
bool IsRainbowVariant(std::string_view fullSongName);

// Character keys that stand where the side character stands, behind the others, whichever side
// they are chosen for.
bool IsSideCharacterKey(std::string_view key);

}  // namespace content
