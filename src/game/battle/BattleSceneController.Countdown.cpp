// The battle's countdowns (the first one and the one after a pause) and the start of the music.
#include "game/battle/BattleSceneController.h"

#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/battle/LaneController.h"
#include "game/battle/NoteSpawnController.h"
#include "game/core/GameConfig.h"

// Takes about five seconds: one second of waiting, then four one-second steps with k going from 3
// down to 0. Both callers co_await it, so what they do next waits for the last step to run out.
engine::flow::Task BattleSceneController::Countdown() {
  co_await engine::flow::Seconds(1);
  auto* player = imgStart ? imgStart->node().GetComponent<engine::sound::AudioSource>() : nullptr;
  for (int k = 3; k >= 0; --k) {
    if (player && listSoundStart[static_cast<size_t>(k)]) player->PlayOneShot(listSoundStart[static_cast<size_t>(k)]);
    // There are four sounds but only three pictures, so step 3 is heard without a picture and
    // index 3 never reaches listSpriteStart.
    if (k <= 2 && imgStart) {
      imgStart->sprite = listSpriteStart[static_cast<size_t>(k)];
      if (imgStart->sprite) imgStart->SetNativeSize();
      imgStart->color.a = imgStart->sprite ? 1.f : 0.f;
      engine::Node* n = &imgStart->node();
      n->SetActive(true);
      n->localScale = {1, 1, 1};
      engine::ui::KillTweens(n);
      // After half a second the scale drops to zero, which LateUpdate reads as no picture showing,
      // so the player's mark returns for the rest of the step.
      engine::ui::DOScale(n, 1.7f, 0.5).OnComplete([n] { n->localScale = {0, 0, 0}; });
    }
    co_await engine::flow::Seconds(1);
  }
}

engine::flow::Task BattleSceneController::AfterFirstCountdown() {
  if (playerMark) playerMark->node().SetActive(true);
  co_await Countdown();
  if (playerMark) playerMark->node().SetActive(false);
  // The music follows the lead-in on the battle clock, which stands still while paused.
  clock.Start(startTimeWithCurChar, timeStartMusic * 1000.0);
  if (lanes && lanes->noteSpawnController) lanes->noteSpawnController->StartSpawn(song.bfNotes, startTimeWithCurChar);
}

void BattleSceneController::OnResumeClick() {
  if (pauseCanvas) pauseCanvas->SetActive(false);
  SetTouches(false);
  // A countdown still running is stopped first, so two cannot overlap. BattlePause stays true
  // until ResumeSequence has counted down, and Update returns early until then.
  if (countdown_) engine::StopCoroutine(countdown_);
  countdown_ = engine::StartCoroutine(*this, ResumeSequence());
}

engine::flow::Task BattleSceneController::ResumeSequence() {
  co_await Countdown();
  GameConfig::BattlePause = false;
  SetTouches(true);
  if (musicStarted_) {
    tracksPaused_ = false;
    if (voice) voice->UnPause();
    if (inst) inst->UnPause();
  }
}
