// The battle scene's tree. Interface sizes are canvas units for a 1080-wide screen: the progress bar
// and the health bar hang from the top edge, the lanes fill the screen (their receptors near the
// bottom), the countdown picture sits in the middle. The world shows one unit per 100 canvas units
// with the stage's design rectangle (1080 x 1920 pixels) centred on the origin.
#include "game/battle/BattleScene.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/battle/BattleKit.h"
#include "game/battle/BattleSceneController.h"
#include "game/battle/CalibrationScreen.h"
#include "game/battle/CharacterMaterial.h"
#include "game/battle/LaneController.h"
#include "game/battle/ResourceBattleArt.h"
#include "game/battle/WinCanvas.h"
#include "game/battle/WindowMetrics.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/framework/Audio.h"
#include "game/settings/SettingsPanel.h"
#include "game/startup/SceneWarmUp.h"
#include "game/ui/KeyFocus.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

namespace {

using namespace engine;
using gameui::AddButton;
using gameui::AddImage;
using gameui::AddRect;
using gameui::AddText;

// The design's centre is at pixel 960, so the floor lies 280 pixels below it, which is 2.8 units
// at 100 pixels per unit.
constexpr float kStageFloor = -2.8f;  // world y of the stage's floor line (1240 of 1920 design pixels)
constexpr Color kDim{0, 0, 0, 0.6f};

gameui::SpritePtr Picture(const char* path) { return assets::Resources::Instance().LoadSprite(path); }

// A picture button; where the content has no picture of that button, a plain one of its size with
// the label on it.
ui::Button* PictureButton(Node* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos, const char* picture,
                          const char* label) {
  if (auto sprite = gameui::FindPicture(picture)) return AddButton(parent, name, anchor, size, pos, sprite, "", 48);
  const auto plain =
      gameui::Picture(fmt::format("UI/Battle/Button{}x{}", static_cast<int>(size.x), static_cast<int>(size.y)));
  return AddButton(parent, name, anchor, size, pos, plain, label, 48);
}

// A full-screen panel dimming the battle, hidden until it is needed.
Node* Panel(Node* canvas, const char* name) {
  Node* panel = gameui::AddStretched(canvas, name);
  auto* dim = panel->AddComponent<ui::Image>();
  dim->color = kDim;
  // Takes the pointer across the whole screen, so presses beside the panel's buttons do not reach
  // the battle below.
  panel->AddComponent<ui::Blocker>();
  panel->SetActive(false);
  return panel;
}

Node* WorldAnchor(Node* parent, const char* name, Vec3 position, float scale) {
  Node* n = parent->AddChild(Node::Create(name));
  n->localPosition = position;
  n->localScale = {scale, scale, 1};
  return n;
}

void BuildHud(Node* canvas, BattleSceneController* c) {
  // Song progress along the top edge.
  Node* timerFrame = AddRect(canvas, "TimerFrame", {0.5f, 1}, {900, 26}, {0, -40});
  timerFrame->AddComponent<ui::Image>()->color = {0, 0, 0, 0.55f};
  c->m_timerBar = AddImage(timerFrame, "TimerBar", {0.5f, 0.5f}, {892, 18}, {0, 0}, nullptr, {1, 1, 1, 0.9f});
  c->m_timerBar->fill.method = render::FillMethod::Horizontal;
  c->m_timerBar->fill.origin = render::FillOrigin::Left;
  c->m_timerBar->fill.amount = 0;

  // Health: the opponent's part red from the left, the player's green from the right, 0..10.
  Node* healthNode = AddRect(canvas, "HealthBar", {0.5f, 1}, {820, 44}, {0, -120});
  auto* back = healthNode->AddComponent<ui::Image>();
  back->sprite = Picture("UI/BarFillRed");
  back->color = back->sprite ? Color::White() : Color{0.85f, 0.15f, 0.2f, 1};
  auto* fill = AddImage(healthNode, "HealthFill", {0.5f, 0.5f}, {820, 44}, {0, 0}, Picture("UI/BarFillGreen"));
  if (!fill->sprite) fill->color = {0.3f, 0.85f, 0.35f, 1};
  fill->fill.method = render::FillMethod::Horizontal;
  fill->fill.origin = render::FillOrigin::Right;
  auto* slider = healthNode->AddComponent<ui::Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->fill = fill;
  slider->interactable = false;
  slider->SetValue(5, false);
  c->sldHealth = slider;
  c->dadIcon = AddImage(healthNode, "DadIcon", {0, 0.5f}, {150, 150}, {-20, -10}, nullptr);
  c->bfIcon = AddImage(healthNode, "BfIcon", {1, 0.5f}, {150, 150}, {20, -10}, nullptr);
  c->dadIcon->preserveAspect = c->bfIcon->preserveAspect = true;
  c->dadIcon->color.a = c->bfIcon->color.a = 0;  // shown once the characters are known

  c->scoreText = AddText(canvas, "ScoreText", {0.5f, 1}, {700, 60}, {0, -200}, "Score: 0", 44);
  c->songText = AddText(canvas, "SongText", {0.5f, 1}, {700, 50}, {0, -255}, "", 34, {1, 1, 1, 0.8f});

  // Below the player's icon at the bar's right end, not over it.
  ui::Button* pause = PictureButton(canvas, "PauseButton", {1, 1}, {110, 110}, {-75, -285}, "UI/ButtonPause", "II");
  pause->onClick.AddListener([c] { c->OnPauseClick(); });

  // Which side the player plays: a mark over the player's character during the first countdown
  // (placed by the controller, which knows where the character stands).
  c->playerMark = AddText(canvas, "PlayerMark", {0, 0}, {300, 100}, {0, 0}, "YOU", 72, {1, 0.85f, 0.2f, 1});
  c->playerMark->outlineWidth = 6;
  c->playerMark->node().SetActive(false);

  // The combo and the early / late mark of the last tap hit, in the middle of the lanes (drawing only;
  // the settings' "COMBO" switch hides them).
  c->comboText = AddText(canvas, "ComboText", {0.5f, 0.5f}, {400, 120}, {0, 200}, "", 110, {1, 1, 1, 0.92f});
  c->comboText->outlineWidth = 6;
  AddText(&c->comboText->node(), "ComboLabel", {0.5f, 0.5f}, {300, 50}, {0, -80}, "COMBO", 40, {1, 1, 1, 0.8f})
      ->outlineWidth = 4;
  c->timingMark = AddText(canvas, "TimingMark", {0.5f, 0.5f}, {500, 64}, {0, 50}, "", 48);
  c->timingMark->outlineWidth = 5;

  // The countdown picture with its sound player.
  c->imgStart = AddImage(canvas, "Countdown", {0.5f, 0.55f}, {500, 250}, {0, 0}, nullptr);
  c->imgStart->preserveAspect = true;
  c->imgStart->color.a = 0;
  c->imgStart->node().AddComponent<sound::AudioSource>();
  c->listSpriteStart = {Picture("UI/Countdown/go"), Picture("UI/Countdown/set"), Picture("UI/Countdown/ready")};
  auto& res = assets::Resources::Instance();
  c->listSoundStart = {{res.LoadClip("Sounds/countdownGo"), res.LoadClip("Sounds/countdown1"),
                        res.LoadClip("Sounds/countdown2"), res.LoadClip("Sounds/countdown3")}};
}

void BuildPausePanel(Node* canvas, BattleSceneController* c) {
  Node* panel = Panel(canvas, "PausePanel");
  c->pauseCanvas = panel;
  // The stack keeps above the lane receptors at the bottom of a 9:16 screen (their tops near y 380).
  AddText(panel, "PauseTitle", {0.5f, 0.72f}, {800, 140}, {0, 0}, "PAUSED", 110);
  PictureButton(panel, "ResumeButton", {0.5f, 0.5f}, {420, 150}, {0, 200}, "UI/ButtonResume", "RESUME")
      ->onClick.AddListener([c] { c->OnResumeClick(); });
  PictureButton(panel, "ResetButton", {0.5f, 0.5f}, {420, 150}, {0, 20}, "UI/ButtonRetry", "RETRY")
      ->onClick.AddListener([c] { c->OnResetClick(); });
  PictureButton(panel, "BackButton", {0.5f, 0.5f}, {420, 150}, {0, -160}, "UI/ButtonBack", "BACK")
      ->onClick.AddListener([c] { c->OnBackClick(); });
  AddSettingsButton(panel, canvas, {0.5f, 0.5f}, {0, -330}, 120);
  // The tap-along calibration opens over the pause screen; the battle stays paused under it.
  PictureButton(panel, "CalibrateButton", {0.5f, 0.5f}, {420, 130}, {0, -480}, "UI/ButtonCalibrate", "CALIBRATE")
      ->onClick.AddListener([] { battle::OpenCalibration(); });
  // The arrows move between the buttons; Escape (and Start, Space) stay the battle's: they resume.
  panel->AddComponent<PopupKeys>();
}

void BuildLosePanel(Node* canvas, BattleSceneController* c) {
  Node* panel = Panel(canvas, "LosePanel");
  c->loseCanvas = panel;
  AddText(panel, "LoseTitle", {0.5f, 0.65f}, {900, 160}, {0, 0}, "<color=#ff4d5e>YOU LOST</color>", 120);
  PictureButton(panel, "LoseRetryButton", {0.5f, 0.5f}, {420, 150}, {0, 0}, "UI/ButtonRetry", "RETRY")
      ->onClick.AddListener([c] { c->OnResetClick(); });
  auto* back = PictureButton(panel, "LoseBackButton", {0.5f, 0.5f}, {420, 150}, {0, -190}, "UI/ButtonBack", "BACK");
  back->onClick.AddListener([c] { c->OnBackClick(); });
  panel->AddComponent<PopupKeys>()->back = back;
}

void BuildWinPanel(Node* canvas, BattleSceneController* c) {
  Node* panel = Panel(canvas, "WinPanel");
  auto* win = panel->AddComponent<WinCanvas>();
  c->winCanvas = win;
  auto frame = gameui::Picture("UI/PanelDark");
  Node* box = &AddImage(panel, "WinFrame", {0.5f, 0.5f}, {900, 1300}, {0, 0}, frame)->node();
  AddText(box, "WinTitle", {0.5f, 1}, {800, 130}, {0, -100}, "<color=#ffd23f>SONG CLEARED</color>", 90);

  Node* counts = AddRect(box, "CountGroup", {0.5f, 0.5f}, {800, 700}, {0, 120});
  win->countGroup = counts;
  struct Row {
    const char* label;
    const char* name;
    ui::Text** field;
  };
  const Row rows[] = {{"SICK", "SickText", &win->txtSick},
                      {"GOOD", "GoodText", &win->txtGood},
                      {"BAD", "BadText", &win->txtBad},
                      {"SHIT", "ShitText", &win->txtShit},
                      {"MISS", "MissText", &win->txtMiss},
                      {"ACCURACY", "AccuracyText", &win->txtScore},
                      {"MAX COMBO", "MaxComboText", &c->maxComboText}};
  // Seven rows between the title and the rating badge.
  float y = 300;
  constexpr float kRowStep = 84;
  for (const Row& row : rows) {
    ui::Text* label =
        AddText(counts, std::string(row.name) + "Label", {0.5f, 0.5f}, {420, 86}, {-190, y}, row.label, 56);
    label->style.halign = render::HAlign::Left;
    ui::Text* value = AddText(counts, row.name, {0.5f, 0.5f}, {340, 86}, {210, y}, "0", 56);
    value->style.halign = render::HAlign::Right;
    *row.field = value;
    y -= kRowStep;
  }

  Node* result = AddRect(box, "ResultGroup", {0.5f, 0}, {800, 330}, {0, 390});
  win->daResultGroup = result;
  win->daRatingResult =
      AddImage(result, "RatingBadge", {0.5f, 0.5f}, {260, 260}, {-170, 0}, gameui::Picture("UI/Battle/RatingBadge"));
  win->txtRating = AddText(&win->daRatingResult->node(), "RatingText", {0.5f, 0.5f}, {200, 160}, {0, 0}, "",
                           110);  // inside the disc
  AddImage(result, "RewardCoin", {0.5f, 0.5f}, {100, 100}, {90, 0}, gameui::Picture("UI/Battle/RewardCoin"));
  win->txtReward = AddText(result, "RewardText", {0.5f, 0.5f}, {200, 110}, {220, 0}, "0", 80);

  // The mean offset of the player's hits, with one button to take it into the audio offset: a row
  // of the frame between the rating and RETRY / BACK (below the frame lie the lane receptors).
  c->hitOffsetText = AddText(box, "HitOffsetText", {0.5f, 0}, {460, 90}, {-170, 210}, "", 34, {1, 1, 1, 0.9f});
  c->applyOffsetButton =
      PictureButton(box, "ApplyOffsetButton", {0.5f, 0}, {300, 100}, {240, 210}, "UI/ButtonApply", "APPLY");
  c->applyOffsetButton->onClick.AddListener([c] { c->OnApplyOffsetClick(); });
  c->applyOffsetButton->node().SetActive(false);

  PictureButton(box, "WinRetryButton", {0.5f, 0}, {360, 140}, {-200, 90}, "UI/ButtonRetry", "RETRY")
      ->onClick.AddListener([c] { c->OnResetClick(); });
  auto* back = PictureButton(box, "WinBackButton", {0.5f, 0}, {360, 140}, {200, 90}, "UI/ButtonBack", "BACK");
  back->onClick.AddListener([c] { c->OnBackClick(); });
  panel->AddComponent<PopupKeys>()->back = back;

  auto& res = assets::Resources::Instance();
  win->scoreCount = panel->AddChild(Node::Create("ScoreCount"))->AddComponent<sound::AudioSource>();
  win->scoreCount->SetClip(res.LoadClip("Sounds/tick"));
  win->scoreCount->SetLoop(true);
  win->stamp = panel->AddChild(Node::Create("Stamp"))->AddComponent<sound::AudioSource>();
  win->stamp->SetClip(res.LoadClip("Sounds/stamp"));
}

}  // namespace

