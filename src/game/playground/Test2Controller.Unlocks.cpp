// Test2's buttons: reset, swap, music, play, the three covers (a video or the hint), and what each
// unlock does.
#include "game/playground/Test2Controller.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/economy/AdNetworkManager.h"
#include "game/playground/TabEffects.h"
#include "game/playground/TabViews.h"
#include "game/playground/TestSceneController.h"
#include "game/popups/PopupManager.h"
#include "game/startup/SceneLoader.h"

using Pelm::BoolPrefs;
using Pelm::PelmPlayerPrefs;

namespace {

using playground::view::SetText;
using playground::view::Show;
using playground::view::Unlocked;

}  // namespace

// The pause comes first so that the tracks are stopped before the ad is requested. The rewind to
// section 0 waits for the ad's callback, and WhileAlive ties that callback to this controller's
// life.
void Test2Controller::OnResetClick() {
  OnPauseClick();
  AdNetworkManager::Instance()->ShowInterstitialAd(engine::WhileAlive(*this,
                                                                      [this] {
                                                                        currentSection = 0;
                                                                        ResetSection();
                                                                      }),
                                                   "reset_section_test2", false);
}

// Changes the character being tested once the interstitial calls back. Each side keeps its own
// place in the song: leaving one at section 3 and coming back later resumes at section 3.
void Test2Controller::OnSwapCharClick() {
  OnPauseClick();
  AdNetworkManager::Instance()->ShowInterstitialAd(
      engine::WhileAlive(*this,
                         [this] {
                           // Must run before the flag flips, because it stores currentSection
                           // under the side that TurnOnBf names at that moment.
                           RememberSection();
                           GameConfig::TurnOnBf = !GameConfig::TurnOnBf;
                           // The button shows the side one could change to, not the one playing:
                           // with TurnOnBf false the dad notes are played and the button offers
                           // BF.
                           if (!GameConfig::TurnOnBf) {
                             SetCharIcon(bfIcon);
                             SetText(txtTestChar, "TEST BF");
                             currentCharaterNotesData = &_songForTest.dadNotes;
                           } else {
                             SetCharIcon(dadIcon);
                             SetText(txtTestChar, "TEST DAD");
                             currentCharaterNotesData = &_songForTest.bfNotes;
                           }
                           if (testSceneController) testSceneController->SwapChar();
                           currentSection = SectionEntry(GameConfig::TurnOnBf);
                           ResetSection();
                         }),
      "swap_char_test2", false);
}

// Only the instrumental's volume changes, so the track keeps its position and stays in step with
// the voice.
void Test2Controller::OnBgmClick() {
  GameConfig::TurnOnBgMusic = !GameConfig::TurnOnBgMusic;
  ApplyBgm(GameConfig::TurnOnBgMusic);
}

void Test2Controller::OnPlayClick() {
  if (SceneLoader::instance) SceneLoader::instance->LoadScene("BattleScene", true);
  else engine::log::Error("Test2: no SceneLoader to open BattleScene");
}

void Test2Controller::OnUnlockBgmClick() {
  OnPauseClick();
  AdNetworkManager::Instance()->ShowRewardedAds(engine::WhileAlive(*this, [this] { OnUnlockBgm(); }),
                                                "unlock_bgm_test2" + songNameFull_);
}

// The covers open in order: an ad is offered here only once the music is unlocked for this song,
// and until then a tap just shows the hint.
void Test2Controller::OnUnlockBfClick() {
  OnPauseClick();
  if (Unlocked(BoolPrefs::UNLOCK_BGM_TEST2, songNameFull_)) {
    AdNetworkManager::Instance()->ShowRewardedAds(engine::WhileAlive(*this, [this] { OnUnlockBF(); }),
                                                  "unlock_bf_test2" + songNameFull_);
    return;
  }
  playground::ShowHint(bfLocker);
}

// The step before this one is BF for ordinary songs, but the music for rainbow songs, which have
// no BF step. The hint differs in the same way.
void Test2Controller::OnUnlockPlayClick() {
  OnPauseClick();
  const bool ready = rainbow_ ? Unlocked(BoolPrefs::UNLOCK_BGM_TEST2, songNameFull_)
                              : Unlocked(BoolPrefs::UNLOCK_BF_TEST2, songNameFull_);
  if (ready) {
    AdNetworkManager::Instance()->ShowRewardedAds(engine::WhileAlive(*this, [this] { OnUnlockBattle(); }),
                                                  "unlock_play_test2" + songNameFull_);
    return;
  }
  playground::ShowHint(rainbow_ ? playLocker_No_BF : playLocker);
}

// Reached from the rewarded ad and from CheckUnlockBgm when the last opponent note is sung.
void Test2Controller::OnUnlockBgm() {
  Show(btnUnlockBgm, false);
  // Saved before UpdateLockUI below, which reads the flag back from the prefs to decide what to
  // show.
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_BGM_TEST2, songNameFull_, true);
  Show(txtBgmProgress, false);
  Show(txtBgmStatus, true);
  Show(txtBfProgress, true);
  Show(txtBfStatus, false);
  GameConfig::TurnOnBgMusic = true;
  ApplyBgm(true);
  if (imgLockBf) imgLockBf->sprite = videoIcon;
  UpdateLockUI();
  PopupManager::Ensure().ShowUnlockBgmPopup();
}

// Reached from the rewarded ad or from UpdateProgress when a tap completes the BF count.
void Test2Controller::OnUnlockBF() {
  Show(btnUnlockSwapChar, false);
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_BF_TEST2, songNameFull_, true);
  // Goes through the ordinary swap, with its pause, interstitial and remembered section. SetUI
  // turns TurnOnBf off while BF is locked, so this swap leads to BF's notes.
  OnSwapCharClick();
  Show(txtBfProgress, false);
  Show(txtBfStatus, true);
  Show(txtBattleProgress, true);
  Show(txtBattleStatus, false);
  if (imgLockPlay) imgLockPlay->sprite = videoIcon;
  PopupManager::Ensure().ShowUnlockBfPopup(bfIcon);
}

void Test2Controller::OnUnlockBattle() {
  Show(btnUnlockPlay, false);
  // The unlock is recorded before the spin popup opens; only the change of labels waits for the
  // popup's callback.
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_PLAY_TEST2, songNameFull_, true);
  engine::ui::Text* progressText = txtBattleProgress;
  engine::ui::Text* statusText = txtBattleStatus;
  PopupManager::Ensure().ShowSpinPopup(engine::WhileAlive(*this, [progressText, statusText] {
    Show(progressText, false);
    Show(statusText, true);
  }));
}
