#pragma once
// A chart text read leniently into the few values the chart readers use (SongReader.h).
//
// Parse accepts what real charts contain: a UTF-8 byte-order mark, UTF-16 with its byte-order mark,
// NUL bytes or whitespace after the document, numbers written as integers or floats, entries of 2
// to 7 elements, strings, booleans or null where a number or a tag is expected, missing flags and
// arrays, extra keys.
// It refuses, with a one-line error, a text over kMaxChartBytes, nesting deeper than
// kMaxChartDepth, a text that is not JSON, and a document without a "song" object.
//
// Normalisation (the readers see only these values):
// - a key written twice in one object: the last one counts;
// - `mustHitSection` / `gfSection`: only the literal true is true;
// - a section whose `sectionNotes` is missing or not an array has no entries;
// - an entry that is not an array, has fewer than 2 elements, or whose time [0] or lane [1] is not
//   a number is dropped; the lane is read as an integer (truncated toward zero, clamped to 32 bits);
// - a number written as a string ("1500") reads as that number: time, lane, sustain and bpm;
// - a sustain [2] that is missing or not a number reads 0; a tag [3] that is not a string is no tag;
// - times and sustains are clamped to +-kMaxChartMs, so no later float conversion overflows.
// - a number of any size reads, in any key: one beyond a double is +-1e308 (0 when it underflows).
#include "game/charts/ChartResult.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxChartBytes = 16u << 20;  // 16 MiB; the largest real chart is 0.5 MB
inline constexpr std::size_t kMaxChartDepth = 64;         // charts nest 6 deep
inline constexpr double kMaxChartMs = 1e9;                // about 11.6 days

// One note entry of a section, as written.
struct ChartEntry {
  double timeMs = 0;                    // [0]
  double sustainMs = 0;                 // [2], 0 when missing
  int32_t lane = 0;                     // [1] as an integer
  bool hasTag = false;                  // [3] is a string
  uint32_t tagOffset = 0, tagSize = 0;  // the tag's bytes in the document's tag store
};

// One section of `song.notes`.
struct ChartSection {
  bool mustHitSection = false;
  bool gfSection = false;
  bool hasNotes = false;                    // `sectionNotes` has at least one element (kept entries may still be none)
  uint32_t firstEntry = 0, entryCount = 0;  // its kept entries in ChartDocument::entries
};

struct ChartDocument {
  std::string songName;       // `song.song`, "" when missing or not a string
  std::optional<double> bpm;  // `song.bpm` when it is a number
  std::vector<ChartSection> sections;
  std::vector<ChartEntry> entries;

  // Reads a chart text; the error names what is wrong with it.
  static ChartResult<ChartDocument> Parse(std::string_view text);
  // The tag [3] of an entry ("" when it has none).
  std::string_view Tag(const ChartEntry& entry) const {
    return entry.hasTag ? std::string_view(tagStore).substr(entry.tagOffset, entry.tagSize) : std::string_view();
  }

  std::string tagStore;  // every kept tag, one after another
};
