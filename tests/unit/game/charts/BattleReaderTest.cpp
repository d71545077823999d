// The battle reader: lane layouts, tags, sorting, the "phantasm" move and the opponent windows.
#include "game/charts/SongReader.h"
#include "unit/game/charts/ChartText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only tags found in this list can name a character to swap to. "SonicFW", "SonicGT" and
// "Rainbow2D_Pink" are absent, and several cases below depend on that.
const std::vector<std::string> kSwapList = {"Rainbow3D_Green",  "Rainbow3D_Orange", "Rainbow3D_Blue", "Rainbow2D_Green",
                                            "Knuckles",         "Eggman",           "Tails",          "Fleetway",
                                            "SonicMadGT",       "DripSonicAngry",   "Jumbo_Josh",     "Opila_Bird",
                                            "Golden_Jumbo_Josh"};

// Parses a chart that is expected to be valid. A parse error is recorded as a failure and an empty
// song comes back, so the test goes on to its own checks without touching a missing value. The
// default song and opponent set off no window rule, so a test that passes only a chart sees all of
// its notes.
SongForBattle Read(const std::string& text, std::string songName = "cocoa", std::string dad = "momdad",
                   std::vector<std::string> swaps = kSwapList) {
  const auto song = SongReader::ParseSongDataForBattle(text, BattleChartInput{songName, dad, swaps});
  EXPECT_TRUE(song) << song.error;
  return song ? *song.value : SongForBattle{};
}

// Reduces a side to its times in list order, so one comparison checks which notes are there, how
// many, and how they are sorted.
std::vector<float> Times(const std::vector<Note>& notes) {
  std::vector<float> out;
  for (const Note& n : notes) out.push_back(n.time);
  return out;
}

enum class Side { Dad, Bf, Dropped };

// One chart entry and where it must end up. The lane is text rather than a number so that a case
// can hold a fraction, a quoted string or a value too large for an int.
struct LaneCase {
  const char* chart;
  bool mustHit;
  const char* lane;  // as written in the chart
  const char* tag;   // JSON of entry [3], or ""
  // For a Dropped case only the absence of notes is checked, and direct is ignored.
  Side side;
  int direct;
};

// GoogleTest finds this by its name and uses it to describe the parameter when a case fails,
// instead of dumping raw bytes.
void PrintTo(const LaneCase& c, std::ostream* os) {
  *os << c.chart << " mustHit=" << c.mustHit << " lane=" << c.lane << " tag=" << c.tag;
}

class BattleLane : public testing::TestWithParam<LaneCase> {};

TEST_P(BattleLane, GoesToItsSideAndArrow) {
  const LaneCase& c = GetParam();
  // Puts together an entry such as [100,5,0], or [100,1,0,"Alt Animation"] when there is a tag.
  // Without a tag the fourth element is left out entirely, not written as an empty string.
  const std::string entry = std::string("[100,") + c.lane + ",0" + (*c.tag ? std::string(",") + c.tag : "") + "]";
  const SongForBattle song = Read(Chart(c.chart, {Section(c.mustHit, entry)}));
  // Counting both sides first separates a note that was lost or doubled from one that landed on
  // the wrong side.
  const size_t total = song.dadNotes.size() + song.bfNotes.size();
  if (c.side == Side::Dropped) {
    EXPECT_EQ(total, 0u);
    return;
  }
  ASSERT_EQ(total, 1u);
  const auto& mine = c.side == Side::Dad ? song.dadNotes : song.bfNotes;
  ASSERT_EQ(mine.size(), 1u) << "on the other side";
  EXPECT_EQ(mine[0].direct, c.direct);
  EXPECT_EQ(mine[0].time, 100.0f);
}

