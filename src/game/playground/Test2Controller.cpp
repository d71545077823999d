/*
 * Runs a song's notes section by section, either tapped one at a time or played automatically
 * against the voice track. SetResource and then SetUI prepare a song; after that ResetSection
 * loads currentSection into currentListNotesData and redraws the buttons. Taps, Update and the
 * delayed section tasks all work on that list, with currentNoteIdx marking the next expected note.
 * Singing also drives the unlocks, whose flags are saved per song and read back whenever a
 * decision depends on them.
 */
#include "game/playground/Test2Controller.h"

#include "engine/input/Haptics.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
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
#include "game/popups/PopupManager.h"
#include "game/ui/ImageAnimator.h"

#include <algorithm>

using Pelm::BoolPrefs;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;

namespace {

using playground::view::SetText;
using playground::view::Show;
using playground::view::Unlocked;

// Lets ResetSection bind a reference even when no character's notes are chosen; its zero count
// then leads to an empty section.
const Test2Controller::Sections kNoSections;

}  // namespace

void Test2Controller::Awake() {
  songNameFull_ = GameConfig::GetCurrentSong();
  rainbow_ = content::IsRainbowVariant(songNameFull_);
  Signals::Get<::OnChangeSkinSignal>().Listen(this, &Test2Controller::OnChangeSkin, engine::Until::Destroyed);
  // The cover's parent is hidden, not just the cover, because rainbow songs go from the music
  // straight to the battle unlock.
  if (rainbow_ && btnUnlockSwapChar) Show(btnUnlockSwapChar->node().Parent(), false);
}

void Test2Controller::OnEnable() {
  idleDt = 0;
  resetIdle = false;
}

// Returns a reference into the side's map, so RememberSection can assign through it while other
// callers just copy the value.
int& Test2Controller::SectionEntry(bool bf) {
  auto& map = bf ? GameConfig::listPlayingBfSectionIdx : GameConfig::listPlayingDadSectionIdx;
  return map[songNameFull_];  // a song met for the first time starts at section 0
}

void Test2Controller::SetResource(const SongForTest& songForTest, SpritePtr _bfIcon, SpritePtr _dadIcon,
                                  const std::string& songName) {
  songNameFull_ = GameConfig::GetCurrentSong();
  rainbow_ = content::IsRainbowVariant(songNameFull_);
  _songForTest = songForTest;
  bfIcon = std::move(_bfIcon);
  dadIcon = std::move(_dadIcon);
  SetText(txtSongName, songName);
  Show(btnAutoPlay, true);
  Show(btnPause, false);
  // Points into this controller's own copy of the song, not the caller's argument. CheckUnlockBgm
  // compares this address to tell whose notes are being sung.
  currentCharaterNotesData = &_songForTest.dadNotes;
  // Until this is set currentSection belongs to no loaded song, and RememberSection must not write
  // it over a stored place.
  resourceSet_ = true;
}

void Test2Controller::SetUI() {
  if (btnBgm && (!inst || !inst->Clip())) Show(btnBgm, false);
  // TurnOnBf is shared through GameConfig, so it may arrive switched on for a song whose BF is
  // still locked. It is put back to dad and the scene is told to swap to match.
  if (GameConfig::TurnOnBf && !Unlocked(BoolPrefs::UNLOCK_BF_TEST2, songNameFull_)) {
    GameConfig::TurnOnBf = false;
    if (testSceneController) testSceneController->SwapChar();
  }
  SetCharIcon(GameConfig::TurnOnBf ? dadIcon : bfIcon);
  if (bfIconPlayLocker && bfIcon) bfIconPlayLocker->sprite = bfIcon;
  SetText(txtTestChar, GameConfig::TurnOnBf ? "TEST DAD" : "TEST BF");
  currentCharaterNotesData = GameConfig::TurnOnBf ? &_songForTest.bfNotes : &_songForTest.dadNotes;
  // Called only for their effect: looking up both sides creates an entry for each, even for a side
  // that has not been played.
  SectionEntry(false);
  SectionEntry(true);
  currentSection = SectionEntry(GameConfig::TurnOnBf);

  const bool bgm = Unlocked(BoolPrefs::UNLOCK_BGM_TEST2, songNameFull_);
  Show(txtBgmProgress, !bgm);
  Show(txtBgmStatus, bgm);
  Show(bgmOffImg, !GameConfig::TurnOnBgMusic);
  if (bgm) {
    ApplyBgm(GameConfig::TurnOnBgMusic);
  } else {
    // The highest opponent note sung matters only while the music is locked. The instrumental is
    // muted meanwhile, yet PlayTracks still runs it alongside the voice.
    lastestDadNote = PelmPlayerPrefs::GetInt(IntPrefs::LASTEST_DAD_NOTE, 0, songNameFull_);
    SetText(txtBgmProgress, playground::Test2BgmSetupText(lastestDadNote, _songForTest.dadNoteCount));
    if (inst) inst->SetVolume(0);
  }
  UpdateLockUI();
  // OnDisable writes the counters only after this is set, so a disable before SetUI leaves the
  // saved progress alone.
  countersLoaded_ = true;
  for (gameui::ImageAnimator* b : listNote) Show(b, false);
}

