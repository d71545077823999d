/*
 * Runs a tab where a tapped arrow sings a note and each sung note counts towards the next unlock.
 * A tap goes through OnVoiceClick, which starts the tracks and the pose and then counts the note,
 * while Update watches the voice track and ends the note. The unlock flags live in the stored
 * preferences and are read afresh where needed, but the counters are held in members between SetUI
 * and OnDisable. Which character is shown is the global GameConfig::TurnOnBf, so whatever depends
 * on it has to be refreshed after it changes.
 */
#include "game/playground/Test1Controller.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/battle/NoteSkins.h"
#include "game/battle/ResourceBattleArt.h"
#include "game/charts/ContentCases.h"
#include "game/core/GameConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/economy/AdNetworkManager.h"
#include "game/framework/GameSignals.h"
#include "game/playground/NoteTestController.h"
#include "game/playground/PlaygroundRules.h"
#include "game/playground/TabEffects.h"
#include "game/playground/TabViews.h"
#include "game/playground/TestSceneController.h"
#include "game/playground/Test1UnlockNotePanel.h"
#include "game/popups/PopupManager.h"
#include "game/startup/SceneLoader.h"
#include "game/ui/ImageAnimator.h"

using Pelm::BoolPrefs;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;

namespace {

using playground::view::SetText;
using playground::view::Show;
using playground::view::Unlocked;

// ShownNotes returns a reference, so its answer for a bad direction has to be an object that
// outlives the call.
const std::vector<Note> kNoNotes;

}  // namespace

// The song name is read once here and keys the tab's per-song preferences from then on, so it has
// to be the current song before this runs.
void Test1Controller::Awake() {
  songNameFull_ = GameConfig::GetCurrentSong();
  rainbow_ = content::IsRainbowVariant(songNameFull_);
  UpdateListNoteTestIdx();
  if (rainbow_ && btnUnlockSwapChar) Show(btnUnlockSwapChar->node().Parent(), false);
  // The arrows sing the note just chosen in the panel, not the one chosen before.
  Signals::Get<::OnUpdateNoteTestSignal>().Listen(this, &Test1Controller::OnNoteChoiceChanged,
                                                  engine::Until::Destroyed);
}

void Test1Controller::OnNoteChoiceChanged() { UpdateListNoteTestIdx(); }

void Test1Controller::OnEnable() {
  idleDt = 0;
  resetIdle = false;
}

// The stored choice depends on the shown character as well as the direction and song, so this must
// run again after TurnOnBf flips. Otherwise the arrows would use one character's index in the
// other's list.
void Test1Controller::UpdateListNoteTestIdx() {
  for (int d = 0; d < 4; ++d)
    listNoteIdx[static_cast<size_t>(d)] = PelmPlayerPrefs::GetInt(
        IntPrefs::NOTE_TEST, 0, playground::NoteTestParam(GameConfig::TurnOnBf, d, songNameFull_));
}

const std::vector<Note>& Test1Controller::ShownNotes(int direction) const {
  if (direction < 0 || direction > 3) return kNoNotes;
  return (GameConfig::TurnOnBf ? listBfNoteData : listDadNoteData)[static_cast<size_t>(direction)];
}

// The lists and icons are set before SetUI, which displays the icons. The note panel is refreshed
// last, because SetUI may still switch the shown character back to dad.
void Test1Controller::SetResource(const SongForTest& songForTest, SpritePtr _bfIcon, SpritePtr _dadIcon) {
  listDadNoteData = playground::NotesByDirection(songForTest.dadNotes);
  listBfNoteData = playground::NotesByDirection(songForTest.bfNotes);
  bfIcon = std::move(_bfIcon);
  dadIcon = std::move(_dadIcon);
  SetUI();
  if (test1UnlockNotePanel) test1UnlockNotePanel->UpdateListNoteTest();
}