// Worked examples: in the standard layout, lane 5 with mustHit true lies in band B, so it is the
// opponent's, with arrow 5 - 4 = 1. A fraction is cut, so 3.99 is lane 3, and "1" in quotes reads
// as 1, while 2147483648 is one past the largest 32-bit int and is dropped. With five lanes, 9 is
// 9 - 5 = 4 on the other side and moves down to arrow 3. With seven, 10 is 10 - 7 = 3, which maps
// to arrow 2.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BattleLane,
    testing::Values(
        // Standard bands: A = 0-3 and 8-11, B = 4-7 and 12-20; mustHitSection gives A to the player.
        LaneCase{"Bopeebo", true, "1", "", Side::Bf, 1}, LaneCase{"Bopeebo", true, "5", "", Side::Dad, 1},
        LaneCase{"Bopeebo", false, "1", "", Side::Dad, 1}, LaneCase{"Bopeebo", false, "5", "", Side::Bf, 1},
        LaneCase{"Bopeebo", true, "9", "", Side::Bf, 1}, LaneCase{"Bopeebo", true, "13", "", Side::Dad, 1},
        LaneCase{"Bopeebo", false, "20", "", Side::Bf, 0}, LaneCase{"Bopeebo", true, "21", "", Side::Dropped, 0},
        LaneCase{"Bopeebo", true, "-1", "", Side::Dropped, 0},
        LaneCase{"Bopeebo", true, "2147483648", "", Side::Dropped, 0},
        LaneCase{"Bopeebo", true, "5.0", "", Side::Dad, 1}, LaneCase{"Bopeebo", true, "3.99", "", Side::Bf, 3},
        LaneCase{"Bopeebo", true, "\"1\"", "", Side::Bf, 1}, LaneCase{"Bopeebo", true, "\"one\"", "", Side::Dropped, 0},
        LaneCase{"Bopeebo", true, "1", R"("Alt Animation")", Side::Bf, 1},
        // Mirrored bands.
        LaneCase{"Worry", true, "1", "", Side::Dad, 1}, LaneCase{"Worry", true, "5", "", Side::Bf, 1},
        LaneCase{"Worry", false, "1", "", Side::Bf, 1}, LaneCase{"Worry", false, "13", "", Side::Dad, 1},
        LaneCase{"falling-down", true, "9", "", Side::Dad, 1},
        LaneCase{"mario que te cojo en el armario", true, "0", "", Side::Dad, 0},
        LaneCase{"Fighting_Back Mario", false, "4", "", Side::Dad, 0},
        LaneCase{"phantasm", true, "2", "", Side::Dad, 2},
        // Five lanes: the middle lane goes, 3 and 4 move down one; the first five lanes are one side.
        LaneCase{"triple-trouble", true, "2", "", Side::Dropped, 0},
        LaneCase{"triple-trouble", true, "7", "", Side::Dropped, 0},
        LaneCase{"triple-trouble", true, "12", "", Side::Dropped, 0},
        LaneCase{"triple-trouble", true, "3", "", Side::Bf, 2}, LaneCase{"triple-trouble", true, "9", "", Side::Dad, 3},
        LaneCase{"triple-trouble", false, "1", "", Side::Dad, 1},
        LaneCase{"triple-trouble", false, "6", "", Side::Bf, 1},
        LaneCase{"troublesome-festival", false, "4", "", Side::Dad, 3},
        LaneCase{"troublesome-festival", true, "20", "", Side::Dad, 0},
        // Seven lanes: 0->0, 1->2, 2->3, 3->2, 4->0, 5->1, 6->3.
        LaneCase{"Turn-The-Trolls-Off", true, "10", "", Side::Dad, 2},
        LaneCase{"Turn-The-Trolls-Off", true, "3", "", Side::Bf, 2},
        LaneCase{"Turn-The-Trolls-Off", true, "5", "", Side::Bf, 1},
        LaneCase{"Turn-The-Trolls-Off", true, "6", "", Side::Bf, 3},
        LaneCase{"Turn-The-Trolls-Off", false, "13", "", Side::Bf, 3},
        LaneCase{"Turn-The-Trolls-Off", false, "1", "", Side::Dad, 2},
        // Tug-o-war: the tag decides, whatever the section says.
        LaneCase{"Tug-o-war", true, "1", R"("Alt Animation")", Side::Dad, 1},
        LaneCase{"Tug-o-war", false, "5", R"("Alt Animation")", Side::Dad, 1},
        LaneCase{"Tug-o-war", false, "1", "", Side::Bf, 1}, LaneCase{"Tug-o-war", true, "6", "false", Side::Bf, 2},
        // Names are compared exactly.
        LaneCase{"worry", true, "1", "", Side::Bf, 1}, LaneCase{"triple trouble", true, "2", "", Side::Bf, 2}));

