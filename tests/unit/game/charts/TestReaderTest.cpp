// The playground reader: sides and lanes, one-sided sections cut into groups, tap lengths from the
// bpm, the per-song cut table, numbering, and the preview's opening phrase.
#include "game/charts/ChartCuts.h"
#include "game/charts/SongReader.h"
#include "unit/game/charts/ChartText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A failed read is recorded and gives an empty song, so the caller's own checks can go on without
// touching a missing value. Tests that expect no notes still fail, through the EXPECT.
SongForTest ReadTest(const std::string& text) {
  const auto song = SongReader::ParseSongDataForTest(text);
  EXPECT_TRUE(song) << song.error;
  return song ? *song.value : SongForTest{};
}

// Comparing all sizes at once checks the number of groups as well, and a failure prints the whole
// shape.
std::vector<size_t> GroupSizes(const std::vector<std::vector<Note>>& groups) {
  std::vector<size_t> out;
  for (const auto& g : groups) out.push_back(g.size());
  return out;
}

enum class Side { Dad, Bf, Dropped };

// The entry is raw JSON text, so a case can hold a fourth element or a lane too large for an int.
// The arrow is not checked for Dropped cases.
struct EntryCase {
  const char* chart;
  bool mustHit;
  const char* entry;
  Side side;
  int direct;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.chart << " mustHit=" << c.mustHit << " " << c.entry; }

class TestEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(TestEntry, GoesToItsSideAndArrow) {
  const EntryCase& c = GetParam();
  const SongForTest song = ReadTest(Chart(c.chart, {Section(c.mustHit, c.entry)}));
  // Counts both sides together: 0 proves the entry was dropped and not moved across, and 1 proves
  // it was not given to both sides.
  const size_t groups = song.dadNotes.size() + song.bfNotes.size();
  if (c.side == Side::Dropped) {
    EXPECT_EQ(groups, 0u);
    return;
  }
  const auto& mine = c.side == Side::Dad ? song.dadNotes : song.bfNotes;
  ASSERT_EQ(groups, 1u);
  // Stops before mine[0][0], which would be undefined on an empty side. The total is already known
  // to be 1, so a mismatch here means that the other side got the note.
  ASSERT_EQ(GroupSizes(mine), std::vector<size_t>{1}) << "on the other side";
  EXPECT_EQ(mine[0][0].direct, c.direct);
  // Holds for the "Knuckles" case too: that text leaves the note in place, but this reader does
  // not pass it on as a swap.
  EXPECT_EQ(mine[0][0].charToSwap, "");
  EXPECT_FALSE(mine[0][0].isGfNote);
}