void Test1Controller::SetUI() {
  // Without a music clip there is nothing to switch on or off, so the button goes.
  if (btnBgm && (!inst || !inst->Clip())) Show(btnBgm, false);
  if (daPlayIcon) daPlayIcon->sprite = daDadPlayIcon;
  GameConfig::BattleAsDad = true;
  const bool bgm = Unlocked(BoolPrefs::UNLOCK_BGM_TEST1, songNameFull_);
  // TurnOnBf is global and can arrive true for a song whose swap is still locked. The tab then
  // falls back to dad, and the chosen indices are read again for him.
  if (!Unlocked(BoolPrefs::UNLOCK_BF_TEST1, songNameFull_) && GameConfig::TurnOnBf) {
    GameConfig::TurnOnBf = false;
    if (testSceneController) testSceneController->SwapChar();
    UpdateListNoteTestIdx();
  }
  SetCharIcon(GameConfig::TurnOnBf ? dadIcon : bfIcon);
  if (bfIconPlayLocker && bfIcon) bfIconPlayLocker->sprite = bfIcon;
  SetText(txtTestChar, GameConfig::TurnOnBf ? "TEST DAD" : "TEST BF");
  Show(txtBgmProgress, !bgm);
  Show(txtBgmStatus, bgm);
  Show(bgmOffImg, !GameConfig::TurnOnBgMusic);
  if (bgm) {
    ApplyBgm(GameConfig::TurnOnBgMusic);
  } else {
    progress = PelmPlayerPrefs::GetInt(IntPrefs::TEST1_PROGRESS, 0, songNameFull_);
    SetText(txtBgmProgress, playground::BgmSetupText(progress));
    if (inst) inst->SetVolume(0);
  }
  UpdateLockUI();
  // UpdateLockUI has just read the other counters. Until this mark is set OnDisable stores
  // nothing, so a tab closed before its content arrives cannot overwrite saved progress with
  // zeros.
  CountersLoaded();
}

void Test1Controller::SetCharIcon(const SpritePtr& icon) {
  if (!charIcon || !icon) return;  // without an icon library the swap shows its caption alone
  charIcon->sprite = icon;
  charIcon->SetNativeSize();
}

// The music is muted rather than paused, so it keeps running beside the voice and can be switched
// on in the middle of a note.
void Test1Controller::ApplyBgm(bool on) {
  if (inst) inst->SetVolume(on ? 1.f : 0.f);
  Show(bgmOffImg, !on);
  SetText(txtBgmStatus, on ? "BGM ON" : "BGM OFF");
}

// Each control shows its progress caption only while it is the next step to open, and its status
// caption otherwise. With the music open and the swap locked, the swap shows progress and the
// battle still shows its status. The counters are read from the store over the members, so counts
// not yet stored are replaced by this call.
void Test1Controller::UpdateLockUI() {
  const bool b = Unlocked(BoolPrefs::UNLOCK_BGM_TEST1, songNameFull_);
  const bool f = Unlocked(BoolPrefs::UNLOCK_BF_TEST1, songNameFull_);
  const bool p = Unlocked(BoolPrefs::UNLOCK_PLAY_TEST1, songNameFull_);
  progressBattle = PelmPlayerPrefs::GetInt(IntPrefs::TEST1_BATTLE_PROGRESS, 0, songNameFull_);
  // With no swap in between, the battle follows the music directly: its progress and video icon
  // depend on b instead of f.
  if (rainbow_) {
    Show(txtBattleProgress, b && !p);
    Show(txtBattleStatus, !(b && !p));
    Show(btnUnlockBgm, !b);
    Show(btnUnlockPlay, !p);
    if (b && imgLockPlay) imgLockPlay->sprite = videoIcon;
    SetText(txtBattleProgress, playground::BattleSetupText(progressBattle, true));
    return;
  }
  Show(txtBfProgress, b && !f);
  Show(txtBfStatus, !(b && !f));
  Show(txtBattleProgress, b && f && !p);
  Show(txtBattleStatus, !(b && f && !p));
  Show(btnUnlockBgm, !b);
  Show(btnUnlockSwapChar, !f);
  if (b && imgLockBf) imgLockBf->sprite = videoIcon;
  Show(btnUnlockPlay, !p);
  if (f && imgLockPlay) imgLockPlay->sprite = videoIcon;
  progressBf = PelmPlayerPrefs::GetInt(IntPrefs::TEST1_BF_PROGRESS, 0, songNameFull_);
  SetText(txtBfProgress, playground::BfSetupText(progressBf));
  SetText(txtBattleProgress, playground::BattleSetupText(progressBattle, false));
}

