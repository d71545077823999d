#pragma once
// The two chart readers. A chart text (ChartDocument.h) becomes either the battle's two note lists
// in milliseconds (ParseSongDataForBattle) or the playground's phrases in seconds: every section
// in which only one side sings, cut into groups of at most NOTE_PER_SECTION notes
// (ParseSongDataForTest), then narrowed to the selected song variant by a fixed table of cuts
// (GetSongDataForTest), or reduced to the opponent's opening phrase for previews (GetFirstSection).
//
// The readers are pure: what they need of the game state comes in as arguments, read by the caller
// at the moment of the call (BattleChartInput; the current full song name for the playground).
// Each takes the chart text, or a ChartDocument already parsed from it; a text that is not a chart
// gives an error and no value. Nothing throws and nothing is logged here: the caller logs the error.
//
// Layouts and rules are keyed on the chart's own name (`song.song`): five-lane charts
// ("triple-trouble", "troublesome-festival"), the seven-lane "Turn-The-Trolls-Off", the mirrored
// charts, "Tug-o-war" whose sides follow the "Alt Animation" tag, and "phantasm", whose "Fleetway"
// notes move to the player. The battle's opponent windows are keyed on the canonical song name N and
// the selected opponent D: one chart serves several opponents, and each gets its own part of it.
//
// Cases the rules leave open, decided here:
// - a window rule whose start note tagged with D is not in the chart: no window is cut; the battle
//   gets the whole sorted chart and timeFinishSong 0, as for any other song;
// - a window whose opponent part keeps no note (e - 1 <= 0, or no opponent note at all): the opponent
//   list is empty, the player's window still starts at the window's first opponent note (or at the
//   start of the chart when there is none), and a player count l - j - 1 below 1 keeps no note;
// - a cut range (i, n) of the playground table that does not fit the chart takes the groups that
//   exist in it (none when i is past the end); "first n removed" removes at most what is there;
// - GetFirstSection of a chart without opponent groups answers an empty list;
// - a `song.bpm` that is missing, not a number, zero or negative gives a beat of 0.5 s (120 bpm); the
//   beat 60 / bpm of an absurd one is kept within [1 ms, 1e6 s], so tap notes never last 0 or forever;
// - notes of equal time keep the chart's order (any order would do; this one is reproducible);
// - times and lengths that would overflow are clamped (ChartDocument.h), so sorting and every index
//   stay defined whatever the text holds.
#include "game/charts/ChartDocument.h"
#include "game/charts/ChartResult.h"
#include "game/charts/Note.h"
#include "game/charts/SongForBattle.h"
#include "game/charts/SongForTest.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the battle reader takes from the game state and the catalog.
struct BattleChartInput {
  std::string songName;                     // N: ParseSongname(GetCurrentSong()), e.g. "no villains"
  std::string dadKey;                       // D: GetCurrentDad(), e.g. "SonicMadGT"
  std::vector<std::string> listCharToSwap;  // the catalog's characters that may take over a side
};

class SongReader {
 public:
  // Beat length in seconds of the last playground read (60 / bpm); the length of a tap note.
  static inline float MIN_LENGTH = 0.5f;
  // The largest playground group.
  static constexpr int32_t NOTE_PER_SECTION = 15;

  // The battle's note lists of a chart for the selected song and opponent.
  static ChartResult<SongForBattle> ParseSongDataForBattle(std::string_view chartText, const BattleChartInput& input);
  static SongForBattle ParseSongDataForBattle(const ChartDocument& chart, const BattleChartInput& input);

  // The playground's groups of a chart before the per-song cuts (counts 0).
  static ChartResult<SongForTest> ParseSongDataForTest(std::string_view chartText);
  static SongForTest ParseSongDataForTest(const ChartDocument& chart);

  // The playground's groups for the current song (full name, e.g. "triple trouble knuckles"), numbered and counted.
  static ChartResult<SongForTest> GetSongDataForTest(std::string_view chartText, std::string_view currentSong);
  static SongForTest GetSongDataForTest(const ChartDocument& chart, std::string_view currentSong);

  // The opponent's opening phrase of the named song (full name), for the selection preview.
  static ChartResult<std::vector<Note>> GetFirstSection(std::string_view chartText, std::string_view songName);
  static std::vector<Note> GetFirstSection(const ChartDocument& chart, std::string_view songName);
};