void BuildBattleScene(Scene& scene) {
  auto* camera = scene.CreateRoot("Main Camera")->AddComponent<ui::CameraComponent>();
  camera->background = {0.05f, 0.03f, 0.1f, 1};

  // The controller first: the lanes take its clock.
  Node* controllerNode = scene.CreateRoot("BattleSceneController");
  auto* c = controllerNode->AddComponent<BattleSceneController>();
  controllerNode->AddComponent<CharacterMaterial>();
  c->camera = camera;
  c->voice =
      controllerNode->AddChild(Node::Create("Voice"))->AddComponent<sound::AudioSource>(Vask::Audio::kMusicOutput);
  c->inst = controllerNode->AddChild(Node::Create("Inst"))->AddComponent<sound::AudioSource>(Vask::Audio::kMusicOutput);

  Node* stage = scene.CreateRoot("Stage");
  c->bgHolder = WorldAnchor(stage, "Background", {0, 0, 0}, 1);
  c->gfHolder = WorldAnchor(stage, "GfHolder", {0, kStageFloor + 0.9f, 0}, 0.75f);
  c->dadHolder = WorldAnchor(stage, "DadHolder", {-2.3f, kStageFloor, 0}, 0.9f);
  c->bfHolder = WorldAnchor(stage, "BfHolder", {2.3f, kStageFloor, 0}, 0.9f);

  Node* canvas = scene.CreateRoot("BattleCanvas");
  canvas->AddComponent<ui::Canvas>();
  c->touches = canvas->AddComponent<ui::CanvasGroup>();
  battle::ResourceBattleArt art;
  const int noteSkin = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::NOTE, 0);
  const int effect = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::EFFECT, 0);
  battle::PlayerLanes lanes =
      battle::BuildPlayerLanes(canvas, art, noteSkin, effect, battle::WindowMetrics(), &c->clock);
  c->lanes = lanes.controller;
  BuildHud(canvas, c);

  Node* panels = scene.CreateRoot("PanelCanvas");
  panels->AddComponent<ui::Canvas>()->sortingOrder = 10;
  BuildPausePanel(panels, c);
  BuildLosePanel(panels, c);
  BuildWinPanel(panels, c);
}

namespace {

// What the battle's first frame loads that takes long: its sheet, the hit effect and the note skin.
// Read ahead while the change to it is under way.
SceneWarmUp::List BattleFirstFrameLoads() {
  const int noteSkin = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::NOTE, 0);
  const int effect = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::EFFECT, 0);
  return {{SceneWarmUp::Kind::Picture, "UI/Battle/RatingBadge"},
          {SceneWarmUp::Kind::Character, "Effects/effect" + std::to_string(effect)},
          {SceneWarmUp::Kind::Character, "Notes/Note" + std::to_string(noteSkin)}};
}

}  // namespace

void RegisterBattleScene() {
  SceneManager::Instance().Register(kBattleSceneName, BuildBattleScene);
  SceneWarmUp::Set(kBattleSceneName, BattleFirstFrameLoads);
}