void Test2Controller::SetCharIcon(const SpritePtr& icon) {
  // Without a new icon the old picture stays, rather than the image going blank.
  if (!charIcon || !icon) return;
  charIcon->sprite = icon;
  charIcon->SetNativeSize();
}

void Test2Controller::ApplyBgm(bool on) {
  if (inst) inst->SetVolume(on ? 1.f : 0.f);
  Show(bgmOffImg, !on);
  SetText(txtBgmStatus, on ? "BGM ON" : "BGM OFF");
}

// Derives the covers and labels from the saved flags. A step shows its progress text only while it
// is the next one to earn: with the music open and BF locked, BF shows progress and the battle
// shows its status text.
void Test2Controller::UpdateLockUI() {
  const bool b = Unlocked(BoolPrefs::UNLOCK_BGM_TEST2, songNameFull_);
  const bool f = Unlocked(BoolPrefs::UNLOCK_BF_TEST2, songNameFull_);
  const bool p = Unlocked(BoolPrefs::UNLOCK_PLAY_TEST2, songNameFull_);
  progressBattle = PelmPlayerPrefs::GetInt(IntPrefs::TEST2_BATTLE_PROGRESS, 0, songNameFull_);
  Show(btnUnlockBgm, !b);
  Show(btnUnlockPlay, !p);
  // Rainbow songs need only the music before the battle, so this branch settles the battle row and
  // leaves before the BF widgets are touched.
  if (rainbow_) {
    if (b && imgLockPlay) imgLockPlay->sprite = videoIcon;
    SetText(txtBattleProgress, playground::Test2BattleSetupText(progressBattle, true));
    Show(txtBattleProgress, b && !p);
    Show(txtBattleStatus, !(b && !p));
    return;
  }
  Show(btnUnlockSwapChar, !f);
  if (b && imgLockBf) imgLockBf->sprite = videoIcon;
  if (f && imgLockPlay) imgLockPlay->sprite = videoIcon;
  progressBf = PelmPlayerPrefs::GetInt(IntPrefs::TEST2_BF_PROGRESS, 0, songNameFull_);
  SetText(txtBfProgress, playground::Test2BfSetupText(progressBf));
  SetText(txtBattleProgress, playground::Test2BattleSetupText(progressBattle, false));
  Show(txtBfProgress, b && !f);
  Show(txtBfStatus, !(b && !f));
  Show(txtBattleProgress, b && f && !p);
  Show(txtBattleStatus, !(b && f && !p));
}

// The life token is taken before the wait, because the controller may be destroyed during it.
// currentSection is read after the wait, so callers set it before or right after starting the
// task.
engine::flow::Task Test2Controller::LoadNextSection(float delay) {
  const std::weak_ptr<const void> life = LifeToken();  // the task may belong to the scene's controller
  co_await engine::flow::Seconds(delay);
  if (!life.expired()) ResetSection();
}

