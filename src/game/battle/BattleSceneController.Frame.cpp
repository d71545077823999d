// The battle's frame: keys, health and score, the music's start, the win, the opponent's notes, the stage's fit.
#include "game/battle/BattleSceneController.h"

#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/battle/AnimCharacter.h"
#include "game/battle/LaneController.h"
#include "game/battle/LaneInput.h"
#include "game/battle/NoteSkins.h"
#include "game/core/GameConfig.h"
#include "game/settings/SettingsPanel.h"
#include "game/ui/KeyFocus.h"

#include <algorithm>

namespace {

constexpr float kPlayerMarkHeight = 3.8f;  // world units above the player's feet

}  // namespace

void BattleSceneController::Update() {
  auto& input = engine::input::Input::Instance();
  if (input.GetKeyDown("K")) {
    GameConfig::PrevBattle();
    return Reload();
  }
  if (input.GetKeyDown("L")) {
    GameConfig::NextBattle();
    return Reload();
  }
  // Desktop: Escape or Space does what a tap on the pause (or, while paused, the resume) button
  // would, so it is refused exactly when that button is hidden or not interactable.
  // A popup over the pause screen (the settings, the calibration) keeps the keys for itself, also in
  // the frame its Escape closed it; Space stays a lane key when bound.
  const bool spaceIsLane = battle::LaneOfKey("Space") >= 0;
  const PopupKeys* top = PopupKeys::Top();
  const bool keysOurs = !SettingsPanel::IsOpen() && !MenuKeyTaken() && (!top || &top->node() == pauseCanvas);
  if (keysOurs &&
      (input.GetKeyDown("Escape") || input.GetKeyDown("PadStart") || (!spaceIsLane && input.GetKeyDown("Space"))))
    PressPauseOrResume();
  // The application went to the background (focus lost, minimised): the battle pauses as its pause
  // button would, as soon as that button can be pressed (not during the first countdown's lead-in).
  if (engine::platform::Runtime::Instance().IsPaused() && !GameConfig::BattlePause && !won && !lost)
    PressPauseOrResume();
  if (GameConfig::BattlePause) return;
  if (timingMarkLeft_ > 0 && (timingMarkLeft_ -= engine::DeltaTime()) <= 0 && timingMark)
    timingMark->node().SetActive(false);

  // Keyboard lanes are the lane controller's (LaneInput), judged at each key's own moment.
  if (!lanes) return;
  float& health = lanes->tally.health;
  if (health > battle::BattleScore::kMaxHealth) health = battle::BattleScore::kMaxHealth;
  if (health < 0 && startGame) Lose();
  if (sldHealth) sldHealth->SetValue(std::max(0.f, health), false);
  if (scoreText) scoreText->text = "Score: " + std::to_string(lanes->tally.score);

  // The music starts once the lead-in has run on the battle clock.
  if (clock.Started() && clock.MusicDue() && !lost) {
    const double at = clock.StartMusic(timeStartSong);
    if (voice) {
      voice->SetTime(at);
      voice->Play();
    }
    if (inst) {
      inst->SetTime(at);
      inst->Play();
    }
    musicStarted_ = true;
    startGame = true;
    SetTouches(true);
  }
  if (!startGame) return;

  // The win: the vocal track reached the end (or ended by itself).
  const bool hasVoice = voice && voice->Clip();
  const double heard = hasVoice ? voice->Time() : currentTimeSong;
  const bool ended = hasVoice && !voice->IsPlaying() && !tracksPaused_;  // played to its end
  if (heard >= timeEndSong || ended) return Win();

  if (isWaitDadIdle) {
    deltaDadDt += engine::DeltaTime();
    if (deltaDadDt >= timeLoopNoteDad) PlayDadIdle();
  }
  time = static_cast<float>(clock.BattleMs());
  if (dadNoteIdx >= 0 && dadNoteIdx < static_cast<int32_t>(song.dadNotes.size()) &&
      time >= song.dadNotes[static_cast<size_t>(dadNoteIdx)].time) {
    PlayDadNote(song.dadNotes[static_cast<size_t>(dadNoteIdx)]);
    ++dadNoteIdx;
  }
  currentTimeSong = time / 1000.f;
  UpdateTimerBar();
}

void BattleSceneController::LateUpdate() {
  // One world unit per 100 canvas units, the stage covering the window.
  const engine::Rect screen = engine::ui::Canvas::ScreenRect();
  if (camera) camera->orthographicSize = screen.h * 0.5f / kWorldUnitPx;
  if (bgHolder) {
    const float cover = std::max(screen.w / 1080.f, screen.h / 1920.f);
    bgHolder->localScale = {cover, cover, 1};
  }
  // The player's mark above the player's side (bfHolder is the player's after the characters are
  // placed, also when playing as the opponent), in canvas units.
  if (playerMark && playerMark->node().ActiveSelf() && bfHolder) {
    const engine::Vec3 cam = camera ? camera->node().WorldPosition() : engine::Vec3{0, 0, 0};
    const engine::Vec3 feet = bfHolder->WorldPosition();
    playerMark->node().localPosition = {screen.w * 0.5f + (feet.x - cam.x) * kWorldUnitPx,
                                        screen.h * 0.5f + (feet.y + kPlayerMarkHeight - cam.y) * kWorldUnitPx, 0};
    // The countdown's pictures pop up at the mark's height on every screen shape: the mark gives way
    // while one shows and comes back when it is gone (a blink in time with the countdown).
    const bool countdownShown = imgStart && imgStart->node().ActiveInHierarchy() && imgStart->color.a > 0 &&
                                imgStart->node().localScale.x > 0;
    playerMark->color.a = countdownShown ? 0.f : 1.f;
  }
}

void BattleSceneController::PlayDadNote(const Note& n) {
  if (n.length > 0) {
    timeLoopNoteDad = std::max(n.length / 1000.f, 0.15f);
    isWaitDadIdle = true;
    deltaDadDt = 0;
  } else {
    isWaitDadIdle = false;
  }
  if (!n.charToSwap.empty()) {
    if (n.isGfNote) {
      OnSwapGfChar(n.charToSwap);
    } else {
      const int idx = IndexOf(listDadName, n.charToSwap);
      if (idx >= 0) {
        ShowAt(listDadObject, dadIdx, false);
        dadIdx = idx;
        ShowAt(listDadObject, dadIdx, true);
        SetIcon(dadIcon, n.charToSwap, false);
      }
    }
  }
  AnimCharacter* singer = n.isGfNote ? CurrentGf() : CurrentDad();
  if (singer) singer->Play(std::to_string(n.direct), n.length > 0);
}

void BattleSceneController::PlayBfIdle() {
  if (lanes) lanes->PlayBfIdle();
}

void BattleSceneController::PlayDadIdle() {
  isWaitDadIdle = false;
  deltaDadDt = 0;
  if (AnimCharacter* dad = CurrentDad()) dad->Play("idle", false);
  if (AnimCharacter* gf = CurrentGf()) gf->Play("idle", false);
}

void BattleSceneController::UpdateTimerBar() {
  if (!m_timerBar) return;
  const float span = timeEndSong - timeStartSong;
  const float p = span > 0 ? (currentTimeSong - timeStartSong) / span : 0.f;
  m_timerBar->SetFillAmount(std::clamp(p, 0.f, 1.f));
}
