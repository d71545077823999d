// Test2 on the real scene, frame by frame, with "rushing" (opponent sections of 3 and 2 notes,
// player sections of 2 and 2): tapping through the sections and the wrap, a wrong tap, auto-play up
// to the music, what is counted, the section kept per character, a popup ending auto-play, the way
// back from the gacha, and the covers with their videos and hints.
#include "unit/game/playground/FakeAds.h"
#include "unit/game/playground/PlaygroundHarness.h"

#include "engine/input/Haptics.h"
#include "engine/input/Input.h"
#include "game/playground/PlaygroundNames.h"
#include "game/playground/Test2Controller.h"
#include "game/popups/SpinPopupController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace playgroundnames;
using Pelm::BoolPrefs;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;
namespace pt = playground_test;

// Song index given to the harness. The sections, note times and pref keys used below all belong to
// this song, so a different index would break them together.
constexpr int kRushing = 1;

void Unlock(BoolPrefs key) { PelmPlayerPrefs::SetBool(key, "rushing", true); }

// The host keeps its tab behind a more general pointer, so the cast relies on that field holding a
// Test2Controller. The harness must have been built first.
Test2Controller& T2() { return *static_cast<Test2Controller*>(PlaygroundHarness::Host().test2); }

// Reads "current/total" with the current section counted from one, while GameConfig stores the
// same place counted from zero.
std::string Section() { return PlaygroundHarness::Text(kTest2Section).text; }

// How many note buttons the row shows.
int RowSize() {
  // The buttons are named from 1 to 15, whereas the positions passed to Tap start at 0.
  int n = 0;
  for (int i = 1; i <= 15; ++i) n += PlaygroundHarness::Shown((kTest2NotePrefix + std::to_string(i)).c_str()) ? 1 : 0;
  return n;
}

// Opens the playground and switches to Test2 (its first section is laid out 0.1 s later).
void OpenTest2(PlaygroundHarness& h, bool testAds = true) {
  h.Open(1.5, testAds);
  h.Host().test2Toggle->SetIsOn(true);
  // Twice the layout delay, so the section text and the row are in place before a test reads them.
  h.Run(0.2);
}

// Taps note buttons (0-based positions), a frame apart.
void Tap(PlaygroundHarness& h, std::initializer_list<int> positions) {
  for (int i : positions) {
    // The argument is a place in the row, not a direction. After the frame that follows, the last
    // note tapped has been playing for one frame, which the time checks have to allow for.
    T2().NewOnNoteClick(i);
    h.Frame();
  }
}

TEST(Test2, FinishedSectionsMoveOnAfterHalfASecondAndTheLastWrapsToTheFirst) {
  PlaygroundHarness h({}, kRushing);
  Unlock(BoolPrefs::UNLOCK_BGM_TEST2);  // the last opponent note would open the music instead
  OpenTest2(h);
  ASSERT_TRUE(h.Shown(kTest2Panel));
  EXPECT_FALSE(h.Shown(kTest1Panel));
  EXPECT_EQ(Section(), "1/2");
  EXPECT_EQ(RowSize(), 3);

  Tap(h, {0, 1, 2});
  EXPECT_NEAR(h.Host().voice->Time(), pt::kRushingDadNotesSec[2], 0.03) << "the last tap sang the held down note";
  EXPECT_EQ(h.Pose(), "1");
  T2().NewOnNoteClick(0);
  // The index equals the number of notes once a section is done, so 3 of 3 means finished. The
  // extra tap must neither raise it nor restart the section.
  EXPECT_EQ(T2().currentNoteIdx, 3) << "a finished section takes no more taps";
  // With the frame run by Tap this is about 0.417 s after the last note: the note has ended, but
  // the wait has not. The next 0.1 s reaches 0.517 s and the section changes.
  h.Run(0.4);
  EXPECT_EQ(Section(), "1/2") << "the next section waits at least 0.5 s (the note is 0.4 s)";
  h.Run(0.1);
  EXPECT_EQ(Section(), "2/2");
  EXPECT_EQ(RowSize(), 2);

  Tap(h, {0, 1});
  // The same wait seen from both sides: about 0.467 s after the tap the section still stands, and
  // at 0.567 s it has wrapped.
  h.Run(0.45);
  EXPECT_EQ(Section(), "2/2");
  h.Run(0.1);
  EXPECT_EQ(Section(), "1/2") << "after the last section, the first";
  EXPECT_EQ(RowSize(), 3);
  EXPECT_EQ(T2().currentNoteIdx, 0);
}

