// The playground's pure rules: the three Test1 steps note by note, the progress texts in both
// formats, the note an arrow sings, and the stage's slot layout, draw orders and scale.
#include "game/charts/ContentCases.h"
#include "game/playground/PlaygroundRules.h"
#include "game/playground/StageLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace playground;

// Sings n notes with the unlocks updated as each step opens; answers the note counts at which each
// step opened and the last text of each counter.
struct Sung {
  // Lists rather than single numbers, so a step that opened twice would leave a second entry and
  // fail the comparison with a one-element list.
  std::vector<int> bgmAt, bfAt, battleAt;
  Test1Counters c;
  Test1Unlocks u;
  int notes = 0;
};
// The limit ends the loop should counting never stop. The finished counters and unlocks come back
// in the result, so a test can check both.
Sung SingUntilDone(bool rainbow, Test1Unlocks start = {}, int limit = 1000) {
  Sung r;
  r.u = start;
  for (int i = 1; i <= limit; ++i) {
    // The call advances the counters in r.c but leaves the unlocks alone; opening a step is the
    // caller's job, done below.
    SungNote s = CountSungNote(rainbow, r.u, r.c);
    // Leaving before notes is written keeps it at the last note that counted: when note 451
    // answers None, it stays 450.
    if (s.counted == Test1Step::None) break;
    r.notes = i;
    if (!s.unlocks) continue;
    // Setting the unlock sends the next note to the following step. Without it the same step would
    // keep counting past its threshold. The recorded i is the total since the start, not the count
    // within the step.
    if (s.counted == Test1Step::Bgm) r.bgmAt.push_back(i), r.u.bgm = true;
    if (s.counted == Test1Step::Bf) r.bfAt.push_back(i), r.u.bf = true;
    if (s.counted == Test1Step::Battle) r.battleAt.push_back(i), r.u.play = true;
  }
  return r;
}

// The recorded positions are running totals: 100, then 100 + 150 = 250, then 250 + 200 = 450.
TEST(Test1Steps, ANewSongOpensMusicSwapAndBattleAt100Then150Then200Notes) {
  Sung r = SingUntilDone(false);
  EXPECT_EQ(r.bgmAt, std::vector<int>{100});
  EXPECT_EQ(r.bfAt, std::vector<int>{250});
  EXPECT_EQ(r.battleAt, std::vector<int>{450});
  EXPECT_EQ(r.notes, 450) << "once the battle is open, notes count for nothing";
  // Each counter stops exactly at its own threshold, so the note that opens a step is not counted
  // again for the next one.
  EXPECT_EQ(r.c.progress, 100);
  EXPECT_EQ(r.c.progressBf, 150);
  EXPECT_EQ(r.c.progressBattle, 200);
}

// Rainbow songs skip the swap: 100 notes for the music plus 150 for the battle open it at note
// 250, and the swap counter stays at zero.
TEST(Test1Steps, RainbowSongsGoFromTheMusicToTheBattleIn150Notes) {
  Sung r = SingUntilDone(true);
  EXPECT_EQ(r.bgmAt, std::vector<int>{100});
  EXPECT_TRUE(r.bfAt.empty());
  EXPECT_EQ(r.battleAt, std::vector<int>{250});
  EXPECT_EQ(r.c.progressBf, 0);
  EXPECT_TRUE(content::IsRainbowVariant("friends to your end rainbow"));
  EXPECT_TRUE(content::IsRainbowVariant("friends to your end 2D rainbow"));
  EXPECT_TRUE(content::IsRainbowVariant("rainbow 2d vs 3d rainbow"));
  EXPECT_FALSE(content::IsRainbowVariant("friends to your end red"));
  // The match is case-sensitive, so a capital R is not recognised.
  EXPECT_FALSE(content::IsRainbowVariant("Friends To Your End Rainbow"));
}