void Test2Controller::ResetSection() {
  const Sections& sections = currentCharaterNotesData ? *currentCharaterNotesData : kNoSections;
  const int count = static_cast<int>(sections.size());
  // Callers step currentSection forward without checking the end, so it goes through WrapSection
  // before it is used as an index.
  currentSection = playground::WrapSection(currentSection, count);
  for (gameui::ImageAnimator* b : listNote) Show(b, false);
  currentNoteIdx = 0;
  currentListNotesData = count > 0 ? sections[static_cast<size_t>(currentSection)] : std::vector<Note>{};
  const int skin = PelmPlayerPrefs::GetInt(IntPrefs::NOTE, 0);
  auto set = battle::ResourceBattleArt().NoteSkin(skin);
  // With more notes than buttons, only the first ones get a button; the rest stay in the list and
  // still count towards finishing the section.
  const size_t shown = std::min(currentListNotesData.size(), listNote.size());
  for (size_t i = 0; i < shown; ++i) {
    gameui::ImageAnimator* b = listNote[i];
    if (!b) continue;
    // A click tween still running would go on writing the scale after it is set to 1 here.
    engine::ui::KillTweens(&b->node());
    b->node().localScale = {1, 1, 1};
    b->node().SetActive(true);
    b->SetAnimation(set);
    b->Play(battle::ReceptorState(skin, playground::NoteLane(currentListNotesData[i].direct)));
  }
  // A character without sections shows "0/0".
  SetText(txtSection, count > 0 ? std::to_string(currentSection + 1) + "/" + std::to_string(count) : "0/0");
}

// Both tracks start from the same time to stay aligned. Nothing stops them here: Update compares
// the voice's time with timePauseMusic and pauses them.
void Test2Controller::PlayTracks(float seconds, float pauseAt) {
  for (engine::sound::AudioSource* track : {voice, inst}) {
    if (!track) continue;
    track->SetTime(seconds);
    track->Play();
  }
  timePauseMusic = pauseAt;
}

void Test2Controller::PauseTracks() {
  if (voice) voice->Pause();
  if (inst) inst->Pause();
}

// A tap on any shown note sings that note, but only the expected one moves the section forward.
// Taps are ignored during auto-play and after the last note, while the next section is awaited.
void Test2Controller::NewOnNoteClick(int idx) {
  if (autoPlay) return;
  const int size = static_cast<int>(currentListNotesData.size());
  if (currentNoteIdx >= size || idx < 0 || idx >= size) return;
  // Copied, not referenced: UpdateProgress can lead through OnUnlockBF to ResetSection, which
  // replaces currentListNotesData while the note is still needed.
  const Note note = currentListNotesData[static_cast<size_t>(idx)];
  ShowClickNoteEffect(note.direct, idx, currentListNotesData[static_cast<size_t>(currentNoteIdx)].length > 0);
  PlayTracks(note.time, note.time + note.length);
  UpdateProgress();
  // A wrong note restarts the section: currentSection is unchanged, so the task reloads the same
  // one once the note has sounded. The tap was already counted by UpdateProgress.
  if (idx != currentNoteIdx) {
    engine::input::Haptics::Instance().LightImpact();
    engine::StartCoroutine(*this, LoadNextSection(note.length));
    return;
  }
  if (CheckUnlockBgm(note.indexInSection)) {
    currentSection = 0;
    ResetSection();
    return;
  }
  ++currentNoteIdx;
  if (currentNoteIdx >= size) {
    ++currentSection;
    // Waits for the last note to end, but at least kMinSectionPauseSec, so a very short note does
    // not make the section jump at once.
    engine::StartCoroutine(*this, LoadNextSection(std::max(kMinSectionPauseSec, note.length)));
  }
}

// Entry for the keyboard. A key for another lane is dropped here, so unlike a tap on the wrong
// button it neither sounds nor restarts the section.
void Test2Controller::OnNoteClick(int direct) {
  if (currentNoteIdx >= static_cast<int>(currentListNotesData.size())) return;
  if (playground::NoteLane(currentListNotesData[static_cast<size_t>(currentNoteIdx)].direct) != direct) return;
  NewOnNoteClick(currentNoteIdx);
}