TEST(Test2, AWrongTapSingsItsNoteVibratesAndRestartsTheSectionWhenTheNoteEnds) {
  PlaygroundHarness h({}, kRushing);
  OpenTest2(h);
  // The haptics object is shared by the whole program, so the test compares with the count at its
  // start and does not expect zero.
  const int taps = engine::input::Haptics::Instance().TapCount();
  Tap(h, {0});
  EXPECT_EQ(T2().currentNoteIdx, 1);
  EXPECT_EQ(engine::input::Haptics::Instance().TapCount(), taps) << "a right tap does not vibrate";

  // Position 2 is tapped while position 1 is due. The note sounds all the same, and the restart is
  // put off until it ends.
  Tap(h, {2});  // the held down note (0.4 s), out of turn
  EXPECT_NEAR(h.Host().voice->Time(), pt::kRushingDadNotesSec[2] + 1.0 / 60, 0.02);
  EXPECT_EQ(h.Pose(), "1");
  EXPECT_EQ(engine::input::Haptics::Instance().TapCount(), taps + 1);
  EXPECT_EQ(T2().currentNoteIdx, 1) << "the section goes on until the wrong note has ended";
  // About 0.367 s into the 0.4 s note, so nothing has been reset yet. The next 0.1 s passes its
  // end.
  h.Run(0.35);
  EXPECT_EQ(T2().currentNoteIdx, 1);
  h.Run(0.1);
  EXPECT_EQ(T2().currentNoteIdx, 0) << "restarted";
  EXPECT_EQ(Section(), "1/2");
  // The furthest note reached is kept apart from the place in the section, so the restart does not
  // lower it. One of the opponent's 5 notes gives 20.00%.
  EXPECT_EQ(h.Int(IntPrefs::LASTEST_DAD_NOTE), 1) << "only the note tapped in turn counts as reached";
  EXPECT_EQ(h.Text(kTest2TxtBgmProgress).text, "20.00%");
}

TEST(Test2, AutoPlayThroughTheOpponentsPartOpensTheMusicAtItsLastNote) {
  PlaygroundHarness h({}, kRushing);
  OpenTest2(h);
  EXPECT_EQ(h.Text(kTest2TxtBgmProgress).text, "0.0%");
  EXPECT_EQ(h.Host().inst->Volume(), 0.f);
  // Playing starts at the section's first note, at 1.0 s in the song, so 0.55 s later it stands at
  // about 1.55 s.
  T2().OnAutoPlayClick();
  EXPECT_TRUE(h.Shown(kTest2Pause));
  EXPECT_FALSE(h.Shown(kTest2AutoPlay));
  h.Run(0.55);  // past the right note at 1.5 s
  EXPECT_EQ(h.Pose(), "3");
  EXPECT_EQ(T2().currentNoteIdx, 2);
  // In all 1.65 s have been played. The first section takes 1.4 s (1.0 to 2.4), then the song
  // jumps to 4.5 s, and the remaining 0.25 s gives the position checked below. The gap between the
  // sections is not played.
  h.Run(1.1);  // the first section ends at 2.4 s and the second starts at 4.5 s
  EXPECT_EQ(Section(), "2/2");
  EXPECT_TRUE(T2().autoPlay);
  EXPECT_NEAR(h.Host().voice->Time(), pt::kRushingDadNotesSec[3] + 0.25, 0.05);
  EXPECT_FALSE(h.Bool(BoolPrefs::UNLOCK_BGM_TEST2));

  // Moves from about 4.75 to 5.15 s. Reaching the fifth note stores the unlock, stops auto-play
  // and goes back to the first section, while the sound runs on to the note's end.
  h.Run(0.4);  // the opponent's last note, at 5.0 s
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_BGM_TEST2));
  EXPECT_EQ(h.Int(IntPrefs::LASTEST_DAD_NOTE), 5);
  EXPECT_TRUE(h.RewardPopupShowing());
  EXPECT_FALSE(T2().autoPlay);
  EXPECT_TRUE(h.Shown(kTest2AutoPlay));
  EXPECT_EQ(Section(), "1/2");
  EXPECT_TRUE(h.Host().voice->IsPlaying()) << "the last note is sung to its end";
  h.Run(0.5);
  EXPECT_FALSE(h.Host().voice->IsPlaying());
  EXPECT_EQ(Section(), "1/2") << "and auto-play does not go on";
  EXPECT_EQ(h.Text(kTest2TxtBgmStatus).text, "BGM ON");
  EXPECT_TRUE(h.Shown(kTest2TxtBfProgress));
  EXPECT_EQ(h.Host().inst->Volume(), 1.f);
  EXPECT_EQ(T2().progressBf, 0) << "auto-play counts nothing";
}

