/*
 * Prepares a battle before its content loads and connects the controller to the lanes, the clock
 * and the swap signals. Awake resets the state, shares one GameClock with the lane controller and
 * the note spawner, applies the stored offsets and builds the background, so the scene's
 * references must be set before it runs. From then on each judgement comes from the lanes through
 * onJudged into the hit statistics and ShowJudgement, which updates the combo and starts the timer
 * that Update runs down to hide the early / late mark. The scene helpers are static, so they work
 * without a controller.
 */
#include "game/battle/BattleSceneController.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/battle/LaneController.h"
#include "game/battle/LaneInput.h"
#include "game/battle/NoteSpawnController.h"
#include "game/battle/TimingLog.h"
#include "game/battle/WindowMetrics.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/core/PlayerSettings.h"
#include "game/core/TimingSettings.h"
#include "game/framework/GameSignals.h"
#include "game/rules/NoteGeometry.h"
#include "game/startup/SceneLoader.h"

namespace {

using engine::services::ProgressionStatus;

// The background template: its layers as world sprites under `holder`, the design rectangle centred
// on the holder at one world unit per 100 design pixels.
void BuildBackground(engine::Node* holder, const engine::assets::StageTemplate& stage) {
  constexpr float kWorldUnitPx = BattleSceneController::kWorldUnitPx;
  for (const auto& layer : stage.layers) {
    engine::Node* n = holder->AddChild(engine::Node::Create(layer.name));
    auto* r = n->AddComponent<engine::ui::SpriteRenderer>();
    r->sprite = layer.sprite;
    r->color = layer.color;
    r->sortingOrder = layer.sortingOrder;
    const engine::Vec2 centre = layer.position + layer.size * 0.5f;
    // Layers are placed from the top left with y pointing down, while the world's y points up,
    // hence the reversed subtraction. On a 1080 x 1920 stage, a 1080 x 960 layer at (0, 0) has its
    // centre at (540, 480) and lands at (0, 4.8).
    n->localPosition = {(centre.x - stage.size.x * 0.5f) / kWorldUnitPx,
                        (stage.size.y * 0.5f - centre.y) / kWorldUnitPx, 0};
    if (layer.sprite) {
      const engine::Vec2 px = layer.sprite->FrameSize();
      // Stretches the picture to the layer's size: a frame 540 wide in a layer 1080 wide gets an x
      // scale of 2. An empty frame keeps its scale, which avoids a division by zero.
      if (px.x > 0 && px.y > 0) n->localScale = {layer.size.x / px.x, layer.size.y / px.y, 1};
    }
  }
}

}  // namespace

void BattleSceneController::OpenScene(const std::string& name) {
  if (SceneLoader::instance) SceneLoader::instance->LoadScene(name, true);
  else engine::log::Error("battle: no scene loader to open {}", name);
}

void BattleSceneController::HideLoadingScreen() {
  if (SceneLoader::instance) SceneLoader::instance->UnLoad();
}

