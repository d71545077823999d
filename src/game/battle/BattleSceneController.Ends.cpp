// The battle's ends: win (result and best), loss, pause, retry and back.
#include "game/battle/BattleSceneController.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/battle/LaneController.h"
#include "game/battle/WinCanvas.h"
#include "game/core/BestRecords.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/TimingSettings.h"
#include "game/rules/BattleResult.h"

#include <cmath>

namespace {

using engine::services::ProgressionStatus;

constexpr const char* kThisScene = "BattleScene";

}  // namespace

// The flag tells Update that a silent vocal track was stopped on purpose; without it, a voice that
// is not playing counts as the end of the song.
void BattleSceneController::PauseTracks() {
  tracksPaused_ = true;
  if (voice) voice->Pause();
  if (inst) inst->Pause();
}

// Update calls this only after its own check that lanes is set, so lanes is used here without a
// test. Setting BattlePause makes later Updates return before the win check, so the result is
// shown and offered once.
void BattleSceneController::Win() {
  PauseTracks();
  GameConfig::BattlePause = true;
  startGame = false;
  won = true;
  // Moves the progress to the end before the bar is redrawn, since the win can come a little
  // before timeEndSong when the voice stops by itself.
  currentTimeSong = timeEndSong;
  UpdateTimerBar();
  HidePlayMarks();
  const battle::BattleScore& t = lanes->tally;
  engine::log::Info("battle: won {} with score {} ({} sick, {} good, {} bad, {} shit, {} miss)", songName, t.score,
                    t.sick, t.good, t.bad, t.shit, t.miss);
  if (winCanvas) winCanvas->Show(t.score, t.sick, t.good, t.bad, t.shit, t.miss);
  // The song's best, kept at once (leaving the result screen early keeps it too).
  const int32_t accuracy = battle::Accuracy(t.score, t.sick, t.good, t.bad, t.shit, t.miss);
  if (best::Offer(engine::store::Prefs(), GameConfig::GetCurrentSong(), accuracy, battle::RatingFor(accuracy).text))
    engine::log::Info("battle: a new best for {}: {}%", GameConfig::GetCurrentSong(), accuracy);
  const std::optional<double> mean = hitOffsets.Mean();
  if (hitOffsetText)
    hitOffsetText->text = mean ? fmt::format("Mean hit offset: {:+.1f} ms ({}), spread {:.1f} ms", *mean,
                                             *mean >= 0 ? "late" : "early", *hitOffsets.Spread())
                               : "";
  if (maxComboText) maxComboText->text = std::to_string(combo.maxCombo);
  // The button needs a mean of at least one millisecond either way: -12.4 shows it, 0.6 or no mean
  // at all hides it.
  if (applyOffsetButton) applyOffsetButton->node().SetActive(mean && std::fabs(*mean) >= 1.0);
}

// Adds the rounded mean to the stored offset: 20 ms stored and a mean of +12.6 give 33. The clock
// of this battle keeps the offset it was given in Awake.
void BattleSceneController::OnApplyOffsetClick() {
  const std::optional<double> mean = hitOffsets.Mean();
  if (!mean) return;
  // Hits that come late on average mean the sound is heard later than the device reports.
  timing::SetAudioOffsetMs(timing::AudioOffsetMs() + static_cast<int>(std::lround(*mean)));
  // Emptied so that the same hits cannot be added to the offset a second time.
  hitOffsets = {};
  if (applyOffsetButton) applyOffsetButton->node().SetActive(false);
  if (hitOffsetText) hitOffsetText->text = fmt::format("Audio offset now {:+d} ms", timing::AudioOffsetMs());
}

// BattlePause is left alone here, so Update goes on running: the cleared startGame keeps the
// health test from calling this again and stops Update before the win check, while lost keeps the
// music from starting.
void BattleSceneController::Lose() {
  startGame = false;
  lost = true;
  PauseTracks();
  engine::log::Info("battle: lost {} with score {}", songName, lanes ? lanes->tally.score : 0);
  GameUtils::LogBattle(ProgressionStatus::Fail, "");
  if (loseCanvas) loseCanvas->SetActive(true);
  HidePlayMarks();
  // The notes stop where they are: they are not left standing behind the loss panel.
  if (lanes)
    if (engine::Node* notes = lanes->node().Find("Notes")) notes->SetActive(false);
}

void BattleSceneController::OnPauseClick() {
  PauseTracks();
  GameConfig::BattlePause = true;
  if (pauseCanvas) pauseCanvas->SetActive(true);
}

void BattleSceneController::OnResetClick() {
  // The flag is static and outlives this scene, and both a pause and a win leave it true.
  GameConfig::BattlePause = false;
  Reload();
}

void BattleSceneController::OnBackClick() { OpenScene("TestScene"); }

void BattleSceneController::Reload() { OpenScene(kThisScene); }

// Finds the button by its node name, so renaming either node in the scene disables the keys and
// the automatic pause. A missing scene, node or button, or a hidden one, makes this do nothing.
void BattleSceneController::PressPauseOrResume() {
  if (auto* n = node().GetScene() ? node().GetScene()->Find(GameConfig::BattlePause ? "ResumeButton" : "PauseButton")
                                  : nullptr)
    if (auto* b = n->GetComponent<engine::ui::Button>(); b && n->ActiveInHierarchy()) b->Click();
}

// Touches are off from Awake until the music starts, and again while the countdown after a pause
// runs.
void BattleSceneController::SetTouches(bool on) {
  if (touches) touches->interactable = on;
}