// Animates the character first, so an index without a button, such as a note beyond the last
// button, still moves the character.
void Test2Controller::ShowClickNoteEffect(int direct, int idx, bool loop) {
  const int d = playground::NoteLane(direct);
  if (testSceneController) testSceneController->PlayAnim(std::to_string(d), loop);
  if (idx < 0 || static_cast<size_t>(idx) >= listNote.size() || !listNote[static_cast<size_t>(idx)]) return;
  gameui::ImageAnimator* view = listNote[static_cast<size_t>(idx)];
  engine::Node& button = view->node();
  // The button's first child is the hit effect; it gets a new angle for each hit.
  if (button.ChildCount() > 0) {
    engine::Node* effect = button.Child(0);
    effect->localEulerDegrees.z = playground::NextEffectAngle(random_);
    if (auto* fx = effect->GetComponent<gameui::ImageAnimator>()) {
      const int e = PelmPlayerPrefs::GetInt(IntPrefs::EFFECT, 0);
      fx->SetAnimation(battle::ResourceBattleArt().HitEffect(e));
      fx->Play(battle::EffectState(e, d));
    }
  }
  const int skin = PelmPlayerPrefs::GetInt(IntPrefs::NOTE, 0);
  engine::ui::KillTweens(&button);
  engine::Node* target = &button;
  // Runs after the 0.1 second growth to 1.2: the receptor becomes the pressed arrow, a skin with a
  // jump value snaps to that scale, and a second tween eases to the settled one.
  engine::ui::DOScale(target, 1.2f, 0.1).OnComplete([target, view, skin, d] {
    view->Play(battle::ArrowState(skin, d));
    const playground::NotePop pop = playground::Test2NotePop(skin);
    if (pop.jump > 0) target->localScale = {pop.jump, pop.jump, 1};
    engine::ui::DOScale(target, pop.settle, 0.1);
  });
}

// Returns true only when this note has just opened the music; the caller must then go back to
// section 0. With 8 opponent notes and 7 reached, singing note 5 again changes nothing, while note
// 8 is saved, matches the count and unlocks.
bool Test2Controller::CheckUnlockBgm(int n) {
  if (Unlocked(BoolPrefs::UNLOCK_BGM_TEST2, songNameFull_)) return false;
  // Only the opponent's notes carry the opponent's numbers.
  if (currentCharaterNotesData != &_songForTest.dadNotes) return false;
  if (lastestDadNote < n) {
    lastestDadNote = n;
    PelmPlayerPrefs::SetInt(IntPrefs::LASTEST_DAD_NOTE, lastestDadNote, songNameFull_);
  }
  SetText(txtBgmProgress, playground::Test2BgmStepText(lastestDadNote, _songForTest.dadNoteCount));
  if (lastestDadNote == _songForTest.dadNoteCount) {
    OnUnlockBgm();
    return true;
  }
  return false;
}

// Hands the saved flags and the counters to CountTest2Tap, which decides whether this tap counts
// towards BF, the battle or neither. The new counts are stored before an unlock runs, and stay in
// memory until OnDisable saves them.
void Test2Controller::UpdateProgress() {
  playground::Test1Unlocks u;
  u.bgm = Unlocked(BoolPrefs::UNLOCK_BGM_TEST2, songNameFull_);
  u.bf = Unlocked(BoolPrefs::UNLOCK_BF_TEST2, songNameFull_);
  u.play = Unlocked(BoolPrefs::UNLOCK_PLAY_TEST2, songNameFull_);
  playground::Test1Counters c{progress, progressBf, progressBattle};
  const playground::SungNote r = playground::CountTest2Tap(rainbow_, u, c);
  progressBf = c.progressBf;
  progressBattle = c.progressBattle;
  if (r.counted == playground::Test1Step::Bf) {
    SetText(txtBfProgress, r.text);
    if (r.unlocks) OnUnlockBF();
  } else if (r.counted == playground::Test1Step::Battle) {
    SetText(txtBattleProgress, r.text);
    if (r.unlocks) OnUnlockBattle();
  }
}

// Plays from the first note to the end of the last: notes starting at 10 and 14 seconds, the last
// 0.5 long, give a start at 10 and a pause at 14.5.
void Test2Controller::PlayFromSectionStart() {
  if (currentListNotesData.empty()) return;
  const Note& first = currentListNotesData.front();
  const Note& last = currentListNotesData.back();
  PlayTracks(first.time, last.time + last.length);
}

void Test2Controller::OnAutoPlayClick() {
  if (currentListNotesData.empty() && SectionCount() == 0) return;  // nothing to play
  // While this is set NewOnNoteClick ignores taps and Update moves through the notes by the
  // voice's time.
  autoPlay = true;
  engine::StartCoroutine(*this, LoadNextSection(0));
  PlayFromSectionStart();
  Show(btnAutoPlay, false);
  Show(btnPause, true);
}

void Test2Controller::StopAutoPlayButtons() {
  Show(btnAutoPlay, true);
  Show(btnPause, false);
}