// In the Bopeebo rows the arrow is the lane modulo 4: lanes 5 and 25 give 1, lane 24 gives 0. Lane
// 2147483648 is one above the largest int and expects arrow 3, which is 2147483647 modulo 4; a
// wrapped negative lane would be dropped like -1. The time limit is exclusive: 598972 stays and
// 598973 goes. Other charts have their own mapping, so lane 5 is arrow 0 on troublesome-festival
// and lane 3 is arrow 2 on triple-trouble.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TestEntry,
    testing::Values(
        EntryCase{"Bopeebo", true, "[0,1,0]", Side::Bf, 1}, EntryCase{"Bopeebo", true, "[0,5,0]", Side::Dad, 1},
        EntryCase{"Bopeebo", false, "[0,1,0]", Side::Dad, 1}, EntryCase{"Bopeebo", false, "[0,9,0]", Side::Dad, 1},
        EntryCase{"Bopeebo", true, "[0,25,0]", Side::Dad, 1},  // no upper limit on lanes here
        EntryCase{"Bopeebo", false, "[0,2147483648,0]", Side::Bf, 3},
        EntryCase{"Bopeebo", true, "[0,-1,0]", Side::Dropped, 0},
        // The player's part ends at 598.973 s; the opponent's does not.
        EntryCase{"Bopeebo", true, "[600000,1,0]", Side::Dropped, 0},
        EntryCase{"Bopeebo", true, "[598973,1,0]", Side::Dropped, 0},
        EntryCase{"Bopeebo", true, "[598972,1,0]", Side::Bf, 1},
        EntryCase{"Bopeebo", false, "[600000,1,0]", Side::Dad, 1},
        EntryCase{"Last-Reel", true, "[0,11,0]", Side::Bf, 3},
        EntryCase{"Last-Reel", true, "[0,12,0]", Side::Dropped, 0},
        EntryCase{"Last-Reel", true, "[0,24,0]", Side::Dropped, 0},
        EntryCase{"Bopeebo", true, "[0,24,0]", Side::Dad, 0}, EntryCase{"Worry", true, "[0,1,0]", Side::Dad, 1},
        EntryCase{"phantasm", false, "[0,13,0]", Side::Dad, 1},
        EntryCase{"Worry", true, "[600000,5,0]", Side::Bf, 1},  // the time limit is the standard layout's
        EntryCase{"triple-trouble", true, "[0,2,0]", Side::Dropped, 0},
        EntryCase{"triple-trouble", true, "[0,7,0]", Side::Dropped, 0},
        EntryCase{"triple-trouble", true, "[0,12,0]", Side::Dropped, 0},
        EntryCase{"triple-trouble", true, "[0,3,0]", Side::Bf, 2},
        EntryCase{"triple-trouble", true, "[0,9,0]", Side::Dad, 3},
        EntryCase{"troublesome-festival", false, "[0,1,0]", Side::Dad, 1},
        EntryCase{"troublesome-festival", false, "[0,5,0]", Side::Bf, 0},
        EntryCase{"Turn-The-Trolls-Off", true, "[0,10,0]", Side::Dad, 2},
        EntryCase{"Turn-The-Trolls-Off", false, "[0,2,0]", Side::Dad, 3},
        EntryCase{"Turn-The-Trolls-Off", false, "[0,11,0]", Side::Bf, 0},
        EntryCase{"Tug-o-war", false, R"([0,1,0,"Alt Animation"])", Side::Dad, 1},
        EntryCase{"Tug-o-war", false, "[0,1,0]", Side::Bf, 1},
        EntryCase{"Bopeebo", true, R"([0,1,0,"Hurt Note"])", Side::Dropped, 0},
        EntryCase{"Bopeebo", true, R"([0,1,0,"GF Sing"])", Side::Dropped, 0},
        EntryCase{"Bopeebo", true, R"([0,1,0,"Knuckles"])", Side::Bf, 1}));

// The third argument marks the section. Without it the same two sections would give one player
// note and one opponent note, as the first rows of the table above show.
TEST(TestReader, SkipsSideCharacterSections) {
  const SongForTest song =
      ReadTest(Chart("Bopeebo", {Section(true, "[0,1,0]", true), Section(false, "[0,1,0]", true)}));
  EXPECT_TRUE(song.dadNotes.empty());
  EXPECT_TRUE(song.bfNotes.empty());
}

// Writes the latest entry first, 10 ms apart, and the earliest lies 10 ms after firstMs:
// Entries(3, 0, 5000) gives 5030, 5020 and 5010. Readers therefore have to sort to pass.
std::string Entries(int count, int lane, int firstMs = 0) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += (i ? "," : "") + std::string("[") + std::to_string(firstMs + (count - i) * 10) + "," + std::to_string(lane) +
           ",0]";
  return out;
}

TEST(TestReader, CutsOneSidedSectionsIntoGroupsOfFifteen) {
  // Section by section: 31 player notes, a section where both sing (dropped), 30 opponent notes, 1 player note.
  const SongForTest song = ReadTest(
      Chart("Bopeebo", {Section(true, Entries(31, 1)), Section(true, Entries(20, 1) + "," + Entries(1, 5)),
                        Section(false, Entries(30, 2, 1000)), Section(true, Entries(1, 0, 2000)), Section(true, "")}));
  // 31 notes give 15, 15 and 1. The last 1 comes from a later section and stays apart although the
  // group before it has room, so groups do not cross sections. The single lane 5 note in the
  // second section costs all 20 player notes beside it.
  EXPECT_EQ(GroupSizes(song.bfNotes), (std::vector<size_t>{15, 15, 1, 1}));
  // 30 is an exact multiple of 15 and must leave no empty third group.
  EXPECT_EQ(GroupSizes(song.dadNotes), (std::vector<size_t>{15, 15}));
  // Entries were written latest first: each section comes out sorted, in seconds.
  EXPECT_FLOAT_EQ(song.bfNotes[0][0].time, 0.01f);
  // The first note of the third group is the 31st of its section, at 31 * 10 ms. The last opponent
  // note below is the 30th, at 1000 + 300 ms.
  EXPECT_FLOAT_EQ(song.bfNotes[2][0].time, 0.31f);
  EXPECT_FLOAT_EQ(song.dadNotes[1][14].time, 1.3f);
  EXPECT_EQ(song.dadNoteCount, 0);  // the basic read does not count
  EXPECT_EQ(song.bfNotes[0][0].indexInSection, 0);
}