// The arrow reacts even when the direction has no notes; the sound, the pose and the counting
// follow only once a note is found. Directions outside 0 to 3 are dropped before they index the
// arrays.
void Test1Controller::OnVoiceClick(int direct) {
  if (direct < 0 || direct > 3) return;
  const size_t d = static_cast<size_t>(direct);
  const int skin = PelmPlayerPrefs::GetInt(IntPrefs::NOTE, 0);
  if (gameui::ImageAnimator* arrow = listNote[d]) {
    engine::Node& button = arrow->node();
    if (button.ChildCount() > 0) {
      engine::Node* effect = button.Child(0);
      effect->localEulerDegrees.z = playground::NextEffectAngle(random_);
      if (auto* fx = effect->GetComponent<gameui::ImageAnimator>()) {
        const int e = PelmPlayerPrefs::GetInt(IntPrefs::EFFECT, 0);
        fx->SetAnimation(battle::ResourceBattleArt().HitEffect(e));
        fx->Play(battle::EffectState(e, direct));
      }
    }
    engine::ui::KillTweens(&button);
    const float skinScale = playground::NoteSkinDisplayScale(skin);
    engine::Node* target = &button;
    // The second tween goes to the skin's own scale, not back by a factor. At skin scale 1 the
    // arrow runs 1, 1.2, 1, and a tap that interrupts another still ends at 1.
    engine::ui::DOScale(target, button.localScale * 1.2f, 0.1).OnComplete([target, skinScale] {
      engine::ui::DOScale(target, skinScale, 0.1);
    });
  }
  const std::vector<Note>& notes = ShownNotes(direct);
  const int i = playground::ChosenNoteIndex(listNoteIdx[d], static_cast<int>(notes.size()));
  if (i < 0) return;  // nothing to sing in this direction
  const Note& note = notes[static_cast<size_t>(i)];
  // A note of length 0 would have its pause time equal to its start and be cut off at once; the
  // added offset keeps it audible.
  PlayTracks(note.time, note.time + note.length + NoteTestController::DA_NOTE_DURATION_OFFSET);
  if (testSceneController) testSceneController->PlayAnim(std::to_string(direct), note.length > 0);
  UpdateProgress();
}

// Both tracks seek to the same time so they sound together. The pause time is only noted here;
// Update does the pausing, by the voice track's clock, so without a voice nothing pauses the
// music.
void Test1Controller::PlayTracks(float seconds, float pauseAt) {
  for (engine::sound::AudioSource* track : {voice, inst}) {
    if (!track) continue;
    track->SetTime(seconds);
    track->Play();
  }
  timePauseMusic = pauseAt;
}

void Test1Controller::PlayAnim() {
  if (testSceneController) testSceneController->PlayAnim(std::to_string(selectingDirect), false);
}

void Test1Controller::Update() {
  if (voice) {
    // An audio file shorter than its chart ends before the pause time: that counts as the pause.
    if (voice->Time() >= timePauseMusic || !voice->IsPlaying()) {
      // This branch repeats on each frame while the voice is stopped, adding up idleDt. resetIdle
      // lets "idle" through once per pause, and the playing branch below arms it again for the
      // next note.
      voice->Pause();
      if (inst) inst->Pause();
      idleDt += engine::DeltaTime();
      if (idleDt >= NoteTestController::DA_NOTE_ANIM_OFFSET && !resetIdle) {
        if (testSceneController) testSceneController->PlayAnim("idle", false);
        resetIdle = true;
        idleDt = 0;
      }
    } else {
      idleDt = 0;
      resetIdle = false;
    }
  }
  auto& input = engine::input::Input::Instance();
  for (const char* key : {"A", "Left", "S", "Down", "W", "Up", "D", "Right"})
    if (input.GetKeyDown(key)) OnVoiceClick(battle::LaneOfKey(key));
}