TEST(Test2, TapsCountRightOrWrongOnceTheMusicIsOpenAndAutoPlayCountsNothing) {
  PlaygroundHarness h({}, kRushing);
  OpenTest2(h);
  Tap(h, {0});
  EXPECT_EQ(T2().progressBf, 0) << "nothing counts before the music";
  T2().OnUnlockBgmClick();  // a (test-mode) video
  h.Run(0.1);
  ASSERT_TRUE(h.Bool(BoolPrefs::UNLOCK_BGM_TEST2));
  // The tap made before the video is dropped, so the next taps start again from the first note.
  EXPECT_EQ(Section(), "1/2") << "the cover paused and laid the section out again";

  // The first tap is right and the second is out of turn, and both count. The text fits a total of
  // about 150: 2 / 150 = 1.33%.
  Tap(h, {0, 2});
  EXPECT_EQ(T2().progressBf, 2);
  EXPECT_EQ(h.Text(kTest2TxtBfProgress).text, "1.3%");
  // Long enough for the wrong note to end and the section to restart before auto-play begins.
  h.Run(0.6);
  T2().OnAutoPlayClick();
  h.Run(3);
  T2().OnPauseClick();
  EXPECT_EQ(T2().progressBf, 2);

  // Until the tab closes the count lives only in the controller, so the pref still gives the -1
  // for nothing stored.
  EXPECT_EQ(h.Int(IntPrefs::TEST2_BF_PROGRESS), -1) << "stored when the tab closes";
  h.Find(kTest1Toggle)->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
  h.Frame();
  EXPECT_EQ(h.Int(IntPrefs::TEST2_BF_PROGRESS), 2);
  EXPECT_EQ(h.Int(IntPrefs::TEST2_BATTLE_PROGRESS), 0);
  EXPECT_FALSE(GameConfig::OnTest2);
  EXPECT_TRUE(h.Shown(kTest1Panel));

  h.Host().test2Toggle->SetIsOn(true);
  h.Run(0.2);
  EXPECT_EQ(h.Text(kTest2TxtBfProgress).text, "1.3%") << "read back when the tab returns";
}

TEST(Test2, EachCharacterKeepsItsOwnSection) {
  PlaygroundHarness h({}, kRushing);
  Unlock(BoolPrefs::UNLOCK_BGM_TEST2);
  Unlock(BoolPrefs::UNLOCK_BF_TEST2);
  OpenTest2(h);
  Tap(h, {0, 1, 2});
  h.Run(0.6);
  ASSERT_EQ(Section(), "2/2");

  // The bf has not been played yet, so he starts at his first section while the dad is left
  // standing at his second.
  T2().OnSwapCharClick();
  h.Frame();
  ASSERT_TRUE(GameConfig::TurnOnBf);
  EXPECT_EQ(h.Text(kTest2TxtTestChar).text, "TEST DAD");
  EXPECT_EQ(Section(), "1/2");
  EXPECT_EQ(RowSize(), 2);
  // Tapped on its own so the position can be read while this note is the latest one. The second
  // tap then finishes the section.
  Tap(h, {0});
  EXPECT_NEAR(h.Host().voice->Time(), pt::kRushingBfNotesSec[0] + 1.0 / 60, 0.02) << "the bf's notes";
  Tap(h, {1});
  h.Run(0.6);
  EXPECT_EQ(Section(), "2/2");

  T2().OnSwapCharClick();
  h.Frame();
  EXPECT_FALSE(GameConfig::TurnOnBf);
  EXPECT_EQ(Section(), "2/2") << "the dad where it was";
  EXPECT_EQ(RowSize(), 2);

  // Leaving the tab and coming back keeps it too.
  h.Find(kTest1Toggle)->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
  h.Frame();
  h.Host().test2Toggle->SetIsOn(true);
  h.Run(0.2);
  EXPECT_EQ(Section(), "2/2");
  // Both indexes are kept per song in GameConfig, outside the controller, so they last while the
  // tab is closed. Index 1 is the section shown as "2/2".
  EXPECT_EQ(GameConfig::listPlayingDadSectionIdx["rushing"], 1);
  EXPECT_EQ(GameConfig::listPlayingBfSectionIdx["rushing"], 1);
}