// Both inputs are raw JSON text, so a case can give a string where a number belongs.
struct LengthCase {
  const char* bpm;
  const char* sustain;
  float length;
  float beat;  // SongReader::MIN_LENGTH afterwards
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << "bpm " << c.bpm << " sustain " << c.sustain; }

class TestLength : public testing::TestWithParam<LengthCase> {};

// MIN_LENGTH is static and keeps the value of the last chart read, so it is checked right after
// this case's own read.
TEST_P(TestLength, TapNotesLastOneBeat) {
  const SongForTest song =
      ReadTest(Chart("Bopeebo", {Section(true, std::string("[0,1,") + GetParam().sustain + "]")}, GetParam().bpm));
  ASSERT_EQ(song.bfNotes.size(), 1u);
  EXPECT_FLOAT_EQ(song.bfNotes[0][0].length, GetParam().length);
  EXPECT_FLOAT_EQ(SongReader::MIN_LENGTH, GetParam().beat);
}

// A beat is 60 / bpm seconds, so 150 gives 0.4. A sustain below 1 ms, a negative one or a text
// counts as a tap and lasts that beat. A sustain of 250 ms stays 0.25 s although the beat is
// longer: despite its name, MIN_LENGTH does not stretch held notes.
INSTANTIATE_TEST_SUITE_P(Lengths, TestLength,
                         testing::Values(LengthCase{"120", "0", 0.5f, 0.5f}, LengthCase{"150", "0", 0.4f, 0.4f},
                                         LengthCase{"150", "0.99", 0.4f, 0.4f}, LengthCase{"150", "-300", 0.4f, 0.4f},
                                         LengthCase{"150", "\"x\"", 0.4f, 0.4f}, LengthCase{"150", "250", 0.25f, 0.4f},
                                         // No usable bpm: the beat is half a second.
                                         LengthCase{"0", "0", 0.5f, 0.5f}, LengthCase{"-100", "0", 0.5f, 0.5f},
                                         LengthCase{"\"fast\"", "0", 0.5f, 0.5f},
                                         // Absurd ones are clamped to 1 ms and to the longest chart time.
                                         LengthCase{"1e300", "0", 0.001f, 0.001f},
                                         LengthCase{"1e-300", "0", 1e6f, 1e6f}));

// ---- The cut table, on a chart of 210 one-note groups per side: opponent group g sings at 2g s,
// player group g at 2g + 1 s, so every kept group names itself ("d24", "b3"). ----

std::string GroupChart(const std::string& name, int groups) {
  // phantasm gives its lanes to the opposite sides, so its mustHit flags are flipped here. The
  // opponent then still sings at the even seconds, and the ids mean the same for each chart.
  const bool mirrored = name == "phantasm";
  std::vector<std::string> sections;
  // Each section holds one note of one side, so the reader makes exactly one group of it and group
  // numbers equal g. Group 3 sings at 6000 ms for the opponent and 7000 ms for the player.
  for (int g = 0; g < groups; ++g) {
    sections.push_back(Section(mirrored, "[" + std::to_string(2000 * g) + ",0,0]"));
    sections.push_back(Section(!mirrored, "[" + std::to_string(2000 * g + 1000) + ",0,0]"));
  }
  return Chart(name, sections);
}

std::vector<std::string> Ids(const std::vector<std::vector<Note>>& groups) {
  std::vector<std::string> out;
  for (const auto& g : groups) {
    // Adding 0.5 rounds to the nearest second, so a float just below a whole number is not cut
    // down to the one before. 48 s becomes "d24" and 49 s becomes "b24". The letter comes from the
    // time and not from the list the group is in, so a group moved to the other side keeps its
    // name.
    const int seconds = static_cast<int>(g.at(0).time + 0.5f);
    out.push_back((seconds % 2 ? "b" : "d") + std::to_string(seconds / 2));
  }
  return out;
}