void BattleSceneController::Awake() {
  battleAsDad = GameConfig::BattleAsDad;
  songName = GameConfig::ParseSongname(GameConfig::GetCurrentSong());
  GameUtils::LogBattle(ProgressionStatus::Start, "");
  GameConfig::BattlePause = false;
  noteIdx = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::NOTE, 0);
  effectIdx = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::EFFECT, 0);
  SetTouches(false);
  dadNoteIdx = 0;
  time = 0;
  startGame = false;
  dadIdx = bfIdx = gfIdx = 0;
  const battle::ScreenMetrics m =
      lanes && lanes->noteSpawnController ? lanes->noteSpawnController->metrics : battle::WindowMetrics();
  // Kept in seconds; AfterFirstCountdown turns it back into milliseconds for the clock.
  timeStartMusic = battle::LeadInMs(m) / 1000.f;
  if (lanes) {
    lanes->tally = battle::BattleScore{};
    lanes->battleAsDad = battleAsDad;
    // The lanes and the spawner hold the address of this member, so they must not use it after the
    // controller is gone.
    lanes->clock = &clock;
    if (lanes->noteSpawnController) lanes->noteSpawnController->clock = &clock;
  }
  clock.FollowSource(voice);
  // The player's calibrated offsets: judging and notes follow the sound as heard, notes are drawn
  // ahead of the display's delay.
  const timing::Offsets offsets = timing::LoadOffsets();
  clock.audioOffsetMs = offsets.audioMs;
  if (lanes && lanes->noteSpawnController) lanes->noteSpawnController->visualOffsetMs = offsets.visualMs;
  if (lanes) {
    // A handler set earlier is kept and called last, so taking over onJudged does not cut it off.
    auto previous = std::move(lanes->onJudged);
    lanes->onJudged = [this, previous](const battle::Judgement& j) {
      // Holds and misses are left out so that the mean reflects only the timing of real taps.
      if (!j.hold && j.type != EatType::MISS) hitOffsets.Add(j.offsetMs);
      ShowJudgement(j);
      if (previous) previous(j);
    };
  }
  if (lanes && battle::TimingLogEnabled()) {
    lanes->onPress = [this](const battle::LaneEvent& e, double atMs, const battle::Judgement* hit) {
      // Until the music has started there is no track position to compare the press with, so
      // nothing is logged.
      if (!voice || !clock.MusicStarted()) return;
      battle::TimingLogLine line;
      line.stamp = e.time;
      line.lane = e.lane;
      line.heardMs = clock.SpawnMsOfTrack(voice->HeardTimeAt(e.time));
      line.judgedMs = atMs;
      // A press that hit no note is still logged, without a type or an offset.
      if (hit) {
        line.judged = true;
        line.type = NameOf(hit->type).data();
        line.offsetMs = hit->offsetMs;
      }
      battle::WriteTimingLog(line);
    };
  }

  // Background by the equipped stage.
  if (bgHolder) {
    const std::string path =
        "Background/GameplayWeek" + std::to_string(Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::BACKGROUND, 0));
    // A stage that does not load is only logged; the battle goes on without a background.
    if (auto stage = engine::assets::Resources::Instance().LoadStage(path)) BuildBackground(bgHolder, *stage);
    else engine::log::Error("battle: no background {}", path);
  }
  if (songText) songText->text = GameConfig::GetCurrentSong();
  showCombo = PlayerSettings::Current().showCombo;
  HidePlayMarks();
  UpdateTimerBar();
}

void BattleSceneController::HidePlayMarks() {
  // With the timer at zero, Update no longer counts it down.
  timingMarkLeft_ = 0;
  if (comboText) comboText->node().SetActive(false);
  if (timingMark) timingMark->node().SetActive(false);
}

void BattleSceneController::ShowJudgement(const battle::Judgement& j) {
  // Counted before the early return, so the longest combo on the result screen is right even when
  // the counter is not drawn.
  combo.Take(j);
  if (!showCombo || won || lost) return;
  if (comboText) {
    comboText->node().SetActive(combo.combo > 0);
    comboText->text = std::to_string(combo.combo);
  }
  if (timingMark && !j.hold && j.type != EatType::MISS) {
    // Rounded to whole milliseconds before the side is chosen: -12.4 reads "EARLY -12 ms", 8.6
    // reads "LATE +9 ms", and -0.3 rounds to 0 and counts as late.
    const long ms = std::lround(j.offsetMs);
    timingMark->text = ms < 0 ? fmt::format("<color=#5cc8ff>EARLY {} ms</color>", ms)
                              : fmt::format("<color=#ffa040>LATE +{} ms</color>", ms);
    timingMark->node().SetActive(true);
    // Each new tap hit restarts the full time, so quick hits keep the mark on screen.
    timingMarkLeft_ = kTimingMarkSeconds;
  }
}

// Listening is bound to the enabled state, so it is set up here and not in Awake.
void BattleSceneController::OnEnable() {
  Signals::Get<SwapBfCharSignal>().Listen(this, &BattleSceneController::OnSwapBfChar, engine::Until::Disabled);
  Signals::Get<SwapGfCharSignal>().Listen(this, &BattleSceneController::OnSwapGfChar, engine::Until::Disabled);
}