// What one tag does to a note, with and without a GF section. For a note that is not kept, the
// last two fields are not looked at.
struct TagCase {
  const char* tag;  // JSON of entry [3]
  bool gfSection;
  bool kept;
  const char* charToSwap;
  bool isGfNote;
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << c.tag << " gfSection=" << c.gfSection; }

class BattleTag : public testing::TestWithParam<TagCase> {};

TEST_P(BattleTag, SetsTheNote) {
  const TagCase& c = GetParam();
  // Lane 1 of a standard chart with mustHit true is the player's, so the note can only be in
  // bfNotes, and whatever differs between cases comes from the tag or the section.
  const SongForBattle song = Read(Chart("Bopeebo", {Section(true, std::string("[0,1,0,") + c.tag + "]", c.gfSection)}));
  ASSERT_EQ(song.bfNotes.size(), c.kept ? 1u : 0u);
  EXPECT_TRUE(song.dadNotes.empty());
  // A dropped note leaves the list empty, so the element checks below must not run.
  if (!c.kept) return;
  EXPECT_EQ(song.bfNotes[0].charToSwap, c.charToSwap);
  EXPECT_EQ(song.bfNotes[0].isGfNote, c.isGfNote);
  EXPECT_EQ(song.bfNotes[0].indexInSection, 0);
}

// The GF flag comes from either source, the section or the "GF Sing" tag, and can go together with
// a swap, as "Knuckles" in a GF section shows. "Hurt Note" removes the note whatever the section
// says. Swap names are matched with their case, so "knuckles" is an ordinary note, and values that
// are not strings, such as true, 0 or null, name nobody.
INSTANTIATE_TEST_SUITE_P(
    Tags, BattleTag,
    testing::Values(TagCase{R"("GF Sing")", false, true, "", true}, TagCase{"null", true, true, "", true},
                    TagCase{R"("Knuckles")", false, true, "Knuckles", false},
                    TagCase{R"("Knuckles")", true, true, "Knuckles", true},
                    TagCase{R"("Rainbow2D_Pink")", false, true, "", false},  // not a swap character
                    TagCase{R"("knuckles")", false, true, "", false},
                    TagCase{R"("Hurt Note")", false, false, "", false},
                    TagCase{R"("Hurt Note")", true, false, "", false}, TagCase{"true", false, true, "", false},
                    TagCase{"0", false, true, "", false}, TagCase{R"("")", false, true, "", false}));

TEST(BattleReader, KeepsTimeAndSustainAsWritten) {
  // The entries are out of order on purpose. After sorting, index 0 is the one without a sustain,
  // index 1 the one with a string there, and index 2 the full one.
  const SongForBattle song = Read(Chart("Bopeebo", {Section(true, "[1234.5,1,345.25],[10,2],[20,3,\"x\"]")}));
  ASSERT_EQ(song.bfNotes.size(), 3u);
  EXPECT_EQ(song.bfNotes[0].time, 10.0f);
  EXPECT_EQ(song.bfNotes[0].length, 0.0f);  // a missing sustain reads 0
  EXPECT_EQ(song.bfNotes[1].length, 0.0f);  // and so does a string
  EXPECT_EQ(song.bfNotes[2].time, 1234.5f);
  EXPECT_EQ(song.bfNotes[2].length, 345.25f);
}