// The second number is a length, not an end: {24, 16} means groups 24 to 39.
struct R {
  int start;
  int count;
};

// Builds the expected names in the order the ranges are given, which matters because the lists are
// compared element by element.
std::vector<std::string> Ids(char side, std::initializer_list<R> ranges) {
  std::vector<std::string> out;
  for (R r : ranges) {
    for (int g = r.start; g < r.start + r.count; ++g) out.push_back(side + std::to_string(g));
  }
  return out;
}

// Appends b after a without sorting, to describe groups that are added behind those a side already
// has.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The expected result for a side that no row cuts.
const auto kAllDad = Ids('d', {{0, 210}});
const auto kAllBf = Ids('b', {{0, 210}});

// chart is the name inside the document and picks the song's rows; song is the name passed in and
// picks the variant among them. Some rows ignore song, and their cases pass "x".
struct CutCase {
  const char* chart;
  const char* song;
  CutTable table;
  std::vector<std::string> dad;
  std::vector<std::string> bf;
  int groups = 210;
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.chart << " / " << c.song << (c.table == CutTable::FirstSection ? " (first section)" : "") << " on "
      << c.groups << " groups";
}

class CutRow : public testing::TestWithParam<CutCase> {};

// Calls the basic read and then the cut by hand, not GetSongDataForTest, so a case can choose
// either table and sees the groups before the numbering step.
TEST_P(CutRow, KeepsTheVariantsGroups) {
  const CutCase& c = GetParam();
  const auto chart = ChartDocument::Parse(GroupChart(c.chart, c.groups));
  ASSERT_TRUE(chart) << chart.error;
  SongForTest song = SongReader::ParseSongDataForTest(*chart.value);
  // Changes the song in place, which is why it is not const.
  ApplyCutTable(song, chart.value->songName, c.song, c.table);
  EXPECT_EQ(Ids(song.dadNotes), c.dad);
  EXPECT_EQ(Ids(song.bfNotes), c.bf);
}

// Short names for the table below. The two tables agree on many rows but not on all: faker is
// uncut in the first and keeps only 4 opponent groups in the second.
constexpr CutTable T = CutTable::SongData;
constexpr CutTable F = CutTable::FirstSection;

// The gaps between these ranges are the groups that move to the player: 24 to 39, 48 to 66, 81 to
// 88 and 98 to 114. That leaves the opponent 150 of 210 groups.
const auto kPhantasmDad = Ids('d', {{0, 24}, {40, 8}, {67, 14}, {89, 9}, {115, 95}});
// The 60 moved groups come after all the player's own ones, not sorted in by time. Constants in
// one source file are built from top to bottom, so kAllBf has to stay above this line.
const auto kPhantasmBf = kAllBf + Ids('d', {{24, 16}, {48, 19}, {81, 8}, {98, 17}});