// The braces hold the unlocks in the order music, swap, battle. The step that counts is the first
// closed one in that order, whatever is already open behind it.
TEST(Test1Steps, AStepOpenedByAnAdvertisementMovesCountingOn) {
  // The swap bought before the music: notes still go to the music first.
  Test1Counters c;
  EXPECT_EQ(CountSungNote(false, {false, true, false}, c).counted, Test1Step::Bgm);
  // Music and battle open, swap not: the swap counts.
  EXPECT_EQ(CountSungNote(false, {true, false, true}, c).counted, Test1Step::Bf);
  // Everything open: nothing counts.
  EXPECT_EQ(CountSungNote(false, {true, true, true}, c).counted, Test1Step::None);
  // The same unlocks gave the swap above; with rainbow set there is no swap step left to count
  // for.
  EXPECT_EQ(CountSungNote(true, {true, false, true}, c).counted, Test1Step::None);
  // Counters past the threshold (an earlier run) unlock on the next note.
  Test1Counters high{250, 0, 0};
  // The note is added first, 250 + 1 = 251, and then compared with 100. The check must accept
  // values above the threshold, and the text is not capped at 100%.
  SungNote s = CountSungNote(false, {}, high);
  EXPECT_TRUE(s.unlocks);
  EXPECT_EQ(s.text, "251%");
}

// The what text is printed on failure and names the row that broke.
struct TextCase {
  const char* what;
  std::string got, want;
};