// The "idle" pose is sent here because Update, which normally sends it after a pause, no longer
// runs on a disabled tab.
void Test1Controller::OnDisable() {
  if (countersLoaded_) {
    PelmPlayerPrefs::SetInt(IntPrefs::TEST1_PROGRESS, progress, songNameFull_);
    PelmPlayerPrefs::SetInt(IntPrefs::TEST1_BF_PROGRESS, progressBf, songNameFull_);
    PelmPlayerPrefs::SetInt(IntPrefs::TEST1_BATTLE_PROGRESS, progressBattle, songNameFull_);
  }
  if (voice) voice->Stop();
  if (inst) inst->Stop();
  if (testSceneController) testSceneController->PlayAnim("idle", false);
}

// Counts one sung note. CountSungNote gets the flags and a copy of the counters and reports which
// step the note went to, if any, with its new caption and whether that step now opens.
void Test1Controller::UpdateProgress() {
  playground::Test1Unlocks u;
  u.bgm = Unlocked(BoolPrefs::UNLOCK_BGM_TEST1, songNameFull_);
  u.bf = Unlocked(BoolPrefs::UNLOCK_BF_TEST1, songNameFull_);
  u.play = Unlocked(BoolPrefs::UNLOCK_PLAY_TEST1, songNameFull_);
  playground::Test1Counters c{progress, progressBf, progressBattle};
  const playground::SungNote r = playground::CountSungNote(rainbow_, u, c);
  // The counters go back before any unlock runs, since OnUnlockBgm reads two of them again through
  // UpdateLockUI and a later copy would undo that.
  progress = c.progress;
  progressBf = c.progressBf;
  progressBattle = c.progressBattle;
  switch (r.counted) {
    case playground::Test1Step::Bgm:
      SetText(txtBgmProgress, r.text);
      if (r.unlocks) OnUnlockBgm();
      break;
    case playground::Test1Step::Bf:
      SetText(txtBfProgress, r.text);
      if (r.unlocks) OnUnlockBF();
      break;
    case playground::Test1Step::Battle:
      SetText(txtBattleProgress, r.text);
      if (r.unlocks) OnUnlockBattle(false);
      break;
    case playground::Test1Step::None:
      break;
  }
}

// Reached both by counting notes and by a rewarded advertisement. The flag is stored before
// UpdateLockUI, which reads it back to decide the covers and captions.
void Test1Controller::OnUnlockBgm() {
  Show(btnUnlockBgm, false);
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_BGM_TEST1, songNameFull_, true);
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

void Test1Controller::OnUnlockBF() {
  Show(btnUnlockSwapChar, false);
  // Stored before the swap because SetUI puts dad back whenever TurnOnBf is set without this flag.
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_BF_TEST1, songNameFull_, true);
  OnSwapCharClick();
  Show(txtBfProgress, false);
  Show(txtBfStatus, true);
  Show(txtBattleProgress, true);
  Show(txtBattleStatus, false);
  if (imgLockPlay) imgLockPlay->sprite = videoIcon;
  PopupManager::Ensure().ShowUnlockBfPopup(bfIcon);
}

void Test1Controller::OnUnlockBattle(bool /*daPlay*/) {
  // Paid by an advertisement or by notes, the battle opens the same way.
  Show(btnUnlockPlay, false);
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_PLAY_TEST1, songNameFull_, true);
  engine::ui::Text* progressText = txtBattleProgress;
  engine::ui::Text* statusText = txtBattleStatus;
  // The captions change when the popup runs this callback, not at the unlock itself, while the
  // cover is already gone and the flag stored. The guard is tied to this controller, whose panel
  // holds both texts.
  PopupManager::Ensure().ShowSpinPopup(engine::WhileAlive(*this, [progressText, statusText] {
    Show(progressText, false);
    Show(statusText, true);
  }));
}

void Test1Controller::OnUnlockBgmClick() {
  // The music is the first step, so no earlier unlock is checked. The song name in the placement
  // string tells the songs apart.
  AdNetworkManager::Instance()->ShowRewardedAds(engine::WhileAlive(*this, [this] { OnUnlockBgm(); }),
                                                "unlock_bgm_test1" + songNameFull_);
}