// The highest bounded range ends at group 201, so 210 groups let each range be seen whole. Several
// variant names contain another: "2D red blue" takes the blue row and not the red one, and "sonic
// mad", "tails happy" and "Golden Jumbo Josh" must not fall into the shorter name's row. Short
// charts clip the ranges: on 5 groups, Fresh keeps 2 to 4, and on 30 groups phantasm keeps 24
// opponent groups and moves the remaining 6.
INSTANTIATE_TEST_SUITE_P(
    Rows, CutRow,
    testing::Values(
        CutCase{"ChallengEdd", "challengedd", T, Ids('d', {{0, 15}}), Ids('b', {{0, 15}})},
        CutCase{"phantasm", "phantasm", T, kPhantasmDad, kPhantasmBf},
        CutCase{"phantasm", "phantasm", F, Ids('d', {{0, 4}}), kPhantasmBf},
        CutCase{"Power-Through", "x", T, kAllDad, {}}, CutCase{"Gummy Substance", "x", T, Ids('d', {{1, 209}}), kAllBf},
        CutCase{"EEEEChrome", "x", T, kAllDad, Ids('b', {{11, 199}})},
        CutCase{"Fresh", "fresh", F, Ids('d', {{2, 208}}), Ids('b', {{2, 208}})},
        CutCase{"Friends To Your End", "friends to your end blue", T, Ids('d', {{0, 14}, {60, 16}}),
                Ids('b', {{0, 15}, {37, 12}})},
        CutCase{"Friends To Your End", "friends to your end 2D red blue", T, Ids('d', {{0, 14}, {60, 16}}),
                Ids('b', {{0, 15}, {37, 12}})},
        CutCase{"Friends To Your End", "friends to your end green", T, Ids('d', {{14, 16}}), Ids('b', {{15, 11}})},
        CutCase{"Friends To Your End", "friends to your end orange", T, Ids('d', {{30, 13}}), Ids('b', {{26, 9}})},
        CutCase{"Friends To Your End", "friends to your end purple", T, Ids('d', {{43, 17}}), Ids('b', {{35, 2}})},
        CutCase{"Friends To Your End", "friends to your end pink", T, Ids('d', {{76, 25}}), Ids('b', {{49, 23}})},
        CutCase{"Friends To Your End", "friends to your end yellow", T, Ids('d', {{101, 20}}), Ids('b', {{72, 14}})},
        CutCase{"Friends To Your End", "friends to your end red", T, Ids('d', {{121, 37}}), Ids('b', {{86, 22}})},
        CutCase{"Friends To Your End", "friends to your end rainbow", F, Ids('d', {{158, 44}}), {}},
        CutCase{"Friends To Your End", "friends to your end Blue", T, kAllDad, kAllBf},  // case-sensitive
        CutCase{"odd-friend", "odd friend", T, Ids('d', {{7, 203}}), kAllBf},
        CutCase{"triple-trouble", "triple trouble beast", T, Ids('d', {{9, 6}, {26, 16}, {67, 28}}),
                Ids('b', {{9, 6}, {29, 16}, {65, 26}})},
        CutCase{"triple-trouble", "triple trouble tails", T, Ids('d', {{0, 9}}), Ids('b', {{0, 9}})},
        CutCase{"triple-trouble", "triple trouble knuckles", T, Ids('d', {{15, 11}}), Ids('b', {{15, 14}})},
        CutCase{"triple-trouble", "triple trouble eggman", T, Ids('d', {{42, 25}}), Ids('b', {{45, 20}})},
        CutCase{"triple-trouble", "triple trouble", T, kAllDad, kAllBf},
        CutCase{"Sidekick", "sidekick beast", T, Ids('d', {{0, 15}}), Ids('b', {{0, 14}})},
        CutCase{"Sidekick", "sidekick tails", T, Ids('d', {{15, 16}}), Ids('b', {{14, 14}})},
        CutCase{"Sidekick", "sidekick teamup", F, Ids('d', {{31, 30}}), Ids('b', {{28, 29}})},
        CutCase{"Chasing", "chasing tails happy", T, Ids('d', {{0, 15}}), Ids('b', {{0, 12}})},
        CutCase{"Chasing", "chasing tails", T, Ids('d', {{15, 22}}), Ids('b', {{12, 20}})},
        CutCase{"No-Villains", "no villains sonic mad", T, Ids('d', {{7, 8}}), Ids('b', {{7, 5}})},
        CutCase{"No-Villains", "no villains sonic", F, Ids('d', {{0, 7}}), Ids('b', {{0, 7}})},
        CutCase{"No-Bitches-Matasaki", "no b.m dripsonic angry", T, Ids('d', {{7, 8}}), Ids('b', {{7, 5}})},
        CutCase{"No-Bitches-Matasaki", "no b.m dripsonic angry", F, Ids('d', {{9, 6}}), Ids('b', {{7, 5}})},
        CutCase{"No-Bitches-Matasaki", "no b.m dripsonic", T, Ids('d', {{0, 7}}), Ids('b', {{0, 7}})},
        CutCase{"small-spider", "x", T, kAllDad, Ids('b', {{4, 206}})},
        CutCase{"bite", "bite Golden Jumbo Josh", T, Ids('d', {{16, 10}}), Ids('b', {{31, 10}})},
        CutCase{"bite", "bite Golden Jumbo Josh", F, Ids('d', {{17, 8}}), Ids('b', {{31, 10}})},
        CutCase{"bite", "bite Jumbo Josh", T, Ids('d', {{0, 16}}), Ids('b', {{0, 31}})},
        CutCase{"bite", "bite Opila Bird", F, Ids('d', {{25, 14}}), Ids('b', {{41, 14}})},
        CutCase{"faker", "faker", T, kAllDad, kAllBf}, CutCase{"faker", "faker", F, Ids('d', {{0, 4}}), kAllBf},
        CutCase{"friend", "friend", T, kAllDad, kAllBf}, CutCase{"friend", "friend", F, kAllDad, Ids('b', {{5, 205}})},
        CutCase{"Bopeebo", "bopeebo", T, kAllDad, kAllBf},
        // Ranges that do not fit a chart of 5 groups per side take the groups that exist.
        CutCase{"Friends To Your End", "friends to your end blue", T, Ids('d', {{0, 5}}), Ids('b', {{0, 5}}), 5},
        CutCase{"Friends To Your End", "friends to your end purple", T, {}, {}, 5},
        CutCase{"triple-trouble", "triple trouble beast", T, {}, {}, 5},
        CutCase{"Fresh", "fresh", T, Ids('d', {{2, 3}}), Ids('b', {{2, 3}}), 5},
        CutCase{"EEEEChrome", "x", T, Ids('d', {{0, 5}}), {}, 5},
        CutCase{"phantasm", "phantasm", T, Ids('d', {{0, 5}}), Ids('b', {{0, 5}}), 5},
        CutCase{"phantasm", "phantasm", T, Ids('d', {{0, 24}}), Ids('b', {{0, 30}}) + Ids('d', {{24, 6}}), 30},
        CutCase{"bite", "bite Jumbo Josh", T, Ids('d', {{0, 5}}), Ids('b', {{0, 5}}), 5},
        CutCase{"No-Villains", "no villains sonic", T, {}, {}, 0}));

