// Every generated chart, for every content name of the game's catalog: it parses, its shape
// fits what the readers expect of its layout, and it is the same for the same seed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "contentgen_music/ChartDesign.h"
#include "contentgen_music/ChartWriter.h"
#include "contentgen_music/Composer.h"
#include "contentgen_music/MusicCatalog.h"

using namespace contentgen::music;

namespace {

// Puts the songs that GroupContent makes of the game's catalog through DesignChart, Compose and
// WriteChart and checks what comes out. Content and Catalog build their data on first use and keep
// it, and Chart keeps the parsed JSON of seed 1, so the tests share this work and can run in any
// order. Shape checks read the written JSON, while lane layouts and phrase rhythms come from the
// design and the composed song, made again with the same seed.
const std::vector<ContentSong>& Content() {
  static const std::vector<ContentSong> content = GroupContent(CatalogFromGame());
  return content;
}

const ContentSong& Find(const std::string& name) {
  for (const ContentSong& c : Content())
    if (c.name == name) return c;
  throw std::runtime_error("no content name " + name);
}

const MusicCatalog& Catalog() {
  static const MusicCatalog catalog = CatalogFromGame();
  return catalog;
}

// The seed goes into both the design and the composition, so both steps have to be repeatable for
// the text to be. Nothing is cached here.
std::string ChartOf(const ContentSong& song, uint64_t seed) {
  return WriteChart(Compose(DesignChart(song, seed), seed));
}

// The charts of seed 1, written once for every test.
const nlohmann::json& Chart(const std::string& name) {
  static std::map<std::string, nlohmann::json> charts;
  auto it = charts.find(name);
  // Parsing comes before the insert, so text that does not parse throws out of the asking test and
  // leaves no entry behind. References to map elements stay valid as other charts are added, so
  // callers may hold one across calls.
  if (it == charts.end()) it = charts.emplace(name, nlohmann::json::parse(ChartOf(Find(name), 1))).first;
  return it->second;
}

}  // namespace

TEST(MusicCharts, OneContentNamePerSharedChartAndTrackPair) {
  EXPECT_EQ(Content().size(), 222u);
  std::set<std::string> vocalOnly, builtin;
  for (const ContentSong& c : Content()) {
    if (!c.hasInstrumental) vocalOnly.insert(c.name);
    if (c.builtin) builtin.insert(c.name);
  }
  EXPECT_EQ(vocalOnly, (std::set<std::string>{"tutorial", "monster", "rainbow 2d vs 3d", "skibidi dop dop"}));
  EXPECT_EQ(builtin, (std::set<std::string>{"coward", "demise", "banban"}));
  // Variants are the catalog songs that share one chart: sixteen of them play from this single
  // content name.
  EXPECT_EQ(Find("friends to your end").variants.size(), 16u);
  EXPECT_EQ(Find("bite").variants.size(), 3u);
}

TEST(MusicCharts, ChartNamesAndLayoutsTheReadersKeyOn) {
  const std::map<std::string, std::string> expected = {{"friends to your end", "Friends To Your End"},
                                                       {"triple trouble", "triple-trouble"},
                                                       {"sidekick", "Sidekick"},
                                                       {"chasing", "Chasing"},
                                                       {"no villains", "No-Villains"},
                                                       {"no b.m", "No-Bitches-Matasaki"},
                                                       {"bite", "bite"},
                                                       {"odd friend", "odd-friend"},
                                                       {"small spider", "small-spider"},
                                                       {"phantasm", "phantasm"},
                                                       {"too fest", "troublesome-festival"},
                                                       {"fresh", "Fresh"},
                                                       {"faker", "faker"},
                                                       {"friend", "friend"},
                                                       {"last-reel", "Last-Reel"},
                                                       {"bopeebo", "bopeebo"},
                                                       {"rainbow 2d vs 3d", "rainbow 2d vs 3d"}};
  for (const auto& [content, chartName] : expected) { EXPECT_EQ(Chart(content)["song"]["song"], chartName) << content; }
  // The layout is asked of a fresh design, because the reader of the JSON sees lane numbers and no
  // layout field is checked there.
  EXPECT_EQ(DesignChart(Find("triple trouble"), 1).layout, LaneLayout::FiveLane);
  EXPECT_EQ(DesignChart(Find("too fest"), 1).layout, LaneLayout::FiveLane);
  EXPECT_EQ(DesignChart(Find("phantasm"), 1).layout, LaneLayout::Mirrored);
  EXPECT_EQ(DesignChart(Find("bopeebo"), 1).layout, LaneLayout::Standard);
}