TEST(BattleReader, SortsEachSideAndKeepsDuplicates) {
  // The first section gives 300, 100 and 100 to the player and, through lane 5, 200 to the
  // opponent. The second is the other way round, with 50 and 150 for the opponent and lane 4's 250
  // for the player. The two equal notes both stay, and the empty third section adds nothing.
  const SongForBattle song = Read(Chart("Bopeebo", {Section(true, "[300,0],[100,1],[100,1],[200,5]"),
                                                    Section(false, "[50,0],[250,4],[150,0]"), Section(true, "")}));
  EXPECT_EQ(Times(song.bfNotes), (std::vector<float>{100, 100, 250, 300}));
  EXPECT_EQ(Times(song.dadNotes), (std::vector<float>{50, 150, 200}));
  // Zero means that no end was set: the song is played to its last note.
  EXPECT_EQ(song.timeFinishSong, 0.0f);
}

TEST(BattleReader, AbsurdNumbersStayFiniteAndSorted) {
  // 3e300 does not fit in a float and would become infinity, so times and sustains are held within
  // plus or minus 1e9. 1e-320 is too small for a float and reads as 0. Finite values also keep the
  // sort order well defined.
  const SongForBattle song = Read(Chart("Bopeebo", {Section(true, "[3e300,1,3e300],[-3e300,1,-1e308],[1e-320,1,0]")}));
  ASSERT_EQ(song.bfNotes.size(), 3u);
  EXPECT_EQ(song.bfNotes[0].time, -1e9f);
  EXPECT_EQ(song.bfNotes[1].time, 0.0f);
  EXPECT_EQ(song.bfNotes[2].time, 1e9f);
  EXPECT_EQ(song.bfNotes[2].length, 1e9f);
}

TEST(BattleReader, AnswersAnErrorForAText) {
  // An object without "song" yields a result that tests false and carries a message, rather than
  // an empty song that looks valid.
  const auto song = SongReader::ParseSongDataForBattle("{\"notes\":[]}", BattleChartInput{});
  EXPECT_FALSE(song);
  EXPECT_EQ(song.error, "chart has no \"song\" object");
}

// "phantasm": a "Fleetway" note and the notes after it (until a "SonicFW" note) move to the player,
// behind the player's own notes.
TEST(BattleReader, PhantasmMovesFleetwayRunsToThePlayer) {
  // A copy with "SonicFW" added, since a tag outside the list is not recognised and could not end
  // a run.
  std::vector<std::string> swaps = kSwapList;
  swaps.push_back("SonicFW");
  // mustHitSection true: mirrored band A (lanes 0-3) is the opponent's.
  const std::string text = Chart(
      "phantasm", {Section(true, R"([0,0],[1,1,0,"Fleetway"],[2,2],[3,3,0,"SonicFW"],[4,0],[5,1,0,"Fleetway"],[6,2])"),
                   Section(true, "[0.5,4],[10,5]")});
  const SongForBattle song = Read(text, "phantasm", "SonicFW", swaps);
  // The runs 1, 2 and 5, 6 leave the opponent. The "SonicFW" note at 3 ends the first run and
  // stays, and so does the plain note at 4 after it.
  EXPECT_EQ(Times(song.dadNotes), (std::vector<float>{0, 3, 4}));
  // The player's own notes from the second section, 0.5 and 10, come first and the moved ones are
  // appended. The list is deliberately not in time order, so a new sort after the move would fail
  // here.
  EXPECT_EQ(Times(song.bfNotes), (std::vector<float>{0.5, 10, 1, 2, 5, 6}));
  // With the catalog's list, which has no "SonicFW", everything from the first "Fleetway" on moves.
  const SongForBattle catalog = Read(text, "phantasm", "SonicFW");
  // The tag at 3 no longer ends the run, so only the note before the first "Fleetway" is left.
  EXPECT_EQ(Times(catalog.dadNotes), (std::vector<float>{0}));
  // The rule is the chart's: the canonical song name does not matter, and no window applies.
  const SongForBattle other = Read(text, "no villains", "Knuckles");
  EXPECT_EQ(Times(other.dadNotes), (std::vector<float>{0}));
}

