// Test1 on the real scene, frame by frame: singing a note, the three unlock steps with their texts,
// covers and popups, the hints, the note choice, and what the tab stores when it closes.
#include "unit/game/playground/PlaygroundHarness.h"
#include "unit/game/playground/FakeAds.h"

#include "engine/scene/SceneManager.h"
#include "game/playground/NoteTestController.h"
#include "game/playground/PlaygroundNames.h"
#include "game/playground/Test1UnlockNotePanel.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdService.h"
#include "engine/services/RecordingAnalytics.h"
#include "game/popups/SpinPopupController.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace playgroundnames;
using Pelm::BoolPrefs;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;
namespace pt = playground_test;

// One frame at 60 Hz. Passed to Sing, it lets a test read the track position right after the tap,
// where it should be the note's start plus this much.
constexpr double kFrame = 1.0 / 60;

// The key carries the song name, so this opens a step for "demise" only. The tests call it after
// building the harness and before Open, so that the tab is set up with the step already open.
void Unlock(BoolPrefs key) { PelmPlayerPrefs::SetBool(key, "demise", true); }

// Gives null both for an item that is not there and for one that is hidden, which lets a test
// count the list by asking for the item after the last. The node is looked up again on each call,
// so no pointer is kept across a change of direction.
NoteTestController* Item(int i) {
  engine::Node* n = PlaygroundHarness::Find(("NoteItem" + std::to_string(i)).c_str());
  return n && n->ActiveInHierarchy() ? n->GetComponent<NoteTestController>() : nullptr;
}

TEST(Test1, ASungNoteSeeksBothTracksPlaysItsLengthThenIdle) {
  PlaygroundHarness h;
  h.Open();
  auto* voice = h.Host().voice;
  auto* inst = h.Host().inst;
  ASSERT_FALSE(voice->IsPlaying());

  h.Sing(0, kFrame);
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_TRUE(inst->IsPlaying());
  // TimeSamples is divided by 44100 to get seconds. The tolerance of 0.02 s is a little more than
  // one frame (0.0167 s), enough for rounding but too small to confuse two notes.
  EXPECT_NEAR(voice->TimeSamples() / 44100.0, pt::kFirstDadNoteSec + kFrame, 0.02);
  EXPECT_EQ(voice->TimeSamples(), inst->TimeSamples()) << "both tracks jump to the note together";
  // The pause point is a position in the song, the note's start plus its length, and not a time
  // counted from the tap.
  EXPECT_FLOAT_EQ(h.Test1().timePauseMusic, pt::kFirstDadNoteSec + pt::kTapLengthSec);
  EXPECT_EQ(h.Pose(), "0");
  EXPECT_EQ(h.Int(IntPrefs::TEST1_PROGRESS), -1) << "counted in the controller, stored when the tab closes";
  EXPECT_EQ(h.Text(kTxtBgmProgress).text, "1%");

  // With the frame already run, this is about 0.467 s after the tap. The next step reaches 0.567
  // s, past the end, and the last one 0.767 s, past the moment for which the pose is held.
  h.Run(0.45);
  EXPECT_TRUE(voice->IsPlaying()) << "still inside the note";
  h.Run(0.1);
  EXPECT_FALSE(voice->IsPlaying()) << "paused at the note's end";
  EXPECT_FALSE(inst->IsPlaying());
  EXPECT_EQ(h.Pose(), "0") << "the pose holds a moment";
  h.Run(0.2);
  EXPECT_EQ(h.Pose(), "idle");
}

TEST(Test1, ASecondTapExtendsThePauseAndIdleFollowsTheLastNote) {
  PlaygroundHarness h;
  h.Open();
  // Timeline from the first tap: the second comes at 0.3 s and moves the end from 0.6 to 0.9 s.
  // The first check is at 0.75 s, when the first note alone would have gone idle. The pause is
  // seen at 0.95 s with the pose still held, and idle at 1.1 s, after 0.9 + 0.15 = 1.05 s.
  h.Sing(1, 0.3);  // the held down note: 0.6 s
  h.Sing(1, 0.45);
  EXPECT_EQ(h.Pose(), "1") << "the first note's end (0.6 s + 0.15 s) passed without idle";
  EXPECT_TRUE(h.Host().voice->IsPlaying());
  h.Run(0.2);
  EXPECT_FALSE(h.Host().voice->IsPlaying());
  EXPECT_EQ(h.Pose(), "1");
  h.Run(0.15);
  EXPECT_EQ(h.Pose(), "idle");
}