// This is a stop and rewind rather than a resumable pause: ResetSection sets currentNoteIdx to 0,
// so the next auto-play begins the same section again.
void Test2Controller::OnPauseClick() {
  PauseTracks();
  autoPlay = false;
  if (testSceneController) testSceneController->PlayAnim("idle", false);
  ResetSection();
  StopAutoPlayButtons();
}

engine::flow::Task Test2Controller::AutoPlayNextSection(float delay) {
  const std::weak_ptr<const void> life = LifeToken();
  co_await engine::flow::Seconds(delay);
  if (life.expired()) co_return;
  ResetSection();
  // The new section is already on the buttons, but no music starts behind an open popup. autoPlay
  // was cleared by Update, so only the buttons need to change.
  if (PopupManager::Instance && PopupManager::Instance->HavePopupShowing()) {
    StopAutoPlayButtons();  // auto-play ended: its button comes back
    co_return;
  }
  PlayFromSectionStart();
  // Set only after PlayFromSectionStart has moved the pause time, so that Update does not measure
  // this section against the old one's end.
  autoPlay = true;
}

void Test2Controller::Update() {
  // Reset is offered only away from the very start, that is, past the first section or the first
  // note.
  if (btnReset) btnReset->interactable = currentSection != 0 || currentNoteIdx != 0;
  if (voice && autoPlay) {
    if (currentNoteIdx < static_cast<int>(currentListNotesData.size())) {
      const Note& next = currentListNotesData[static_cast<size_t>(currentNoteIdx)];
      // One note at most is handled per frame; if the voice has passed two, the second follows on
      // the next frame.
      if (voice->Time() >= next.time) {
        ShowClickNoteEffect(next.direct, currentNoteIdx, next.length > 0);
        if (CheckUnlockBgm(next.indexInSection)) {
          // Auto-play ends here, but the note that opened the music is sung to its end, as a tapped
          // one is (pausing at once would cut it as it starts).
          autoPlay = false;
          StopAutoPlayButtons();
          // Computed before ResetSection, which replaces the list that next refers to.
          timePauseMusic = next.time + next.length;
          currentSection = 0;
          ResetSection();
        } else {
          ++currentNoteIdx;
        }
      }
    }
    // A track shorter than its chart ends before the pause time: that ends the section too.
    if (autoPlay && (voice->Time() >= timePauseMusic || !voice->IsPlaying())) {
      PauseTracks();
      // Cleared at once so the next frame does not count the same section end again;
      // AutoPlayNextSection turns it back on when the music restarts.
      autoPlay = false;
      ++currentSection;
      engine::StartCoroutine(*this, AutoPlayNextSection(0));
    }
  } else if (voice) {
    // Outside auto-play this ends a tapped note. The silence is then timed, and once it reaches
    // the offset the idle animation is sent a single time; resetIdle blocks repeats until a track
    // plays again.
    if (voice->Time() >= timePauseMusic || !voice->IsPlaying()) {
      PauseTracks();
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
  // Letter and arrow keys both become a lane through LaneOfKey, and OnNoteClick accepts only the
  // lane of the expected note.
  for (const char* key : {"A", "Left", "S", "Down", "W", "Up", "D", "Right"})
    if (input.GetKeyDown(key)) OnNoteClick(battle::LaneOfKey(key));
  if (input.GetKeyDown("Space")) {
    if (autoPlay) OnPauseClick();
    else OnAutoPlayClick();
  }
}

void Test2Controller::RememberSection() {
  if (resourceSet_) SectionEntry(GameConfig::TurnOnBf) = currentSection;
}

void Test2Controller::OnDisable() {
  PauseTracks();
  autoPlay = false;
  if (testSceneController) testSceneController->PlayAnim("idle", false);
  StopAutoPlayButtons();
  // Taken as currentSection stands, so a section already stepped past its end is stored that way
  // and wrapped by the next ResetSection.
  RememberSection();
  // UpdateProgress changes the counters only in memory, so this is where tapped progress reaches
  // the prefs.
  if (countersLoaded_) {
    PelmPlayerPrefs::SetInt(IntPrefs::TEST2_BF_PROGRESS, progressBf, songNameFull_);
    PelmPlayerPrefs::SetInt(IntPrefs::TEST2_BATTLE_PROGRESS, progressBattle, songNameFull_);
  }
}
