#include "ChartDesign.h"

#include <cmath>
#include <string_view>

#include "Rng.h"

namespace contentgen::music {
namespace {

struct RunPlan {
  const char* opponent;
  const char* tag;
  int opponentPhrases;
  int playerPhrases;
  bool opponentMustHit;
};

struct MedleyPlan {
  const char* contentName;
  const char* chartName;
  LaneLayout layout;
  int stepsPerSection;
  int bpm;
  std::vector<RunPlan> runs;
};

// Shared charts. Each run starts with an opponent phrase whose first note carries the run's
// tag, so the battle reader's window for a variant runs from its character's first tagged note
// to the next character's. Phrase counts per run follow the playground's per-variant phrase
// ranges; half-bar sections (8 steps) keep the longer medleys short.
const std::vector<MedleyPlan>& Medleys() {
  static const std::vector<MedleyPlan> medleys = {
      {"friends to your end",
       "Friends To Your End",
       LaneLayout::Standard,
       8,
       180,
       {{"Rainbow3D_Blue", "", 14, 15, false},
        {"Rainbow3D_Green", "Rainbow3D_Green", 16, 11, false},
        {"Rainbow3D_Orange", "Rainbow3D_Orange", 13, 9, false},
        {"Rainbow3D_Purple", "Rainbow3D_Purple", 17, 2, false},
        {"Rainbow3D_Blue", "Rainbow3D_Blue", 16, 12, false},
        {"Rainbow3D_Pink", "Rainbow3D_Pink", 25, 23, false},
        {"Rainbow3D_Yellow", "Rainbow3D_Yellow", 20, 14, false},
        {"Rainbow3D_Red", "Rainbow3D_Red", 37, 22, false},
        {"Rainbow3D_Rainbow", "Rainbow3D_Rainbow", 44, 10, false}}},
      // The 2D opponents sing over the 3D characters' tags: the reader maps 2D keys to 3D ones.
      {"rainbow 2d vs 3d",
       "rainbow 2d vs 3d",
       LaneLayout::Standard,
       16,
       150,
       {{"Rainbow2D_Blue", "", 5, 5, false},
        {"Rainbow2D_Green", "Rainbow3D_Green", 5, 5, false},
        {"Rainbow2D_Orange", "Rainbow3D_Orange", 5, 5, false},
        {"Rainbow2D_Purple", "Rainbow3D_Purple", 5, 5, false},
        {"Rainbow2D_Pink", "Rainbow3D_Pink", 5, 5, false},
        {"Rainbow2D_Yellow", "Rainbow3D_Yellow", 5, 5, false},
        {"Rainbow2D_Red", "Rainbow3D_Red", 5, 5, false},
        {"Rainbow2D_Rainbow", "Rainbow3D_Rainbow", 5, 5, false}}},
      {"triple trouble",
       "triple-trouble",
       LaneLayout::FiveLane,
       8,
       176,
       {{"Tails", "", 9, 9, false},
        {"Beast", "Beast", 6, 6, false},
        {"Knuckles", "Knuckles", 11, 14, false},
        {"Beast", "Beast", 16, 16, false},
        {"Eggman", "Eggman", 25, 20, false},
        {"Beast", "Beast", 28, 26, false}}},
      {"sidekick",
       "Sidekick",
       LaneLayout::Standard,
       8,
       160,
       {{"BeastDark", "", 15, 14, false},
        {"TailsDark", "TailsDark", 16, 14, false},
        {"BeastTailsDark", "BeastTailsDark", 30, 29, false}}},
      {"chasing",
       "Chasing",
       LaneLayout::Standard,
       16,
       150,
       {{"TailsHappy", "", 15, 12, false}, {"Tails", "Tails", 22, 20, false}}},
      // Phrase 25 of the opponent opens Opila Bird's run and closes Golden Jumbo Josh's range.
      {"bite",
       "bite",
       LaneLayout::Standard,
       16,
       170,
       {{"Jumbo_Josh", "", 16, 31, false},
        {"Golden_Jumbo_Josh", "Golden_Jumbo_Josh", 9, 10, false},
        {"Opila_Bird", "Opila_Bird", 14, 14, false}}},
      {"no villains",
       "No-Villains",
       LaneLayout::Standard,
       16,
       140,
       {{"SonicGT", "", 7, 7, false}, {"SonicMadGT", "SonicMadGT", 8, 5, false}}},
      {"no b.m",
       "No-Bitches-Matasaki",
       LaneLayout::Standard,
       16,
       145,
       {{"DripSonic", "", 7, 7, false}, {"DripSonicAngry", "DripSonicAngry", 8, 5, false}}},
      // Mirrored chart where the player character's lines sit in the opponent's lanes as runs
      // opened by a "Fleetway" tag and closed by a "SonicFW" tag; the player has no lanes of
      // its own, so the moved runs are the player's whole part, in time order.
      {"phantasm",
       "phantasm",
       LaneLayout::Mirrored,
       8,
       165,
       {{"SonicFW", "", 24, 0, false},
        {"Fleetway", "Fleetway", 16, 0, true},
        {"SonicFW", "SonicFW", 8, 0, false},
        {"Fleetway", "Fleetway", 19, 0, true},
        {"SonicFW", "SonicFW", 14, 0, false},
        {"Fleetway", "Fleetway", 8, 0, true},
        {"SonicFW", "SonicFW", 9, 0, false},
        {"Fleetway", "Fleetway", 17, 0, true},
        {"SonicFW", "SonicFW", 6, 0, false}}},
  };
  return medleys;
}

// Chart names the readers key on, for songs that keep the usual one-opponent shape.
struct NamedChart {
  const char* contentName;
  const char* chartName;
  LaneLayout layout;
};
const NamedChart kNamedCharts[] = {
    {"odd friend", "odd-friend", LaneLayout::Standard},
    {"small spider", "small-spider", LaneLayout::Standard},
    {"fresh", "Fresh", LaneLayout::Standard},
    {"faker", "faker", LaneLayout::Standard},
    {"friend", "friend", LaneLayout::Standard},
    {"last-reel", "Last-Reel", LaneLayout::Standard},
    {"too fest", "troublesome-festival", LaneLayout::FiveLane},
};

const MedleyPlan* FindMedley(const std::string& name) {
  for (const MedleyPlan& m : Medleys())
    if (name == m.contentName) return &m;
  return nullptr;
}

// Player character answering `opponent`: the variant sung against it, else the first variant's.
std::string PlayerFor(const ContentSong& song, const std::string& opponent) {
  for (const CatalogSong& v : song.variants)
    if (v.dad == opponent) return v.bf;
  return song.variants.empty() ? std::string("BF") : song.variants.front().bf;
}

double SectionSeconds(const ChartDesign& d) { return d.stepsPerSection * 15.0 / d.bpm; }

}  // namespace

int RawLane(LaneLayout layout, bool opponentSide, bool mustHit, int direct) {
  switch (layout) {
    case LaneLayout::Standard: {
      // mustHit: lanes 0-3 are the player's; otherwise the opponent's.
      const bool lowBand = opponentSide != mustHit;
      return lowBand ? direct : direct + 4;
    }
    case LaneLayout::Mirrored: {
      const bool lowBand = opponentSide == mustHit;
      return lowBand ? direct : direct + 4;
    }
    case LaneLayout::FiveLane: {
      // Lane 2 of each five is the middle lane the readers drop; arrows use 0, 1, 3, 4.
      const int r = direct < 2 ? direct : direct + 1;
      const bool lowBand = opponentSide != mustHit;
      return lowBand ? r : r + 5;
    }
  }
  return direct;
}

double DesignSeconds(const ChartDesign& design) {
  int sections = design.introSections;
  for (const Segment& s : design.segments) sections += s.opponentPhrases + s.playerPhrases;
  return sections * SectionSeconds(design);
}

ChartDesign DesignChart(const ContentSong& song, uint64_t seed) {
  Rng rng(HashCombine(seed, Hash(song.name, 0x63686172)));
  ChartDesign d;
  d.contentName = song.name;
  d.chartName = song.name;
  const CatalogSong first = song.variants.empty() ? CatalogSong{"", song.name, "dad", "BF", ""} : song.variants.front();
  d.player1 = first.bf;
  d.player2 = first.dad;
  d.speed = std::round(rng.Range(1.6, 3.0) * 10.0) / 10.0;
  const int introBars = rng.Int(1, 2);

  if (const MedleyPlan* medley = FindMedley(song.name)) {
    d.chartName = medley->chartName;
    d.layout = medley->layout;
    d.stepsPerSection = medley->stepsPerSection;
    d.bpm = medley->bpm;
    d.introSections = introBars * 16 / d.stepsPerSection;
    for (const RunPlan& r : medley->runs) {
      Segment s;
      s.opponent = r.opponent;
      s.player = PlayerFor(song, r.opponent);
      s.tag = r.tag;
      s.opponentPhrases = r.opponentPhrases;
      s.playerPhrases = r.playerPhrases;
      s.opponentMustHit = r.opponentMustHit;
      d.segments.push_back(s);
    }
    d.player2 = d.segments.front().opponent;
    // Short medleys grow at their end, past every phrase range the readers pick.
    const double target = kMinChartSeconds + rng.Range(2.0, 10.0);
    Segment& last = d.segments.back();
    while (DesignSeconds(d) < target) {
      last.opponentPhrases += 1;
      if (last.playerPhrases > 0 || medley->layout != LaneLayout::Mirrored) last.playerPhrases += 1;
    }
    return d;
  }

  for (const NamedChart& named : kNamedCharts) {
    if (song.name == named.contentName) {
      d.chartName = named.chartName;
      d.layout = named.layout;
    }
  }
  d.bpm = rng.Int(19, 35) * 5;
  d.stepsPerSection = 16;
  d.introSections = introBars;
  double seconds = rng.Range(62.0, 112.0);
  if (song.builtin) seconds = rng.Range(64.0, 76.0);
  if (std::string_view(song.name).substr(0, 8) == "tutorial") seconds = rng.Range(62.0, 70.0);
  const double sectionSeconds = SectionSeconds(d);
  int phrases = static_cast<int>(std::lround(seconds / sectionSeconds)) - d.introSections;
  phrases = std::max(8, phrases & ~1);
  while ((phrases + d.introSections) * sectionSeconds < kMinChartSeconds + 1.0) phrases += 2;
  while (phrases > 8 && (phrases + d.introSections) * sectionSeconds > kMaxChartSeconds - 4.0) phrases -= 2;
  Segment s;
  s.opponent = first.dad;
  s.player = first.bf;
  s.opponentPhrases = phrases / 2;
  s.playerPhrases = phrases / 2;
  d.segments.push_back(s);
  d.sideCharacter = first.gf;
  if (!first.gf.empty()) d.sideSections = rng.Int(1, 3);
  return d;
}

}  // namespace contentgen::music