TEST(Test1, ADirectionWithoutNotesSingsAndCountsNothing) {
  PlaygroundHarness h;
  h.Open();
  h.Sing(3, 0.05);  // the opponent has no right notes
  EXPECT_FALSE(h.Host().voice->IsPlaying());
  // "0.0%" is the text of an untouched counter. One counted note would have made it "1%", as in
  // the first test.
  EXPECT_EQ(h.Text(kTxtBgmProgress).text, "0.0%");
  // Read 0.05 s after the tap, while the arrow is still enlarged. The pop belongs to the tap
  // itself and does not depend on a note being found.
  EXPECT_GT(h.Find(kBtnNote[3])->localScale.x, 1.05f) << "the arrow still pops";
  h.Run(0.3);
  EXPECT_NEAR(h.Find(kBtnNote[3])->localScale.x, 1.f, 1e-4) << "and settles at the skin's scale";
}

TEST(Test1, TheHundredthNoteUnlocksTheMusicWithItsPopup) {
  PlaygroundHarness h;
  h.Open();
  EXPECT_EQ(h.Host().inst->Volume(), 0.f) << "the instrumental is muted while locked";
  // i % 3 goes round directions 0, 1 and 2 and leaves out 3, for which the opponent has no notes.
  // A tap there would count nothing and the total would stop short of 99.
  for (int i = 0; i < 99; ++i) h.Sing(i % 3);
  EXPECT_EQ(h.Text(kTxtBgmProgress).text, "99%");
  EXPECT_FALSE(h.Bool(BoolPrefs::UNLOCK_BGM_TEST1));
  EXPECT_FALSE(h.RewardPopupShowing());

  // The hundredth note does everything at once: it stores the unlock, turns the music on, shows
  // the popup and swaps the progress text for the status. No further frames are run before the
  // checks.
  h.Sing(0, kFrame);
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_BGM_TEST1));
  EXPECT_TRUE(GameConfig::TurnOnBgMusic);
  EXPECT_EQ(h.Host().inst->Volume(), 1.f);
  ASSERT_TRUE(h.RewardPopupShowing());
  EXPECT_EQ(h.Text("RewardTitle").text, "NEW ITEM UNLOCKED");
  EXPECT_EQ(h.Text("TxtTokenReward").text, "+ 3");
  EXPECT_FALSE(h.Shown(kBtnUnlockBgm));
  EXPECT_FALSE(h.Shown(kTxtBgmProgress));
  EXPECT_EQ(h.Text(kTxtBgmStatus).text, "BGM ON");
  EXPECT_TRUE(h.Shown(kTxtBgmStatus));
  EXPECT_FALSE(h.Shown(kBgmOffImg));
  EXPECT_TRUE(h.Shown(kTxtBfProgress));
  EXPECT_EQ(h.Text(kTxtBfProgress).text, "0.0%");
  EXPECT_EQ(h.Find(kImgLockBf)->GetComponent<engine::ui::Image>()->sprite, h.Test1().videoIcon)
      << "the swap can now be bought with a video";

  // The coins are checked only after OK and a short run. The total of 8 is the 5 coins held at the
  // start plus the 3 promised by the popup.
  h.Find("RewardBtnOk")->GetComponent<engine::ui::Button>()->Click();
  h.Run(0.1);
  EXPECT_EQ(GameConfig::Coin, 8) << "+3 coins for the new item";

  // The music's counter is finished, so this note goes to the next step's. One note reads ".7%"
  // here and not "1%", so this step needs more than a hundred notes.
  h.Sing(0);
  EXPECT_EQ(h.Text(kTxtBfProgress).text, ".7%") << "the next note counts towards the swap";
  // The unlock left the music on, so the first click on the button turns it off. Only the volume
  // changes hands here: the lock itself stays open.
  h.Find(kBtnBgm)->GetComponent<engine::ui::Button>()->Click();
  EXPECT_EQ(h.Host().inst->Volume(), 0.f);
  EXPECT_EQ(h.Text(kTxtBgmStatus).text, "BGM OFF");
  EXPECT_TRUE(h.Shown(kBgmOffImg));
}