// Of 20 opponent groups the cut keeps 15 to 19, and the extra group in front makes 6. The count of
// 8 is 3 extra notes plus 5 single ones, so the extras are in place before the notes are counted.
TEST(TestReader, WellWellWellOpensWithThreeExtraNotes) {
  const auto song = SongReader::GetSongDataForTest(GroupChart("WellWellWell", 20), "well well well");
  ASSERT_TRUE(song) << song.error;
  ASSERT_EQ(song.value->dadNotes.size(), 6u);
  EXPECT_TRUE(song.value->bfNotes.empty());
  const auto& extra = song.value->dadNotes[0];
  ASSERT_EQ(extra.size(), 3u);
  const float times[] = {74.807f, 75.245f, 75.557f};
  for (int i = 0; i < 3; ++i) {
    // Compared exactly, since the extra notes hold fixed values and are not worked out from chart
    // times.
    EXPECT_EQ(extra[i].time, times[i]);
    EXPECT_EQ(extra[i].direct, 4);
    EXPECT_EQ(extra[i].length, 0.312f);
    EXPECT_EQ(extra[i].indexInSection, i + 1);
  }
  const auto ids = Ids(song.value->dadNotes);
  // The extra group is left out because its time does not follow the naming rule: 74.807 s would
  // read as "b37".
  EXPECT_EQ(std::vector<std::string>(ids.begin() + 1, ids.end()), Ids('d', {{15, 5}}));
  EXPECT_EQ(song.value->dadNoteCount, 8);
  EXPECT_EQ(song.value->bfNoteCount, 0);
}

// The opponent's groups are 2, 1, 15 and 5 notes long and the player's 3, 1 and 2, so the sizes
// show which ones were dropped. The counts cover only what is left after the cut.
TEST(TestReader, NumbersEachSidesNotesInGroupOrder) {
  const auto song = SongReader::GetSongDataForTest(
      Chart("Fresh", {Section(false, Entries(2, 0)), Section(false, Entries(1, 0, 500)),
                      Section(false, Entries(20, 0, 1000)), Section(true, Entries(3, 0, 5000)),
                      Section(true, Entries(1, 0, 6000)), Section(true, Entries(2, 0, 7000))}),
      "fresh");
  ASSERT_TRUE(song) << song.error;
  // "Fresh" drops each side's first two groups.
  EXPECT_EQ(GroupSizes(song.value->dadNotes), (std::vector<size_t>{15, 5}));
  EXPECT_EQ(GroupSizes(song.value->bfNotes), (std::vector<size_t>{2}));
  EXPECT_EQ(song.value->dadNoteCount, 20);
  EXPECT_EQ(song.value->bfNoteCount, 2);
  int expected = 1;
  // The number runs on across groups: the first group ends at 15 and the second begins at 16. It
  // starts at 1 after the cut, so dropped notes leave no gap.
  for (const auto& group : song.value->dadNotes) {
    for (const Note& note : group) EXPECT_EQ(note.indexInSection, expected++);
  }
  EXPECT_EQ(song.value->bfNotes[0][0].indexInSection, 1);
  EXPECT_EQ(song.value->bfNotes[0][1].indexInSection, 2);
}