TEST(Test2, ARewardPopupOnScreenAtASectionChangeEndsAutoPlay) {
  PlaygroundHarness h({}, kRushing);
  Unlock(BoolPrefs::UNLOCK_BGM_TEST2);
  OpenTest2(h);
  T2().OnAutoPlayClick();
  h.Run(0.3);
  PopupManager::Ensure().ShowUnlockBfPopup(nullptr);
  // Auto-play has now run for 1.6 s and the first section takes 1.4 s. The popup does not cut the
  // section short: it is taken into account at the change, so the second section is laid out but
  // not played.
  h.Run(1.3);  // the first section ends at 2.4 s
  EXPECT_EQ(Section(), "2/2");
  EXPECT_FALSE(T2().autoPlay);
  EXPECT_FALSE(h.Host().voice->IsPlaying());
  EXPECT_TRUE(h.Shown(kTest2AutoPlay)) << "auto-play is off: its button is back";
  EXPECT_FALSE(h.Shown(kTest2Pause));
  // Makes sure that no start was merely delayed: half a second later the voice is still silent.
  h.Run(0.5);
  EXPECT_FALSE(h.Host().voice->IsPlaying());
}

TEST(Test2, BackFromTheGachaOnTest2WithTheBfShownOnlyWhileItsSwapIsOpen) {
  for (bool swapOpen : {true, false}) {
    SCOPED_TRACE(swapOpen ? "swap open" : "swap locked");
    PlaygroundHarness h({}, kRushing);
    if (swapOpen) Unlock(BoolPrefs::UNLOCK_BF_TEST2);
    GameConfig::LastScene = "GachaScene";
    // The flag and the last scene together bring Test2 up. No toggle is touched in this test,
    // unlike in OpenTest2.
    GameConfig::OnTest2 = true;
    GameConfig::TurnOnBf = true;
    h.Open();
    h.Run(0.2);
    EXPECT_TRUE(h.Host().test2Toggle->IsOn());
    EXPECT_TRUE(h.Shown(kTest2Panel));
    EXPECT_EQ(GameConfig::TurnOnBf, swapOpen);
    EXPECT_EQ(h.Stage().listAnim == &h.Stage().listBFAnim, swapOpen);
    EXPECT_EQ(h.Text(kTest2TxtTestChar).text, swapOpen ? "TEST DAD" : "TEST BF");
    // The position of the first note shows which character's notes are really in use, not only
    // which one is drawn.
    Tap(h, {0});
    EXPECT_NEAR(h.Host().voice->Time(), (swapOpen ? pt::kRushingBfNotesSec : pt::kRushingDadNotesSec)[0] + 1.0 / 60,
                0.02);
  }
}

// One frame with `key` pressed; released for the next.
// Pressed in one frame, released at the next.
void Press(PlaygroundHarness& h, const char* key) {
  // The event is sent as a key press without its type being set, so this relies on the default
  // type being the press.
  engine::input::InputEvent e;
  e.key = key;
  e.time = engine::Time().realTime;
  h.frames.Inject(e);
  h.Frame();
  // Only queued here: no frame follows, so the release is handled in the next frame run, together
  // with the next key when Press is called again. The time is read anew because the frame has
  // moved the clock.
  e.type = engine::input::EventType::KeyUp;
  e.time = engine::Time().realTime;
  h.frames.Inject(e);
}

TEST(Test2, KeysTapTheNextNoteOnlyInItsDirectionAndSpaceStartsAndPausesAutoPlay) {
  PlaygroundHarness h({}, kRushing);
  OpenTest2(h);  // left, right, down
  // A key in the wrong direction is ignored. It neither sings nor restarts the section, unlike a
  // wrong tap on a button.
  Press(h, "S");
  EXPECT_EQ(T2().currentNoteIdx, 0) << "down is not the next note's direction";
  EXPECT_FALSE(h.Host().voice->IsPlaying());
  Press(h, "Left");
  EXPECT_EQ(T2().currentNoteIdx, 1);
  EXPECT_TRUE(h.Host().voice->IsPlaying());
  Press(h, "D");
  EXPECT_EQ(T2().currentNoteIdx, 2);
  // The same key does two things, depending on whether auto-play is running: it starts it here,
  // and pauses it with the voice at the next press.
  Press(h, "Space");
  EXPECT_TRUE(T2().autoPlay);
  EXPECT_TRUE(h.Shown(kTest2Pause));
  Press(h, "Space");
  EXPECT_FALSE(T2().autoPlay);
  EXPECT_FALSE(h.Host().voice->IsPlaying());
  EXPECT_TRUE(h.Shown(kTest2AutoPlay));
}