TEST(Test1, CoversAskForAnAdOnlyOnceTheStepBeforeIsOpen) {
  PlaygroundHarness h;
  h.Open();
  h.Test1().OnUnlockPlayClick();  // the swap is locked: a hint, no advertisement
  engine::Node* hint = h.Find(kPlayLocker);
  ASSERT_TRUE(hint->ActiveSelf());
  // Read before any frame has run, so the hint is active but still at scale zero. It has grown to
  // full size by 0.3 s, is still there at 1.3 s and is gone at 1.5 s.
  EXPECT_EQ(hint->localScale.x, 0.f);
  h.Run(0.3);
  EXPECT_NEAR(hint->localScale.x, 1.f, 1e-4);
  h.Run(1.0);
  EXPECT_TRUE(hint->ActiveSelf()) << "held for a second";
  h.Run(0.2);
  EXPECT_FALSE(hint->ActiveSelf()) << "gone after 1.4 s in all";
  EXPECT_FALSE(h.Bool(BoolPrefs::UNLOCK_PLAY_TEST1));
  h.Test1().OnUnlockBfClick();
  EXPECT_TRUE(h.Find(kBfLocker)->ActiveSelf());
  EXPECT_FALSE(h.Bool(BoolPrefs::UNLOCK_BF_TEST1));

  // Each cover then opens its step through a (test-mode) advertisement, in order.
  h.Test1().OnUnlockBgmClick();
  // No frame is run between the click and this check: in test mode the advertisement reports back
  // within the call.
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_BGM_TEST1));
  h.Test1().OnUnlockBfClick();
  h.Run(0.1);
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_BF_TEST1));
  EXPECT_TRUE(GameConfig::TurnOnBf) << "the swap unlock shows the bf";
  // listAnim points at one of the stage's two lists, so comparing addresses tells which character
  // is being tested.
  EXPECT_EQ(h.Stage().listAnim, &h.Stage().listBFAnim);
  EXPECT_FALSE(GameConfig::BattleAsDad);
  // The label names the character the button would switch to, not the one on stage: with the bf
  // shown it offers the dad.
  EXPECT_EQ(h.Text(kTxtTestChar).text, "TEST DAD");
  EXPECT_EQ(h.Text("RewardTitle").text, "NEW ITEM UNLOCKED");
  EXPECT_TRUE(h.Shown(kTxtBattleProgress));
  EXPECT_EQ(h.Text(kTxtBattleProgress).text, "0.0%");

  h.Test1().OnUnlockPlayClick();
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_PLAY_TEST1));
  EXPECT_FALSE(h.Shown(kBtnUnlockPlay));
  ASSERT_TRUE(PopupManager::Instance->spinPopup->IsShowing());
  EXPECT_TRUE(h.Shown(kTxtBattleProgress)) << "the status waits for the wheel";
  // Ends the spin by hand with a prize of 6, so the test does not depend on where the wheel would
  // stop.
  PopupManager::Instance->spinPopup->OnSpinComplete(6);
  EXPECT_EQ(h.Text("RewardTitle").text, "UNLOCK BATTLE REWARD");
  // Taken after the spin and before OK, so the difference of 6 shows that the prize is paid when
  // the popup is confirmed.
  const int before = GameConfig::Coin;
  h.Find("RewardBtnOk")->GetComponent<engine::ui::Button>()->Click();
  h.Run(0.1);
  EXPECT_EQ(GameConfig::Coin, before + 6);
  EXPECT_FALSE(h.Shown(kTxtBattleProgress));
  EXPECT_TRUE(h.Shown(kTxtBattleStatus));
}