// ---- The preview: opponent groups that end before the player's first answer. ----

std::vector<float> Times(const std::vector<Note>& notes) {
  std::vector<float> out;
  for (const Note& n : notes) out.push_back(n.time);
  return out;
}

// The times are the expected phrase in seconds; an empty list means that there is no preview,
// which is still a successful read.
struct FirstCase {
  const char* what;
  std::vector<std::string> sections;
  const char* chart;
  const char* song;
  std::vector<float> times;
};

void PrintTo(const FirstCase& c, std::ostream* os) { *os << c.what; }

class FirstSection : public testing::TestWithParam<FirstCase> {};

TEST_P(FirstSection, IsTheOpeningPhrase) {
  const FirstCase& c = GetParam();
  const auto phrase = SongReader::GetFirstSection(Chart(c.chart, c.sections), c.song);
  ASSERT_TRUE(phrase) << phrase.error;
  // Exact comparison works because the expected times are whole seconds, which a float holds
  // exactly. A case with fractions would need a tolerance.
  EXPECT_EQ(Times(*phrase.value), c.times);
  for (size_t i = 0; i < phrase.value->size(); ++i)
    EXPECT_EQ((*phrase.value)[i].indexInSection, static_cast<int>(i + 1));
}

// Each group has two notes, so its start and end differ and the cases can put a player note
// between them. The groups span 0 to 1 s, 2 to 3 s and 5 to 6 s.
const std::string kDadA = Section(false, "[0,0],[1000,1]");
const std::string kDadB = Section(false, "[2000,0],[3000,1]");
const std::string kDadC = Section(false, "[5000,0],[6000,1]");

// In the first case the answer comes at 3.5 s, after the groups ending at 1 s and 3 s but before
// the third. A player note at 0.5 s lies inside the first group and is passed over, so the one at
// 4 s counts. With no answer the last group is left out, which makes a single group an empty
// phrase. The cut comes first: faker's five groups become four, and dropping the last of those
// leaves three.
INSTANTIATE_TEST_SUITE_P(
    Previews, FirstSection,
    testing::Values(FirstCase{"until the player answers",
                              {kDadA, kDadB, Section(true, "[3500,0],[4000,1]"), kDadC},
                              "Bopeebo",
                              "bopeebo",
                              {0, 1, 2, 3}},
                    FirstCase{"a player note inside the first group is no answer",
                              {kDadA, Section(true, "[500,0]"), kDadB, Section(true, "[4000,1]"), kDadC},
                              "Bopeebo",
                              "bopeebo",
                              {0, 1, 2, 3}},
                    FirstCase{"an answer right after the first group",
                              {kDadA, Section(true, "[1500,0]"), kDadB, kDadC},
                              "Bopeebo",
                              "bopeebo",
                              {0, 1}},
                    FirstCase{"the player never answers: all but the last group",
                              {kDadA, kDadB, kDadC},
                              "Bopeebo",
                              "bopeebo",
                              {0, 1, 2, 3}},
                    FirstCase{"one opponent group and no answer", {kDadA}, "Bopeebo", "bopeebo", {}},
                    FirstCase{"no opponent groups", {Section(true, "[0,0],[1000,1]")}, "Bopeebo", "bopeebo", {}},
                    FirstCase{"no notes at all", {}, "Bopeebo", "bopeebo", {}},
                    FirstCase{"faker keeps four groups",
                              {kDadA, kDadB, kDadC, Section(false, "[7000,0]"), Section(false, "[8000,0]")},
                              "faker",
                              "faker",
                              {0, 1, 2, 3, 5, 6}},
                    // The variant is matched in the given song name: "mad" keeps groups (7, 8), none here.
                    FirstCase{"variant",
                              {kDadA, kDadB, Section(true, "[9000,0]"), kDadC},
                              "No-Villains",
                              "no villains sonic",
                              {0, 1, 2, 3, 5, 6}},
                    FirstCase{"other variant",
                              {kDadA, kDadB, Section(true, "[9000,0]"), kDadC},
                              "No-Villains",
                              "no villains sonic mad",
                              {}}));

}  // namespace