// A chart in which the opponents take turns: "Knuckles" from 200 ms, "Eggman" from 500 ms.
const std::string kTurns =
    Chart("triple-trouble",
          {Section(false, R"([0,0],[100,1],[200,0,0,"Knuckles"],[300,1],[400,0],[500,1,0,"Eggman"],[600,0])"),
           Section(true, "[50,0],[150,1],[250,0],[350,1],[450,0],[480,1],[550,0],[650,1]")});

// One chart read for one opponent, with the notes each side must keep. Note times are in
// milliseconds while timeFinishSong is in seconds, so a turn that ends at 500 ms expects 0.5. Zero
// stands for a turn that runs to the end of the song.
struct WindowCase {
  const char* what;
  std::string chart;
  const char* songName;  // N
  const char* dad;       // D
  std::vector<float> dadTimes;
  std::vector<float> bfTimes;
  float timeFinishSong;
  const char* firstSwap;  // charToSwap of the first opponent note ("" when there is none)
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.what; }

class BattleWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(BattleWindow, KeepsTheOpponentsTurn) {
  const WindowCase& c = GetParam();
  // Uses the default swap list, so a tag in these charts starts a turn only if its name is in
  // kSwapList.
  const SongForBattle song = Read(c.chart, c.songName, c.dad);
  EXPECT_EQ(Times(song.dadNotes), c.dadTimes);
  EXPECT_EQ(Times(song.bfNotes), c.bfTimes);
  EXPECT_FLOAT_EQ(song.timeFinishSong, c.timeFinishSong);
  // The first note is read only if there is one, since several cases leave the opponent with
  // nothing.
  EXPECT_EQ(song.dadNotes.empty() ? "" : song.dadNotes[0].charToSwap, c.firstSwap);
}

// For the green opponent the turn runs from 100 to the orange tag at 300. Of its notes 100 and 200
// the last one goes, which leaves 100. The player's notes between are 150, 250 and 290, and the
// last two go, which leaves 150. The end is 0.3 s.
const std::string kRainbow =
    Chart("Friends To Your End",
          {Section(false, R"([0,0],[100,1,0,"Rainbow3D_Green"],[200,0],[300,1,0,"Rainbow3D_Orange"],[400,0])"),
           Section(true, "[50,0],[150,1],[250,0],[290,1],[350,0]")});

// One tag, at 200, splits the chart. From there to the end the opponent has 200 and 300 and the
// player 250, with nothing trimmed, because no later opponent closes the turn.
const std::string kNoVillains = Chart("No-Villains", {Section(false, R"([0,0],[100,1],[200,0,0,"SonicMadGT"],[300,1])"),
                                                      Section(true, "[50,0],[150,1],[250,0]")});