TEST(Test1, TheSwapSingsTheOtherCharactersNotes) {
  PlaygroundHarness h;
  Unlock(BoolPrefs::UNLOCK_BGM_TEST1);
  Unlock(BoolPrefs::UNLOCK_BF_TEST1);
  h.Open();
  h.Find(kBtnSwapChar)->GetComponent<engine::ui::Button>()->Click();
  EXPECT_TRUE(GameConfig::TurnOnBf);
  EXPECT_EQ(h.Stage().VisibleCount(), 1);
  // The first argument of Slot picks the character, false for the dad and true for the bf, and the
  // second the copy.
  EXPECT_FALSE(h.Stage().Slot(false, 0)->ActiveSelf()) << "the dad's copies are hidden";
  // Direction 3 tells the two characters apart. If the swap had left the dad's notes in use, this
  // tap would sing nothing.
  h.Sing(3, kFrame);  // the player has a right note at 5.5 s; the opponent has none
  EXPECT_NEAR(h.Host().voice->TimeSamples() / 44100.0, 5.5 + kFrame, 0.02);
  EXPECT_EQ(h.Pose(), "3");
  h.Find(kBtnSwapChar)->GetComponent<engine::ui::Button>()->Click();
  EXPECT_FALSE(GameConfig::TurnOnBf);
  // Swapping in this tab also sets the battle side: showing the dad gives true, and unlocking the
  // swap with the bf shown gave false.
  EXPECT_TRUE(GameConfig::BattleAsDad);
  EXPECT_EQ(h.Text(kTxtTestChar).text, "TEST BF");
}

TEST(Test1, ComingBackAsTheBfShowsTheBfOnlyWhileTheSwapIsOpen) {
  {
    PlaygroundHarness h;  // a new song after a battle as the bf: the swap is locked here
    GameConfig::TurnOnBf = true;
    GameConfig::LastScene = "BattleScene";
    h.Open();
    // The flag left over from the battle is cleared while the tab is set up, so the flag, the list
    // in use, the visible slot and the label agree again.
    EXPECT_FALSE(GameConfig::TurnOnBf);
    EXPECT_EQ(h.Stage().listAnim, &h.Stage().listDadAnim);
    EXPECT_TRUE(h.Stage().Slot(false, 0)->ActiveSelf());
    EXPECT_FALSE(h.Stage().Slot(true, 0)->ActiveSelf());
    EXPECT_EQ(h.Text(kTxtTestChar).text, "TEST BF");
  }
  {
    PlaygroundHarness h;
    // The only difference from the first case. The same leftover flag is now kept, because the
    // swap has been opened for this song.
    Unlock(BoolPrefs::UNLOCK_BF_TEST1);
    GameConfig::TurnOnBf = true;
    GameConfig::LastScene = "BattleScene";
    h.Open();
    EXPECT_TRUE(GameConfig::TurnOnBf);
    EXPECT_TRUE(h.Stage().Slot(true, 0)->ActiveSelf());
    EXPECT_FALSE(h.Stage().Slot(false, 0)->ActiveSelf());
    EXPECT_EQ(h.Text(kTxtTestChar).text, "TEST DAD");
    EXPECT_TRUE(GameConfig::BattleAsDad) << "setting the tab up always picks the dad's side";
  }
}

