#pragma once
// The shape of one song's chart before any note is written: the chart's own name and lane
// layout, tempo, section length, and the runs of opponent characters with how many one-sided
// phrases each side sings. Most songs are one run of their catalog opponent. The songs that
// share one chart between several catalog variants are medleys whose runs carry the swap tags
// the battle reader cuts its windows on, and whose phrase counts match the per-variant phrase
// ranges the playground reader picks (a phrase is one one-sided section of at most 15 notes).
#include <cstdint>
#include <string>
#include <vector>

#include "MusicCatalog.h"

namespace contentgen::music {

// How raw lanes map to sides: bands of four (0-3 and 4-7), bands mirrored, or five lanes per side.
enum class LaneLayout { Standard, Mirrored, FiveLane };

// One run of the song sung by one opponent character and answered by the player character.
struct Segment {
  std::string opponent;  // voice of the opponent phrases
  std::string player;    // voice of the answers
  std::string tag;       // swap key on the run's first opponent note ("" for none)
  int opponentPhrases = 0;
  int playerPhrases = 0;
  bool opponentMustHit = false;  // mustHitSection of the run's opponent phrases
};

struct ChartDesign {
  std::string contentName;  // the name the files are filed under
  std::string chartName;    // the chart's own "song" value
  LaneLayout layout = LaneLayout::Standard;
  int bpm = 120;
  double speed = 2.0;
  int stepsPerSection = 16;  // 16 steps = 4 beats
  int introSections = 1;     // empty sections before the first note
  std::vector<Segment> segments;
  std::string sideCharacter;  // "" when the song has none
  int sideSections = 0;       // opponent phrases the side character sings instead (gfSection)
  std::string player1;        // chart header: player character of the first variant
  std::string player2;        // chart header: first opponent
};

// Shortest and longest chart, in seconds, for songs whose phrase ranges allow it.
constexpr double kMinChartSeconds = 60.0;
constexpr double kMaxChartSeconds = 150.0;

// Designs the chart of one content name; deterministic in (seed, name).
ChartDesign DesignChart(const ContentSong& song, uint64_t seed);
// Raw lane written for an arrow `direct` (0..3) on `opponentSide` in a section with `mustHit`.
int RawLane(LaneLayout layout, bool opponentSide, bool mustHit, int direct);
// Length of the design's sections in seconds (intro included, tail excluded).
double DesignSeconds(const ChartDesign& design);

}  // namespace contentgen::music