using Test2Ads = playground_test::AdsAndAnalytics;

TEST_F(Test2Ads, CoversAskForTheirOwnVideoOnceTheStepBeforeIsOpenElseShowTheirHint) {
  PlaygroundHarness h({}, kRushing);
  OpenTest2(h, false);
  T2().OnUnlockBfClick();
  T2().OnUnlockPlayClick();
  // With the steps before them closed, neither click may reach the advertisements. Each shows its
  // own hint instead.
  EXPECT_EQ(fake->shown, 0);
  EXPECT_TRUE(h.Find(kTest2BfLocker)->ActiveSelf());
  EXPECT_TRUE(h.Find(kTest2PlayLocker)->ActiveSelf());
  h.Run(1.5);
  EXPECT_FALSE(h.Find(kTest2BfLocker)->ActiveSelf()) << "the hint goes after 1.4 s";

  T2().OnUnlockBgmClick();
  EXPECT_TRUE(Sent("show_reward_unlock_bgm_test2rushing"));
  fake->Finish(false);
  EXPECT_FALSE(h.Bool(BoolPrefs::UNLOCK_BGM_TEST2)) << "closed early: nothing";
  T2().OnUnlockBgmClick();
  fake->Finish(true);
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_BGM_TEST2));
  EXPECT_FALSE(h.Bool(BoolPrefs::UNLOCK_BGM_TEST1)) << "Test2 keeps its own keys";

  T2().OnUnlockBfClick();
  EXPECT_TRUE(Sent("show_reward_unlock_bf_test2rushing"));
  fake->Finish(true);
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_BF_TEST2));
  EXPECT_TRUE(Sent("show_inter_click_swap_char_test2"));
  EXPECT_TRUE(GameConfig::TurnOnBf);
  // In Test1 unlocking the swap sets this to false. Here the bf is shown and the side still stays
  // with the dad.
  EXPECT_TRUE(GameConfig::BattleAsDad) << "Test2's swap leaves the battle side as Test1 set it up";

  T2().OnUnlockPlayClick();
  EXPECT_TRUE(Sent("show_reward_unlock_play_test2rushing"));
  fake->Finish(true);
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_PLAY_TEST2));
  EXPECT_TRUE(PopupManager::Instance->spinPopup->IsShowing());
  EXPECT_EQ(fake->shown, 4);

  T2().OnResetClick();
  EXPECT_TRUE(Sent("show_inter_click_reset_section_test2"));
}

TEST_F(Test2Ads, TheHostsTabUnlocksOpenTheRealTabsForAWatchedVideo) {
  PlaygroundHarness h({}, kRushing);
  h.Open(1.5, false);
  EXPECT_FALSE(h.Shown(kBtnUnlockTest2)) << "every tab is open to the player";
  // The cover is hidden, so its handler is called directly. The video stores the unlock and also
  // switches to the tab.
  h.Host().OnUnlockTest3Click();
  EXPECT_TRUE(Sent("show_reward_unlock_test3rushing"));
  fake->Finish(true);
  h.Frame();
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_TEST3));
  EXPECT_TRUE(h.Shown(kTest3Panel));
  EXPECT_TRUE(Sent("show_inter_click_select_note_test1")) << "Test3's own interstitial";
  h.Host().OnUnlockTest2Click();
  EXPECT_TRUE(Sent("show_reward_unlock_test2rushing"));
  fake->Finish(true);
  // Longer than the single frame used for Test3, because Test2 lays its section out a moment after
  // opening.
  h.Run(0.2);
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_TEST2));
  EXPECT_TRUE(h.Shown(kTest2Panel));
  EXPECT_FALSE(h.Shown(kTest3Panel));
  EXPECT_TRUE(GameConfig::OnTest2);
  EXPECT_EQ(Section(), "1/2");
}

}  // namespace