// Shape of every chart: sections one-sided phrases of at most 15 notes (one playground group
// each), times ascending inside the section, holds ending at least a step before the next
// phrase, lanes valid for the layout, bpm and length in range, tags known to the readers.
TEST(MusicCharts, EveryChartHasTheShapeTheReadersExpect) {
  std::set<std::string> swapKeys(Catalog().charToSwap.begin(), Catalog().charToSwap.end());
  // Phantasm's runs of the opponent end on "SonicFW", the key its reader rule waits for.
  swapKeys.insert("SonicFW");
  for (const ContentSong& c : Content()) {
    SCOPED_TRACE(c.name);
    const ChartDesign design = DesignChart(c, 1);
    // The design above and this chart both come from seed 1, so design.layout describes exactly
    // the notes read here.
    const nlohmann::json& song = Chart(c.name).at("song");
    const double bpm = song.at("bpm").get<double>();
    EXPECT_GE(bpm, 90);
    EXPECT_LE(bpm, 180);
    EXPECT_TRUE(song.at("needsVoices").get<bool>());
    // One step is a quarter of a beat: 60000 / bpm / 4. At 150 bpm it lasts 100 ms, and a section
    // of 16 steps lasts 1600 ms.
    const double stepMs = 15000.0 / bpm;
    // The start of a section is not read from the JSON. It is the sum of the lengths before it, so
    // a wrong length would shift the window of every later section of the song.
    double startMs = 0;
    int notes = 0, sides = 0;
    for (const nlohmann::json& section : song.at("notes")) {
      const int steps = section.at("lengthInSteps").get<int>();
      ASSERT_TRUE(steps == 16 || steps == 8);
      const double endMs = startMs + steps * stepMs;
      const bool mustHit = section.at("mustHitSection").get<bool>();
      const nlohmann::json& entries = section.at("sectionNotes");
      EXPECT_LE(entries.size(), 15u);
      // Starting below zero lets a note at 0 ms pass. The comparison is strict, so two notes at
      // the same time in one section fail.
      double previous = -1;
      std::set<bool> sideOfNotes;
      for (const nlohmann::json& e : entries) {
        const double t = e.at(0).get<double>();
        const int lane = e.at(1).get<int>();
        const double hold = e.at(2).get<double>();
        EXPECT_GT(t, previous);
        previous = t;
        EXPECT_GE(t, startMs - 0.001);
        // The last step has to be free of holds. At 150 bpm a first bar ends at 1600 ms, so a note
        // at 1400 may hold for 100 ms but not for 200; the 0.01 allows for rounding.
        EXPECT_LE(t + hold, endMs - stepMs + 0.01) << "hold runs into the next phrase at " << t;
        if (e.size() > 3) { EXPECT_TRUE(swapKeys.count(e.at(3).get<std::string>())) << e.dump(); }
        bool opponent;
        // Which half of the lanes is the opponent's depends on mustHitSection as well as on the
        // layout. With mustHitSection true, lane 5 is the opponent's in the standard and five-lane
        // layouts but the player's in the mirrored one. Five-lane charts leave out the middle lane
        // of both halves, 2 and 7.
        switch (design.layout) {
          case LaneLayout::FiveLane:
            ASSERT_TRUE(lane >= 0 && lane <= 9 && lane % 5 != 2) << lane;
            opponent = mustHit ? lane >= 5 : lane < 5;
            break;
          case LaneLayout::Mirrored:
            ASSERT_TRUE(lane >= 0 && lane <= 7) << lane;
            opponent = mustHit ? lane < 4 : lane >= 4;
            break;
          default:
            ASSERT_TRUE(lane >= 0 && lane <= 7) << lane;
            opponent = mustHit ? lane >= 4 : lane < 4;
            break;
        }
        // A set of bool ends with two elements when both sides sing, one for a one-sided phrase
        // and none for a section without notes, which is allowed.
        sideOfNotes.insert(opponent);
        ++notes;
      }
      EXPECT_LE(sideOfNotes.size(), 1u) << "a section sung by both sides at " << startMs;
      sides += static_cast<int>(sideOfNotes.size());
      startMs = endMs;
    }
    EXPECT_GT(notes, 100);
    // The playground's phrase ranges of "friends to your end" need 310 phrases: even at the
    // fastest tempo in half-bar phrases that takes 216 s, the only chart past 150 s.
    const double maxSeconds = c.name == "friends to your end" ? 220.0 : kMaxChartSeconds;
    // After the last section startMs is the end of the chart, so this checks the whole length and
    // not the time of the last note.
    EXPECT_GE(startMs / 1000.0, kMinChartSeconds);
    EXPECT_LE(startMs / 1000.0, maxSeconds);
  }
}

