#pragma once
// Writes the notes of one song from its chart design: phrases built from rhythm cells of
// quarter, eighth and sixteenth notes, a few motifs per run that the opponent states and the
// player echoes or varies, held notes at phrase ends, and a pitch per note picked by its arrow
// within the chord of its bar. The result feeds both the chart writer and the audio renderer,
// so every sung note sits exactly on a chart note.
#include <cstdint>
#include <string>
#include <vector>

#include "ChartDesign.h"
#include "Harmony.h"

namespace contentgen::music {

enum class Role { Opponent, Player, Side };

struct Singer {
  std::string key;  // character key: picks the voice
  Role role = Role::Opponent;
};

struct SungNote {
  double timeMs = 0;     // start as written in the chart
  double sustainMs = 0;  // hold length as written (0 = tap)
  int rawLane = 0;       // lane as written in the chart
  int direct = 0;        // arrow 0..3 (left, down, up, right)
  std::string tag;       // swap key written at index 3, or ""
  int singer = 0;        // index into Song::singers
  double midi = 60;      // sung pitch
  int syllable = 0;      // index into the singer's syllables (0 = lowest arrow)
};

struct ChartSection {
  bool mustHit = false;
  bool gfSection = false;
  int steps = 16;
  int firstStep = 0;       // step of the song at which the section starts
  std::vector<int> notes;  // indices into Song::notes, in time order
};

struct Song {
  ChartDesign design;
  Harmony harmony;
  std::vector<Singer> singers;
  std::vector<ChartSection> sections;
  std::vector<SungNote> notes;  // in chart order (section by section, time ascending)
  double stepMs = 125;          // one sixteenth note
  int totalSteps = 0;           // steps of all sections
  double tailSeconds = 2.0;     // music after the last section (final chord ringing out)

  // Length of both audio tracks in seconds.
  double LengthSeconds() const { return totalSteps * stepMs / 1000.0 + tailSeconds; }
  // Chart time of step `step`, rounded as written in the chart.
  double StepTimeMs(int step) const;
};

// Composes the song of a design; deterministic in (seed, design).
Song Compose(const ChartDesign& design, uint64_t seed);
// Drops every section that starts after `seconds` (keeping the intro and at least two phrases)
// and pads the end to a whole bar: small songs for test packs.
void TruncateSong(Song& song, double seconds);

// Times written in charts are rounded to this many milliseconds.
constexpr double kTimeQuantumMs = 0.0001;

}  // namespace contentgen::music