// The first case traced: "Knuckles" starts at 200 and "Eggman" at 500, so the opponent's 200, 300,
// 400 lose the last and the player's 250, 350, 450, 480 lose the last two. "Tails" has no tag in
// that chart but is known as the first opponent, so its turn runs from 0 to 200: 0 stays, and both
// player notes, 50 and 150, go. An opponent that is neither tagged nor known as the first gets the
// whole chart. Very short turns may leave a side empty, and the end time is still set.
INSTANTIATE_TEST_SUITE_P(
    Windows, BattleWindow,
    testing::Values(
        // Ends at the next opponent's first note e: the opponent keeps e - 1 notes of its turn (400 goes),
        // the player keeps j..l-2 (450 and 480, the last two at or before 500, go).
        WindowCase{"middle turn", kTurns, "triple trouble", "Knuckles", {200, 300}, {250, 350}, 0.5f, "Knuckles"},
        WindowCase{"last turn runs to the end (e = -1)",
                   kTurns,
                   "triple trouble",
                   "Eggman",
                   {500, 600},
                   {550, 650},
                   0,
                   "Eggman"},
        // "Tails" opens the song: its turn starts at 0; one opponent note is left, and no player note
        // (l - j - 1 = 0).
        WindowCase{
            "first opponent from the start, no player note left", kTurns, "triple trouble", "Tails", {0}, {}, 0.2f, ""},
        WindowCase{"the opponent has no turn in the chart: played whole",
                   kTurns,
                   "triple trouble",
                   "Beast",
                   {0, 100, 200, 300, 400, 500, 600},
                   {50, 150, 250, 350, 450, 480, 550, 650},
                   0,
                   ""},
        WindowCase{"window rules are keyed on the song, not the chart",
                   kTurns,
                   "cocoa",
                   "Knuckles",
                   {0, 100, 200, 300, 400, 500, 600},
                   {50, 150, 250, 350, 450, 480, 550, 650},
                   0,
                   ""},
        WindowCase{"sidekick, chasing and bite use the same rule",
                   kTurns,
                   "bite",
                   "Knuckles",
                   {200, 300},
                   {250, 350},
                   0.5f,
                   "Knuckles"},
        WindowCase{"bite's first opponent is Jumbo_Josh", kTurns, "bite", "Jumbo_Josh", {0}, {}, 0.2f, ""},
        // The 2D variants share the 3D notes; the first note names the 2D character.
        WindowCase{
            "2D variant", kRainbow, "friends to your end", "Rainbow2D_Green", {100}, {150}, 0.3f, "Rainbow2D_Green"},
        WindowCase{
            "3D variant", kRainbow, "rainbow 2d vs 3d", "Rainbow3D_Green", {100}, {150}, 0.3f, "Rainbow3D_Green"},
        // "Blue" opens the song; its turn ends at the first tag, so e - 1 = 0 notes are left.
        WindowCase{
            "a turn that keeps no opponent note", kRainbow, "friends to your end", "Rainbow2D_Blue", {}, {}, 0.1f, ""},
        WindowCase{"a turn that opens with another opponent (e = 0)",
                   Chart("bite", {Section(false, R"([100,0,0,"Opila_Bird"],[200,1])"),
                                  Section(true, "[50,0],[150,1],[250,0]")}),
                   "bite",
                   "Jumbo_Josh",
                   {},
                   {},
                   0.1f,
                   ""},
        WindowCase{"no opponent notes at all",
                   Chart("bite", {Section(true, "[50,0],[150,1]")}),
                   "bite",
                   "Jumbo_Josh",
                   {},
                   {50, 150},
                   0,
                   ""},
        WindowCase{"no player note after the start",
                   Chart("chasing", {Section(false, R"([0,0],[100,0,0,"Tails"])"), Section(true, "[50,0]")}),
                   "chasing",
                   "Tails",
                   {100},
                   {},
                   0,
                   "Tails"},
        // "no villains" / "no b.m": the opponent's turn runs from its first tagged note to the end.
        WindowCase{"no villains", kNoVillains, "no villains", "SonicMadGT", {200, 300}, {250}, 0, "SonicMadGT"},
        WindowCase{"no villains, first opponent",
                   kNoVillains,
                   "no villains",
                   "SonicGT",
                   {0, 100, 200, 300},
                   {50, 150, 250},
                   0,
                   ""},
        WindowCase{"no villains, opponent not in the chart",
                   kNoVillains,
                   "no villains",
                   "Scourge",
                   {0, 100, 200, 300},
                   {50, 150, 250},
                   0,
                   ""},
        WindowCase{"no b.m",
                   Chart("x", {Section(false, R"([0,0],[100,1,0,"DripSonicAngry"],[300,1])"),
                               Section(true, "[50,0],[150,1]")}),
                   "no b.m",
                   "DripSonicAngry",
                   {100, 300},
                   {150},
                   0,
                   "DripSonicAngry"},
        WindowCase{"no b.m, first opponent",
                   Chart("x", {Section(false, R"([0,0],[100,1,0,"DripSonicAngry"])")}),
                   "no b.m",
                   "DripSonic",
                   {0, 100},
                   {},
                   0,
                   ""}));

}  // namespace