TEST(Test1, BuyingAndChoosingANoteWithTheLastCoin) {
  PlaygroundHarness h;
  // Exactly one purchase can be paid for, so the same test covers both the buying and the refusal
  // afterwards.
  GameConfig::Coin = 1;
  h.Open();
  h.Find(kBtnNotes)->GetComponent<engine::ui::Button>()->Click();
  h.Frame();
  ASSERT_TRUE(Item(0) && Item(1));
  EXPECT_EQ(Item(2), nullptr) << "two left notes, two items";
  EXPECT_FALSE(Item(0)->lockPanel->ActiveSelf()) << "note 0 is owned from the start";
  EXPECT_TRUE(Item(1)->lockPanel->ActiveSelf());
  EXPECT_TRUE(Item(0)->select->ActiveSelf());
  EXPECT_EQ(Item(0)->txtId->text, "1");
  EXPECT_EQ(Item(1)->txtId->text, "2");

  // Buying also chooses. One call takes the coin, stores the choice under direction and song, and
  // stores ownership under the same key with the note's index 1 added.
  Item(1)->OnUnlockClick();
  EXPECT_EQ(GameConfig::Coin, 0);
  EXPECT_EQ(PelmPlayerPrefs::GetInt(IntPrefs::NOTE_TEST, -1, "False_0_demise"), 1);
  EXPECT_TRUE(PelmPlayerPrefs::GetBool(BoolPrefs::UNLOCK_NOTE_TEST, "False_0_demise_1", false));
  EXPECT_FALSE(Item(1)->lockPanel->ActiveSelf());
  EXPECT_TRUE(Item(1)->select->ActiveSelf());
  EXPECT_FALSE(Item(0)->select->ActiveSelf());
  // Item 0 is owned, yet its plate turns grey too: the colours follow the coins, not the lock.
  for (int i : {0, 1}) {
    EXPECT_EQ(Item(i)->bottom->color, (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "no coins: grey plates";
    EXPECT_EQ(Item(i)->txtUnlock->color, (engine::Color{1, 0, 0, 1})) << "and red prices";
  }
  EXPECT_TRUE(h.Host().voice->IsPlaying()) << "choosing sings the note";
  EXPECT_EQ(h.Text(kTxtBgmProgress).text, "1%") << "and counts it";
  // Lets the chosen note end, so that the position read next can only come from the new tap.
  h.Run(1);

  h.Sing(0, kFrame);  // the arrow sings the note just chosen (2.5 s), not note 0
  EXPECT_NEAR(h.Host().voice->TimeSamples() / 44100.0, 2.5 + kFrame, 0.02);

  // Direction "up" lists its own two notes.
  h.Find(kNoteTab[2])->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
  // The list is filled again for the new direction, and the items are read a frame later. Item 1
  // is locked although the left item 1 was bought, since ownership is kept per direction.
  h.Frame();
  EXPECT_EQ(Test1Controller::selectingDirect, 2);
  ASSERT_TRUE(Item(1));
  EXPECT_TRUE(Item(1)->lockPanel->ActiveSelf());
  EXPECT_FLOAT_EQ(Item(1)->noteData.time, 3.0f);

  Item(1)->OnUnlockClick();  // no coins left
  EXPECT_TRUE(h.RewardPopupShowing());
  EXPECT_EQ(h.Text("RewardTitle").text, "NEED MORE COIN?");
  EXPECT_TRUE(Item(1)->lockPanel->ActiveSelf());
}

TEST(Test1, AStoredChoiceBeyondTheListSingsTheFirstNote) {
  PlaygroundHarness h;
  // Only indexes 0 and 1 exist for the left direction, so 7 points past the end. Both the singing
  // and the list then fall back to note 0.
  PelmPlayerPrefs::SetInt(IntPrefs::NOTE_TEST, 7, "False_0_demise");
  h.Open();
  h.Sing(0, kFrame);
  EXPECT_NEAR(h.Host().voice->TimeSamples() / 44100.0, pt::kFirstDadNoteSec + kFrame, 0.02);
  h.Find(kBtnNotes)->GetComponent<engine::ui::Button>()->Click();
  h.Frame();
  ASSERT_TRUE(Item(0));
  EXPECT_TRUE(Item(0)->select->ActiveSelf());
  EXPECT_EQ(Item(0)->bg->color, (engine::Color{1, 235 / 255.f, 4 / 255.f, 1}));
}

TEST(Test1, TheCountersAreStoredWhenTheTabClosesButNotBeforeTheyWereRead) {
  {
    PlaygroundHarness h;
    PelmPlayerPrefs::SetInt(IntPrefs::TEST1_PROGRESS, 57, "demise");
    // At 0.2 s the stored counters have not been read yet. Writing the controller's own values on
    // closing would replace 57, and the -1 below shows that the other counter was not written
    // either.
    h.Open(0.2);  // closed before the content arrived (back to the hub, or a load error)
    h.Test1().node().SetActive(false);
    EXPECT_EQ(h.Int(IntPrefs::TEST1_PROGRESS), 57);
    EXPECT_EQ(h.Int(IntPrefs::TEST1_BF_PROGRESS), -1);
  }
  {
    PlaygroundHarness h;
    PelmPlayerPrefs::SetInt(IntPrefs::TEST1_PROGRESS, 57, "demise");
    h.Open();
    EXPECT_EQ(h.Text(kTxtBgmProgress).text, "57.0%");
    // Three notes on top of the stored 57 give the 60 read after closing.
    for (int i = 0; i < 3; ++i) h.Sing(0);
    h.Run(0.2);
    h.Test1().node().SetActive(false);
    EXPECT_EQ(h.Int(IntPrefs::TEST1_PROGRESS), 60);
    // All three counters are written on closing, so the two still at their start now read 0
    // instead of the -1 that stands for nothing stored.
    EXPECT_EQ(h.Int(IntPrefs::TEST1_BF_PROGRESS), 0);
    EXPECT_EQ(h.Int(IntPrefs::TEST1_BATTLE_PROGRESS), 0);
    EXPECT_FALSE(h.Host().voice->IsPlaying());
    EXPECT_EQ(h.Pose(), "idle");
  }
}

TEST(Test1, RainbowSongsHaveNoSwapAndTheirPlayHintAsksForTheMusic) {
  PlaygroundHarness h;
  ModsConfig::AddMod("Rainbow");
  const auto& songs = GameConfig::listSong[2];
  // The test takes the last song of list 2 after adding the mod. The assert stops it if that is
  // not the rainbow song, as the checks after it would then mean nothing.
  GameConfig::SelectingSongId = {2, static_cast<int32_t>(songs.size() - 1)};
  ASSERT_EQ(GameConfig::GetCurrentSong(), "friends to your end rainbow");
  h.Open(0.2);
  EXPECT_FALSE(h.Shown(kSwapControl));
  h.Test1().OnUnlockPlayClick();
  EXPECT_TRUE(h.Find(kPlayLockerNoBf)->ActiveSelf());
  EXPECT_FALSE(h.Find(kPlayLocker)->ActiveSelf());
}

using Test1Ads = playground_test::AdsAndAnalytics;

TEST_F(Test1Ads, EachCoverAsksForItsOwnVideoAndOnlyAWatchedOneUnlocks) {
  PlaygroundHarness h;
  // The second argument turns test-mode advertisements off, so each request goes to the fake and
  // stays open until Finish says whether the video was watched.
  h.Open(1.5, false);
  h.Test1().OnUnlockBgmClick();
  EXPECT_TRUE(Sent("show_reward_unlock_bgm_test1demise"));
  fake->Finish(false);
  EXPECT_FALSE(h.Bool(BoolPrefs::UNLOCK_BGM_TEST1)) << "closed early: nothing";
  h.Test1().OnUnlockBgmClick();
  fake->Finish(true);
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_BGM_TEST1));

  h.Test1().OnUnlockBfClick();
  EXPECT_TRUE(Sent("show_reward_unlock_bf_test1demise"));
  fake->Finish(true);
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_BF_TEST1));
  EXPECT_TRUE(Sent("show_inter_click_swap_char_test1")) << "the swap offers its interstitial";
  EXPECT_TRUE(GameConfig::TurnOnBf);

  h.Test1().OnUnlockPlayClick();
  EXPECT_TRUE(Sent("show_reward_unlock_play_test1demise"));
  fake->Finish(true);
  EXPECT_TRUE(h.Bool(BoolPrefs::UNLOCK_PLAY_TEST1));
  // Two videos for the music, the first closed early, then one for the swap and one for playing.
  // The interstitial is not among them.
  EXPECT_EQ(fake->shown, 4);
}

