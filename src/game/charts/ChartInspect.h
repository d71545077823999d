#pragma once
// `beatbout chart inspect FILE --song "FULL NAME" [--dad KEY] --reader battle|test|first`: shows a
// modder how the game reads a chart. Prints the chosen reader's result as one JSON document:
//   battle: {"dadNotes":[{"time","direct","length","charToSwap","isGfNote"}...],"bfNotes":[...],"timeFinishSong"}
//   test:   {"dadNotes":[[note...]...],"bfNotes":[[...]],"dadNoteCount","bfNoteCount"} (notes with "indexInSection")
//   first:  [note...] (notes with "indexInSection")
// The application resolves the game-state inputs (canonical name, default opponent, swap list) from
// the catalog before the call, so this stays free of the game state.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ChartReaderKind { Battle, Test, First };

struct ChartInspectArgs {
  std::filesystem::path file;
  ChartReaderKind reader = ChartReaderKind::Battle;
  std::string song;                         // --song, the full name; the playground readers match variants in it
  std::string songName;                     // N = ParseSongname(song), for the battle reader
  std::string dadKey;                       // --dad, or the song's opponent in the catalog
  std::vector<std::string> listCharToSwap;  // the catalog's swap characters
};

// "battle", "test" or "first"; nothing for any other word.
std::optional<ChartReaderKind> ChartReaderKindOf(std::string_view word);
// Prints the result on `out` and answers 0; a file that cannot be read or is not a chart gives one
// line on `err` and 2.
int RunChartInspect(const ChartInspectArgs& args, std::ostream& out, std::ostream& err);