TEST(MusicCharts, SideCharacterSectionsOnlyInSongsWithOne) {
  int songsWithSide = 0;
  for (const ContentSong& c : Content()) {
    const nlohmann::json& doc = Chart(c.name);
    int sideSections = 0;
    // A section without the flag counts as not being a side character's.
    for (const nlohmann::json& section : doc["song"]["notes"])
      if (section.value("gfSection", false)) ++sideSections;
    // The first variant speaks for all variants of the chart, since the chart can carry one
    // gfVersion.
    const bool hasSide = !c.variants.front().gf.empty();
    if (hasSide) {
      ++songsWithSide;
      EXPECT_GE(sideSections, 1) << c.name;
      EXPECT_LE(sideSections, 3) << c.name;
      EXPECT_EQ(doc["song"]["gfVersion"], c.variants.front().gf);
    } else {
      EXPECT_EQ(sideSections, 0) << c.name;
    }
  }
  // Without this the test would still pass if no song had a side character and the first branch
  // never ran.
  EXPECT_GT(songsWithSide, 50);
}

TEST(MusicCharts, SameSeedSameBytesOtherSeedOtherSong) {
  // The three cover a standard chart, one shared by sixteen variants and a mirrored one. ChartOf
  // runs anew for each call, so equal text means two separate runs agreed.
  for (const char* name : {"bopeebo", "friends to your end", "phantasm"}) {
    const ContentSong& c = Find(name);
    EXPECT_EQ(ChartOf(c, 7), ChartOf(c, 7)) << name;
    EXPECT_NE(ChartOf(c, 7), ChartOf(c, 8)) << name;
  }
}

// Opponent phrases return as motifs: the player echoes or varies what it just heard.
TEST(MusicCharts, PhrasesRepeatAsMotifs) {
  const Song song = Compose(DesignChart(Find("bopeebo"), 1), 1);
  std::map<std::vector<int>, int> rhythms;  // step pattern of each phrase -> count
  for (const ChartSection& s : song.sections) {
    if (s.notes.empty()) continue;
    std::vector<int> pattern;
    // The notes of a section are indices into song.notes. Times become whole steps from the
    // section's start: with 100 ms steps and firstStep 16, notes at 1600, 1800 and 2000 ms give 0,
    // 2, 4. Lanes are left out, so a phrase that varies only its lanes counts as a repeat.
    for (int i : s.notes)
      pattern.push_back(static_cast<int>(
          std::lround((song.notes[static_cast<size_t>(i)].timeMs - s.firstStep * song.stepMs) / song.stepMs)));
    ++rhythms[pattern];
  }
  int phrases = 0, repeated = 0;
  for (const auto& [pattern, count] : rhythms) {
    phrases += count;
    // The first use of a rhythm counts too. Counts of 5, 3 and 1 give 9 phrases with 8 repeated,
    // which is more than 9 * 2 / 3 = 6.
    if (count > 1) repeated += count;
  }
  EXPECT_GT(repeated, phrases * 2 / 3) << "phrases should mostly reuse a few rhythms";
  // One rhythm used throughout would pass the check above, so at least two are required.
  EXPECT_GE(rhythms.size(), 2u);
}