TEST_F(Test1Ads, ThePanelsClicksAndPurchasesAreReported) {
  PlaygroundHarness h;
  h.Open(1.5, false);
  h.Find(kBtnNotes)->GetComponent<engine::ui::Button>()->Click();
  h.Frame();
  ASSERT_TRUE(Item(1));
  Item(1)->OnUnlockClick();
  EXPECT_TRUE(Sent("click_UnlockNoteTest1_dad"));
  EXPECT_TRUE(Sent("click_SelectNoteTest1_demise"));
  EXPECT_TRUE(Sent("click_SelectNoteTest1_DAD_demise")) << "setting the tab up takes the dad's side";
  // Finds the first resource event among those recorded. The assert after it must come before the
  // iterator is used, because end() cannot be read.
  const auto sink = std::find_if(analytics->events.begin(), analytics->events.end(),
                                 [](const engine::services::AnalyticsEvent& e) { return e.kind == "resource"; });
  ASSERT_NE(sink, analytics->events.end());
  EXPECT_EQ(sink->flow, "Sink");
  EXPECT_EQ(sink->amount, 1);
  EXPECT_EQ(sink->itemId, "unlock_test1_item");
  h.Find(kNoteTab[1])->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
  EXPECT_TRUE(Sent("show_inter_click_select_note_test1"));
  EXPECT_EQ(Test1Controller::selectingDirect, 1);
}

}  // namespace