// The percentage is the count over the step's threshold: 1 of 150 is 0.67, shown as .7%, and 199
// of 200 is 99.5%. The setup texts drop the fraction before formatting, so 100 of 150 gives 66.0%
// where the step text rounds to 66.7%.
TEST(ProgressTexts, BothFormatsExactly) {
  const TextCase cases[] = {
      {"music while counting", BgmStepText(12), "12%"},
      {"music on a new screen", BgmSetupText(12), "12.0%"},
      {"music zero", BgmSetupText(0), "0.0%"},
      {"swap after one note: #.# drops the leading zero", BfStepText(1), ".7%"},
      {"swap after three notes: #.# drops .0", BfStepText(3), "2%"},
      {"swap 100 notes", BfStepText(100), "66.7%"},
      {"swap full", BfStepText(150), "100%"},
      {"swap on a new screen: cut to whole numbers", BfSetupText(100), "66.0%"},
      {"swap one note on a new screen", BfSetupText(1), "0.0%"},
      {"battle one note", BattleStepText(1, false), ".5%"},
      {"battle 199 notes", BattleStepText(199, false), "99.5%"},
      {"battle on a new screen", BattleSetupText(199, false), "99.0%"},
      {"rainbow battle", BattleStepText(149, true), "99.3%"},
      {"rainbow battle on a new screen", BattleSetupText(149, true), "99.0%"},
      {"#.# of zero is empty", FormatHashDotHash(0), ""},
      {"#.# of a negative", FormatHashDotHash(-0.5), "-.5"},
      {"#.# rounds to one decimal", FormatHashDotHash(12.34), "12.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// Taps of Test2 with the unlocks updated as each step opens (the music opened by the opponent's
// last note, not by taps): the tap counts at which the swap and the battle opened.
struct Tapped {
  std::vector<int> bfAt, battleAt;
  Test1Counters c;
  int counted = 0;
};
// The unlocks are taken by value, so opening steps here does not touch the caller's copy.
Tapped TapUntilDone(bool rainbow, Test1Unlocks u, int limit = 1000) {
  Tapped r;
  for (int i = 1; i <= limit; ++i) {
    SungNote s = CountTest2Tap(rainbow, u, r.c);
    // Unlike the loop for sung notes, this one goes on after an uncounted tap. All 1000 taps are
    // tried, so the counted total also shows that counting never starts late or resumes.
    if (s.counted == Test1Step::None) continue;
    ++r.counted;
    if (!s.unlocks) continue;
    if (s.counted == Test1Step::Bf) r.bfAt.push_back(i), u.bf = true;
    if (s.counted == Test1Step::Battle) r.battleAt.push_back(i), u.play = true;
  }
  return r;
}

// With the music already open, the swap takes taps 1 to 150 and the battle taps 151 to 350; the
// remaining 650 change nothing.
TEST(Test2Steps, TapsCountOnlyOnceTheMusicIsOpenThen150ToTheSwapAnd200ToTheBattle) {
  EXPECT_EQ(TapUntilDone(false, {}).counted, 0) << "before the music, taps count for nothing";
  Tapped r = TapUntilDone(false, {true, false, false});
  EXPECT_EQ(r.bfAt, std::vector<int>{150});
  EXPECT_EQ(r.battleAt, std::vector<int>{350}) << "the tap that opens the swap does not count for the battle too";
  EXPECT_EQ(r.counted, 350);
  Tapped rainbow = TapUntilDone(true, {true, false, false});
  EXPECT_TRUE(rainbow.bfAt.empty());
  EXPECT_EQ(rainbow.battleAt, std::vector<int>{150});
  // The battle bought (a prize) before the swap: taps still go to the swap, then stop.
  Tapped bought = TapUntilDone(false, {true, false, true});
  EXPECT_EQ(bought.bfAt, std::vector<int>{150});
  // The battle is already open, so once tap 150 opens the swap no step is left and the other 850
  // taps are ignored.
  EXPECT_EQ(bought.counted, 150);
}

TEST(Test2Steps, TextsSectionWrapAndNotePop) {
  const TextCase cases[] = {
      {"music reached on a new screen: cut, one decimal", Test2BgmSetupText(1, 3), "33.0%"},
      {"music right after a note: two decimals", Test2BgmStepText(1, 3), "33.33%"},
      {"music of an opponent without notes", Test2BgmStepText(0, 0), "0.00%"},
      {"swap on a new screen: not cut", Test2BfSetupText(100), "66.7%"},
      {"battle on a new screen", Test2BattleSetupText(199, false), "99.5%"},
      {"rainbow battle on a new screen", Test2BattleSetupText(149, true), "99.3%"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_EQ(WrapSection(2, 3), 2);
  EXPECT_EQ(WrapSection(3, 3), 0) << "after the last section, the first";
  // An index past the end restarts at 0 and is not a remainder: 7 modulo 3 would be 1.
  EXPECT_EQ(WrapSection(7, 3), 0) << "a remembered section the chart no longer has";
  // With no sections the answer is still 0, which is then not a valid index into the chart.
  EXPECT_EQ(WrapSection(0, 0), 0);
  const struct {
    int skin;
    float jump, settle;
  } pops[] = {{4, 1.6f, 1.4f}, {21, 1.6f, 1.4f}, {11, 1.8f, 1.6f}, {24, 1.5f, 1.3f}, {0, 0, 1}, {5, 0, 1}};
  // Exact float comparison works here because the values are expected to be the very same
  // constants, not results of arithmetic.
  for (const auto& p : pops) {
    EXPECT_EQ(Test2NotePop(p.skin).jump, p.jump) << p.skin;
    EXPECT_EQ(Test2NotePop(p.skin).settle, p.settle) << p.skin;
  }
}

// Any stored index outside 0 to count - 1 falls back to 0. An empty list gives -1 instead, which a
// caller must check before indexing.
TEST(NoteChoice, StoredChoiceOutsideTheListSingsNoteZero) {
  EXPECT_EQ(ChosenNoteIndex(2, 5), 2);
  EXPECT_EQ(ChosenNoteIndex(4, 5), 4);
  EXPECT_EQ(ChosenNoteIndex(5, 5), 0) << "fewer notes than the stored choice";
  EXPECT_EQ(ChosenNoteIndex(-3, 5), 0) << "a damaged stored value";
  EXPECT_EQ(ChosenNoteIndex(0, 0), -1) << "a direction without notes sings nothing";
  EXPECT_EQ(ChosenNoteIndex(3, 0), -1);
}

TEST(NoteChoice, NotesGoToTheirDirectionInChartOrderAndDirectionFourJoinsLeft) {
  auto note = [](float t, int d) {
    Note n;
    n.time = t;
    n.direct = d;
    return n;
  };
  // The groups are joined in order and sorted by lane: lane 0 gets times 2 and 3, lane 2 gets 1
  // and 4, lane 3 gets 5. The empty last group adds nothing.
  const std::vector<std::vector<Note>> groups = {{note(1, 2), note(2, 4), note(3, 0)}, {note(4, 2), note(5, 3)}, {}};
  auto lists = NotesByDirection(groups);
  ASSERT_EQ(lists[0].size(), 2u);
  EXPECT_EQ(lists[0][0].time, 2) << "the direction-4 note keeps its chart position";
  EXPECT_EQ(lists[0][0].direct, 4) << "the note itself is not rewritten";
  EXPECT_EQ(lists[0][1].time, 3);
  EXPECT_TRUE(lists[1].empty());
  ASSERT_EQ(lists[2].size(), 2u);
  EXPECT_EQ(lists[2][1].time, 4);
  ASSERT_EQ(lists[3].size(), 1u);
  // Directions outside the known range, below or above, land in lane 3, so the result can always
  // index the four lists.
  EXPECT_EQ(NoteLane(-1), 3);
  EXPECT_EQ(NoteLane(7), 3);
}

// As keys these texts must match character for character, including the capitalised True and
// False.
TEST(NoteChoice, StoreSubKeys) {
  EXPECT_EQ(NoteTestParam(true, 2, "bite Jumbo Josh"), "True_2_bite Jumbo Josh");
  EXPECT_EQ(UnlockNoteTestParam(false, 0, "demise", 11), "False_0_demise_11");
  // For skins 11, 21 and 24 the display scale equals the settle value of the note pop above; a
  // skin without its own entry gets 1.
  EXPECT_EQ(NoteSkinDisplayScale(11), 1.6f);
  EXPECT_EQ(NoteSkinDisplayScale(21), 1.4f);
  EXPECT_EQ(NoteSkinDisplayScale(24), 1.3f);
  EXPECT_EQ(NoteSkinDisplayScale(3), 1.0f);
}

// A place is the holder followed by the child within it, so slots 0 and 1 share holder 0, 2 and 3
// share holder 1, and 4 is alone in holder 2.
TEST(StageLayout, SlotsDrawOrdersAndScale) {
  struct Row {
    int slot;
    SlotPlace place;
    int dadMain;
    // The draw order of an extra part whose own order is 2. Slots 0 and 1 add it to the main
    // order, 5 + 2 = 7 and 6 + 2 = 8; the other slots give no value.
    std::optional<int> dadExtraOfOwn2;
    int bf;
  };
  const Row rows[] = {
      {0, {0, 0}, 5, 7, 4},
      {1, {0, 1}, 6, 8, 5},
      {2, {1, 0}, 2, std::nullopt, 1},
      {3, {1, 1}, 3, std::nullopt, 2},
      {4, {2, 0}, 4, std::nullopt, 3},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(SlotOf(r.slot), r.place) << r.slot;
    EXPECT_EQ(DadMainSortingOrder(r.slot), r.dadMain) << r.slot;
    EXPECT_EQ(DadExtraSortingOrder(r.slot, 2), r.dadExtraOfOwn2) << r.slot;
    EXPECT_EQ(BfSortingOrder(r.slot), r.bf) << r.slot;
  }
  // The scale depends on the number of copies, not on the slot, and does not shrink further after
  // the second copy.
  EXPECT_EQ(CopyScaleFactor(1), 1.f);
  for (int n : {2, 3, 4, 5}) EXPECT_EQ(CopyScaleFactor(n), 0.7f) << n;
}

}  // namespace