void Test1Controller::OnUnlockBfClick() {
  if (Unlocked(BoolPrefs::UNLOCK_BGM_TEST1, songNameFull_)) {
    AdNetworkManager::Instance()->ShowRewardedAds(engine::WhileAlive(*this, [this] { OnUnlockBF(); }),
                                                  "unlock_bf_test1" + songNameFull_);
    return;
  }
  playground::ShowHint(bfLocker);
}

void Test1Controller::OnUnlockPlayClick() {
  // The step before the battle is the swap, or the music for a rainbow song, and the hint shown on
  // refusal names that same step.
  const bool ready = rainbow_ ? Unlocked(BoolPrefs::UNLOCK_BGM_TEST1, songNameFull_)
                              : Unlocked(BoolPrefs::UNLOCK_BF_TEST1, songNameFull_);
  if (ready) {
    AdNetworkManager::Instance()->ShowRewardedAds(engine::WhileAlive(*this, [this] { OnUnlockBattle(true); }),
                                                  "unlock_play_test1" + songNameFull_);
    return;
  }
  playground::ShowHint(rainbow_ ? playLocker_No_Bf : playLocker);
}

void Test1Controller::OnBgmClick() {
  GameConfig::TurnOnBgMusic = !GameConfig::TurnOnBgMusic;
  ApplyBgm(GameConfig::TurnOnBgMusic);
}

void Test1Controller::OnPlayClick() {
  if (SceneLoader::instance) SceneLoader::instance->LoadScene("BattleScene", true);
  else engine::log::Error("Test1: no SceneLoader to open BattleScene");
}

void Test1Controller::OnSwapCharClick() {
  AdNetworkManager::Instance()->ShowInterstitialAd(
      engine::WhileAlive(*this,
                         [this] {
                           // The flag flips first because the index refresh below reads it. The
                           // icon and caption then name the other character: with bf on the stage
                           // they offer dad.
                           GameConfig::TurnOnBf = !GameConfig::TurnOnBf;
                           if (!GameConfig::TurnOnBf) {
                             SetCharIcon(bfIcon);
                             SetText(txtTestChar, "TEST BF");
                             if (daPlayIcon) daPlayIcon->sprite = daDadPlayIcon;
                             GameConfig::BattleAsDad = true;
                           } else {
                             SetCharIcon(dadIcon);
                             SetText(txtTestChar, "TEST DAD");
                             if (daPlayIcon) daPlayIcon->sprite = daBfPlayIcon;
                             GameConfig::BattleAsDad = false;
                           }
                           if (testSceneController) testSceneController->SwapChar();
                           UpdateListNoteTestIdx();
                           if (test1UnlockNotePanel) test1UnlockNotePanel->UpdateListNoteTest();
                           // This tab listens to the signal too, so its indices are read once
                           // more; other listeners learn here that the character has changed.
                           Signals::Get<::OnUpdateNoteTestSignal>().Dispatch();
                         }),
      "swap_char_test1", false);
}

void Test1Controller::OnSwapSelectNoteUnlock(bool value) {
  // Changing tabs can report the toggle going off as well as the one going on. Only the latter
  // counts, so one change asks for one advertisement.
  if (!value) return;
  AdNetworkManager::Instance()->ShowInterstitialAd(
      engine::WhileAlive(*this,
                         [this] {
                           // The direction is looked up when the callback runs, so it follows the
                           // toggle that is on by then. If none is on, the previous direction
                           // stays.
                           for (int d = 0; d < 4; ++d) {
                             engine::ui::Toggle* t = listNoteUnlockToggle[static_cast<size_t>(d)];
                             if (t && t->IsOn()) {
                               selectingDirect = d;
                               break;
                             }
                           }
                           UpdateListNoteTestIdx();
                           if (test1UnlockNotePanel) test1UnlockNotePanel->UpdateListNoteTest();
                         }),
      "select_note_test1", false);
}
