// The gacha scene's tree: the claw-crane cabinet in the middle of the screen (marquee, glass box with
// the claw and the prize pile, the control panel with the lever, the cost label and the big button, the
// prize tray), the top bar (menu or back, the coin chip), the reward window and the dismantle popup.
// Sizes are canvas units; the cabinet is centred and the top bar hangs from the top edge. Pictures come
// from the content where it has them ("Gacha/...") and are drawn in code otherwise; so are the sounds.
#include "game/economy/GachaScene.h"
#include "game/framework/Audio.h"

#include "engine/assets/Resources.h"
#include "engine/audio/Clip.h"
#include "engine/flow/Ease.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/minigames/ClawCrane.h"
#include "game/minigames/Flare.h"
#include "game/minigames/RewardWindow.h"
#include "game/minigames/Smoke.h"
#include "game/minigames/Spawner.h"
#include "game/popups/DismantlePopupController.h"
#include "game/popups/PopupManager.h"
#include "game/popups/Rotator.h"
#include "game/selection/MenuButtonController.h"
#include "game/ui/ImageAnimator.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace engine;
using namespace gameui;
namespace names = gachanames;

constexpr Color kInk{0.12f, 0.07f, 0.24f, 1};
constexpr float kPi = 3.14159265f;

// Cabinet layout, from the cabinet's centre (it is 960 x 1600).
constexpr Vec2 kCabinet{960, 1600};
constexpr float kMarqueeY = 700;  // centre of the marquee
constexpr Vec2 kGlass{840, 820};
constexpr float kGlassY = 170;   // centre of the glass box
constexpr float kPanelY = -390;  // centre of the control panel
constexpr float kTrayY = -640;   // centre of the prize tray
constexpr Vec2 kCard{300, 380};  // drawn at half size in the machine, 1.5 x in the window

// --- sounds synthesised in code ---

audio::ClipPtr ClipOr(const char* path, audio::ClipPtr (*make)()) {
  auto& res = assets::Resources::Instance();
  if (!res.Root().empty() && res.Exists(path, assets::ResourceKind::Audio))
    if (auto clip = res.LoadClip(path)) return clip;
  return make();
}

audio::ClipPtr Stereo(const char* name, int rate, std::vector<float> mono) {
  std::vector<float> stereo(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
  return audio::Clip::FromSamples(name, rate, std::move(stereo));
}

// A bouncy arcade loop: bass on the beat, a bell arpeggio over C, Am, F, G (8 bars at 120 bpm).
audio::ClipPtr SynthMusic() {
  const int rate = 32000;
  const double beat = 0.5;
  const int bars = 8;
  const size_t n = static_cast<size_t>(bars * 4 * beat * rate);
  std::vector<float> out(n, 0.f);
  static const int roots[] = {48, 45, 41, 43};
  static const int chord[][3] = {{0, 4, 7}, {0, 3, 7}, {0, 4, 7}, {0, 4, 7}};
  auto note = [&](double start, double len, int midi, double vol, int harmonics) {
    const double f = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    const size_t s0 = static_cast<size_t>(start * rate);
    for (size_t i = 0; i < static_cast<size_t>(len * rate) && s0 + i < n; ++i) {
      const double t = static_cast<double>(i) / rate;
      const double env = std::exp(-t * 6) * std::min(1.0, t * 400);
      double v = 0;
      for (int h = 1; h <= harmonics; ++h) v += std::sin(2 * M_PI * f * h * t) / (h * h);
      out[s0 + i] += static_cast<float>(vol * env * v);
    }
  };
  for (int bar = 0; bar < bars; ++bar) {
    const int root = roots[bar % 4];
    const double t0 = bar * 4 * beat;
    for (int b = 0; b < 4; ++b) note(t0 + b * beat, beat * 0.9, root - 12 + (b % 2 ? 7 : 0), 0.28, 3);
    for (int k = 0; k < 8; ++k) {
      const int step = chord[bar % 4][k % 3] + (k >= 4 ? 12 : 0);
      note(t0 + k * beat / 2, beat, root + 24 + step, 0.09, 2);
    }
  }
  return Stereo("gacha music", rate, std::move(out));
}

// The claw's motor hum (a loop of a whole number of cycles).
audio::ClipPtr SynthHum() {
  const int rate = 32000;
  std::vector<float> out(static_cast<size_t>(rate));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(0.05 * std::sin(2 * M_PI * 110 * t) + 0.025 * std::sin(2 * M_PI * 220 * t) +
                                0.012 * std::sin(2 * M_PI * 330 * t) * (1 + std::sin(2 * M_PI * 4 * t)));
  }
  return Stereo("claw hum", rate, std::move(out));
}

// The gantry's whirr while the claw travels (a loop; played at volume 0 when idle).
audio::ClipPtr SynthMove() {
  const int rate = 32000;
  std::vector<float> out(static_cast<size_t>(rate / 2));
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> noise(-1, 1);
  float lp = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    lp += (noise(rng) - lp) * 0.08f;
    out[i] =
        static_cast<float>(0.5 * lp + 0.3 * std::sin(2 * M_PI * 180 * t) * (0.6 + 0.4 * std::sin(2 * M_PI * 30 * t)));
  }
  return Stereo("claw move", rate, std::move(out));
}

// The prize landing in the tray: a thump and a bright chime.
audio::ClipPtr SynthLand() {
  const int rate = 32000;
  std::vector<float> out(static_cast<size_t>(rate * 0.9));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double thump = 0.5 * std::exp(-t * 30) * std::sin(2 * M_PI * (90 - 40 * t) * t);
    const double chime = t > 0.05 ? 0.18 * std::exp(-(t - 0.05) * 5) *
                                        (std::sin(2 * M_PI * 1318.5 * t) + 0.6 * std::sin(2 * M_PI * 1975.5 * t))
                                  : 0.0;
    out[i] = static_cast<float>(thump + chime);
  }
  return Stereo("prize land", rate, std::move(out));
}

// A lamp of the marquee strip: placed after the lamps before it, blinking in turn.
class MarqueeBulb : public Cloneable<MarqueeBulb> {
 public:
  void Start() override {
    const int index = node().SiblingIndex();
    node().localPosition.x = -420 + 60.f * static_cast<float>(index - 1);  // the prototype is first
    phase_ = static_cast<float>(index % 2);
  }
  void Update() override {
    if (auto* img = node().GetComponent<ui::Image>()) {
      const float t = static_cast<float>(Time().timeSinceSceneLoad) * 3 + phase_;
      img->color.a = std::fmod(t, 2.f) < 1 ? 1.f : 0.35f;
    }
  }

 private:
  float phase_ = 0;
};

// --- parts ---

ui::Image* Centered(Node* parent, std::string name, Vec2 size, Vec2 pos, SpritePtr sprite,
                    Color color = Color::White()) {
  return AddImage(parent, std::move(name), {0.5f, 0.5f}, size, pos, std::move(sprite), color);
}

ui::CanvasGroup* Hint(Node* parent, const char* name, Vec2 pos, const char* text) {
  Node* n = AddRect(parent, name, {0.5f, 0.5f}, {300, 100}, pos);
  auto* group = n->AddComponent<ui::CanvasGroup>();
  Centered(n, std::string(name) + "Bubble", {300, 100}, {0, 0}, Picture("UI/Gacha/Hint"));
  auto* t = AddText(n, std::string(name) + "Text", {0.5f, 0.5f}, {290, 90}, {0, 2}, text, 46, kInk);
  t->outlineWidth = 0;
  // A gentle bob draws the eye.
  ui::DOLocalMove(n, {pos.x, pos.y + 18, 0}, 0.6).SetEase(flow::Ease::InOutSine).SetLoops(-1, flow::LoopType::Yoyo);
  return group;
}

Option BuildCard(Node* parent, int kind) {
  Option o;
  Node* card = AddRect(parent, fmt::format("PrizeCard{}", kind), {0.5f, 0.5f}, kCard, {0, 0});
  o.Visualization = card;
  Centered(card, "CardFrame", kCard, {0, 0}, Picture(fmt::format("UI/Gacha/Card{}", kind)));
  Centered(card, "CardWindow", {250, 250}, {0, 40}, Picture("UI/Gacha/CardWindow"));
  if (kind == 0) {
    auto* bg = Centered(card, "BgReward", {236, 236}, {0, 40}, nullptr);
    bg->preserveAspect = true;
    o.bgReward = bg;
  } else if (kind == 1 || kind == 2) {
    auto* img = Centered(card, kind == 1 ? "EffectReward" : "NoteReward", {240, 240}, {0, 40}, nullptr);
    img->preserveAspect = true;
    auto* anim = img->node().AddComponent<ImageAnimator>();
    (kind == 1 ? o.effectReward : o.noteReward) = anim;
  } else {
    auto* song = Centered(card, "SongReward", {230, 230}, {0, 40}, nullptr);
    song->preserveAspect = true;
    o.songReward = song;
    // Between the picture window and the frame's border (a long name shrinks rather than crossing it).
    auto* name = AddText(card, "SongName", {0.5f, 0.5f}, {260, 84}, {0, -133}, "", 38);
    o.songName = name;
  }
  return o;
}

void BuildRewardWindow(Node* canvas, RewardWindow*& window) {
  Node* root = AddStretched(canvas, names::kRewardWindow);
  window = root->AddComponent<RewardWindow>();
  window->group = root->AddComponent<ui::CanvasGroup>();
  auto* dim = AddImage(root, "GachaRewardDim", {0.5f, 0.5f}, {0, 0}, {0, 0}, nullptr, {0.03f, 0.01f, 0.08f, 0.82f});
  dim->node().GetComponent<ui::RectTransform>()->Stretch();
  dim->raycastTarget = true;

  Node* shine = AddRect(root, "GachaRewardShine", {0.5f, 0.55f}, {1000, 1000}, {0, 0});
  window->shineGroup = shine->AddComponent<ui::CanvasGroup>();
  auto* rays =
      Centered(shine, "GachaRewardRays", {1000, 1000}, {0, 0}, Picture("UI/Gacha/Rays"), {1, 0.85f, 0.4f, 0.85f});
  rays->node().AddComponent<Rotator>()->rotationSpeed = 18;
  auto* rays2 =
      Centered(shine, "GachaRewardRays2", {760, 760}, {0, 0}, Picture("UI/Gacha/Rays2"), {1, 0.5f, 0.8f, 0.6f});
  rays2->node().AddComponent<Rotator>()->rotationSpeed = -26;
  Centered(shine, "GachaRewardGlow", {560, 560}, {0, 0}, Picture("UI/Gacha/Puff"), {1, 0.95f, 0.7f, 0.7f});
  // Soft puffs rising behind the prize.
  Node* smokeRoot = AddRect(shine, "GachaRewardSmoke", {0.5f, 0.5f}, {10, 10}, {0, -260});
  auto* puff = Centered(smokeRoot, "Puff", {100, 100}, {0, 0}, Picture("UI/Gacha/Puff"), {1, 0.8f, 0.95f, 0.5f});
  auto* smoke = smokeRoot->AddComponent<Smoke>();
  smoke->prototype = &puff->node();
  smoke->smokeParticlesCount = 7;
  smoke->spawnShift = 220;
  smoke->minSize = 120;
  smoke->maxSize = 260;
  smoke->minHeight = 200;
  smoke->maxHeight = 520;
  smoke->colorOverRatio = [](float k) { return Color{1, 0.8f, 0.95f, 0.45f * std::sin(k * kPi)}; };

  auto* title =
      AddText(root, "GachaRewardTitle", {0.5f, 0.55f}, {1000, 130}, {0, 470}, "YOU GOT IT!", 96, {1, 0.9f, 0.35f, 1});
  (void)title;
  Node* target = AddRect(root, "GachaRewardTarget", {0.5f, 0.55f}, kCard, {0, 0});
  target->localScale = {1.5f, 1.5f, 1};
  window->rewardTargetPosition = target;

  Node* flares = AddRect(root, "GachaRewardFlares", {0.5f, 0.55f}, {10, 10}, {0, 0});
  const SpritePtr sparkle = Picture("UI/Gacha/Sparkle");
  for (int i = 0; i < 10; ++i) {
    auto* img = Centered(flares, fmt::format("Flare{}", i), {70, 70}, {0, 0}, sparkle);
    auto* flare = img->node().AddComponent<Flare>();
    flare->maxPositionRadiusVectorLength = 430;
    flare->alphaOverLifeTime = [](float t) { return 0.5f + 0.5f * std::sin(t * 1.7f); };
  }
  window->flares = flares;

  window->greenBtn = Picture("UI/Gacha/ButtonGreen");
  window->yellowBtn = Picture("UI/Gacha/ButtonYellow");
  window->blueBtn = Picture("UI/Gacha/ButtonBlue");
  auto* claim = AddButton(root, names::kClaim, {0.5f, 0.55f}, {460, 150}, {0, -560}, window->greenBtn);
  window->btnClaim = claim;
  window->btnClaimImg = claim->node().GetComponent<ui::Image>();
  window->txtBtnClaim = AddText(&claim->node(), names::kClaimLabel, {0.5f, 0.5f}, {440, 130}, {0, 4}, "claim", 72);

  // The equip switch: a box with a tick and its caption.
  auto* box = AddImage(root, names::kEquip, {0.5f, 0.55f}, {90, 90}, {-170, -410}, Picture("UI/Gacha/CheckBox"));
  box->raycastTarget = true;
  auto* toggle = box->node().AddComponent<ui::Toggle>();
  toggle->targetGraphic = box;
  toggle->checkmark = Centered(&box->node(), "RewardEquipTick", {70, 70}, {0, 0}, Picture("UI/Check"));
  toggle->SetIsOn(true, false);
  auto* caption = AddText(&box->node(), "RewardEquipText", {0.5f, 0.5f}, {360, 80}, {240, 0}, "EQUIP", 54);
  caption->style.wrap = false;
  caption->style.halign = render::HAlign::Left;
  window->tglEquipt = toggle;
  window->txtEquipt = caption;
  root->SetActive(false);
}

}  // namespace

void BuildGachaScene(Scene& scene) {
  PopupManager::Ensure();
  auto* camera = scene.CreateRoot("Main Camera")->AddComponent<ui::CameraComponent>();
  camera->background = {0.08f, 0.03f, 0.20f, 1};

  Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  auto* backdrop = AddImage(canvas, "GachaBackdrop", {0.5f, 0.5f}, {0, 0}, {0, 0}, Picture("Gacha/Backdrop"));
  backdrop->node().GetComponent<ui::RectTransform>()->Stretch();

  // --- the cabinet ---
  Node* cabinet = AddRect(canvas, "GachaMachine", {0.5f, 0.5f}, kCabinet, {0, -30});
  Centered(cabinet, "CabinetBody", {920, 1420}, {0, -60}, Picture("Gacha/Box"));
  Centered(cabinet, "CabinetInset", {880, 860}, {0, kGlassY}, Picture("UI/Gacha/GlassFrame"));

  // The glass box: its back wall, the pile, the claw, then the glass itself; clipped to the box.
  Node* glass = AddRect(cabinet, "GlassBox", {0.5f, 0.5f}, kGlass, {0, kGlassY});
  glass->AddComponent<ui::RectMask>();
  Centered(glass, "GlassBack", kGlass, {0, 0}, Picture("Gacha/GlassBack"));
  Centered(glass, "PrizePile", {840, 300}, {0, -kGlass.y / 2 + 150}, Picture("Gacha/Prizes"));
  Node* optionsRoot = AddRect(glass, "PrizeCards", {0.5f, 0.5f}, kCard, {0, -300});
  // The two ends of the claw's travel: home on the right (over the chute), the far end on the left.
  Node* first = AddRect(glass, "ClawHome", {0.5f, 0.5f}, {10, 10}, {300, 300});
  Node* second = AddRect(glass, "ClawFar", {0.5f, 0.5f}, {10, 10}, {-300, 300});
  Node* claw = AddRect(glass, "Claw", {0.5f, 0.5f}, {160, 120}, {300, 300});
  Node* extension = AddRect(claw, "ClawExtention", {0.5f, 0.5f}, {160, 120}, {0, 0});
  auto* cable = Centered(extension, "ClawCable", {16, 1000}, {0, 0}, Picture("Gacha/Cable"));
  cable->node().GetComponent<ui::RectTransform>()->pivot = {0.5f, 0};
  cable->node().localPosition = {0, 40, 0};
  Node* hand = AddRect(extension, "ClawHand", {0.5f, 0.5f}, kCard, {0, -130});
  hand->localScale = {0.4f, 0.4f, 1};
  auto finger = [&](bool left) {
    auto* f = Centered(extension, left ? "ClawLeft" : "ClawRight", {70, 170}, {0, 0},
                       Picture(left ? "Gacha/FingerLeft" : "Gacha/FingerRight"));
    f->node().GetComponent<ui::RectTransform>()->pivot = {0.5f, 1};
    f->node().localPosition = {left ? -48.f : 48.f, -20, 0};
    f->node().localEulerDegrees.z = left ? -24.f : 24.f;
    return &f->node();
  };
  Node* leftClaw = finger(true);
  Node* rightClaw = finger(false);
  Centered(extension, "ClawHead", {150, 110}, {0, 0}, Picture("Gacha/Claw"));
  Centered(glass, "GlassShine", kGlass, {0, 0}, Picture("Gacha/Glass"));
  // The gantry rail across the top of the box.
  Centered(glass, "ClawRail", {kGlass.x, 36}, {0, kGlass.y / 2 - 18}, Picture("UI/Gacha/Rail"));

  // The marquee with its running lamps.
  Centered(cabinet, "Marquee", {960, 220}, {0, kMarqueeY}, Picture("Gacha/Marquee"));
  AddText(cabinet, "MarqueeTitle", {0.5f, 0.5f}, {900, 150}, {0, kMarqueeY + 4}, "CLAW CRANE", 104,
          {1, 0.95f, 0.6f, 1});
  Node* lamps = AddRect(cabinet, "MarqueeLamps", {0.5f, 0.5f}, {880, 40}, {0, kMarqueeY - 88});
  auto* bulb = Centered(lamps, "Bulb", {34, 34}, {-420, 0}, Picture("UI/Gacha/Bulb"));
  auto* spawner = lamps->AddComponent<Spawner>();
  spawner->prototype = &bulb->node();
  spawner->spawnCount = 15;
  spawner->spawnDelay = 0.05f;
  // Each copy takes the next place along the strip and blinks out of step with its neighbours.
  bulb->node().AddComponent<MarqueeBulb>();

  // The control panel: the lever on the left, the cost in the middle, the big button on the right.
  Centered(cabinet, "ControlPanel", {880, 300}, {0, kPanelY}, Picture("UI/Gacha/ControlPanel"));
  Centered(cabinet, "LeverBase", {220, 120}, {-270, kPanelY - 80}, Picture("Gacha/LeverBase"));
  auto* stick = Centered(cabinet, names::kLever, {120, 300}, {-270, kPanelY - 80}, Picture("Gacha/Lever"));
  stick->node().GetComponent<ui::RectTransform>()->pivot = {0.5f, 0.12f};
  stick->node().localPosition = {-270, kPanelY - 80, 0};
  stick->raycastTarget = true;
  auto* lever = stick->node().AddComponent<Lever>();
  auto* tilt = stick->node().AddComponent<LeverTilt>();
  tilt->lever = lever;

  auto* costPlate = Centered(cabinet, "CostPlate", {250, 96}, {-10, kPanelY + 90}, Picture("UI/Gacha/CostPlate"));
  auto* cost = AddText(&costPlate->node(), names::kCost, {0.5f, 0.5f}, {240, 80}, {0, 2}, "", 44);

  const SpritePtr buttonUp = Picture("Gacha/Button");
  const SpritePtr buttonDown = Picture("Gacha/ButtonPressed");
  auto* buttonImg = Centered(cabinet, names::kPressButton, {260, 260}, {250, kPanelY - 10}, buttonUp);
  buttonImg->raycastTarget = true;
  auto* press = buttonImg->node().AddComponent<ClawCraneButton>();
  press->image = buttonImg;
  press->normalSprite = buttonUp;
  press->pressedSprite = buttonDown;
  AddText(&buttonImg->node(), "ClawButtonLabel", {0.5f, 0.5f}, {220, 80}, {0, 14}, "GO!", 64);

  // The tray and the prize's shadow in it.
  Centered(cabinet, "PrizeTray", {420, 200}, {230, kTrayY}, Picture("Gacha/Tray"));
  auto* shadow = Centered(cabinet, "PrizeShadow", {200, 60}, {230, kTrayY - 40}, Picture("Gacha/Shadow"));
  Node* trayTarget = AddRect(cabinet, "PrizeTrayTarget", {0.5f, 0.5f}, kCard, {230, kTrayY + 10});
  trayTarget->localScale = {0.45f, 0.45f, 1};
  AddText(cabinet, "TrayLabel", {0.5f, 0.5f}, {300, 70}, {-230, kTrayY}, "PRIZE", 58, {1, 0.85f, 0.4f, 1});

  ui::CanvasGroup* moveHint = Hint(cabinet, "MoveHint", {-270, kPanelY + 190}, "MOVE ME!");
  ui::CanvasGroup* pressHint = Hint(cabinet, "PressHint", {250, kPanelY + 190}, "PRESS!");

  // --- the top bar ---
  auto* controller = scene.CreateRoot("GachaSceneController")->AddComponent<GachaSceneController>();
  const SpritePtr backLook = Picture("UI/ButtonBack");
  auto* menu = AddButton(canvas, names::kMenuButton, {0, 1}, {140, 140}, {100, -100}, Picture("UI/ButtonHome"));
  menu->onClick.AddListener([controller] { controller->OnMenuClick(); });
  AddNewSongBadge(menu);  // songs won here wait in the hub's lists
  auto* back = AddButton(canvas, names::kBackButton, {0, 1}, {140, 140}, {100, -100}, backLook);
  back->onClick.AddListener([controller] { controller->OnBackClick(); });
  controller->btnMenu = menu;
  controller->btnBack = back;

  auto* chip = AddImage(canvas, "GachaCoinChip", {1, 1}, {290, 96}, {-180, -100}, Picture("UI/Gacha/CoinChip"));
  AddImage(&chip->node(), "CoinIcon", {0, 0.5f}, {80, 80}, {48, 0}, Picture("UI/Coin"));
  auto* coinText =
      AddText(&chip->node(), names::kCoinText, {0.5f, 0.5f}, {130, 80}, {-5, 0}, "0", 52, {1, 0.92f, 0.5f, 1});
  auto* more = AddButton(&chip->node(), names::kCoinButton, {1, 0.5f}, {80, 80}, {-46, 0},
                         Picture("UI/Gacha/MoreCoins"), "+", 64);
  auto* tokens = chip->node().AddComponent<GachaTokenController>();
  tokens->txtCoin = coinText;
  more->onClick.AddListener([tokens] { tokens->OnGetCoinClick(); });

  // --- the reward window and the dismantle popup, over everything ---
  RewardWindow* window = nullptr;
  BuildRewardWindow(canvas, window);
  DismantlePopupController* dismantle = BuildDismantlePopup(canvas);

  // --- the sounds ---
  Node* audioRoot = scene.CreateRoot("GachaAudio");
  auto source = [&](const char* name, audio::ClipPtr clip, bool loop, float volume, const char* output = "") {
    auto* s = audioRoot->AddChild(Node::Create(name))->AddComponent<sound::AudioSource>(output);
    s->SetClip(std::move(clip));
    s->SetLoop(loop);
    s->SetVolume(volume);
    return s;
  };

  // --- the machine ---
  auto* machine = cabinet->AddComponent<ClawCrane>();
  machine->claw = claw;
  machine->clawExtention = extension;
  machine->leftClaw = leftClaw;
  machine->rightClaw = rightClaw;
  machine->firstPosition = first;
  machine->secondPosition = second;
  machine->rewardHandPosition = hand;
  machine->rewardTargetPosition = trayTarget;
  machine->optionsRoot = optionsRoot;
  for (int k = 0; k < 5; ++k) machine->options.push_back(BuildCard(optionsRoot, k));
  optionsRoot->SetActive(false);  // the cards rest out of sight until the claw takes one
  // Tuned for this screen: a calmer claw than the defaults, lowering into the pile.
  machine->moveSpeed = 0.8f;
  machine->speedOverDepth = 0.8f;
  machine->rotationScaler = 14;
  machine->grabShift = 400;
  machine->scaleOverZ = [](float z) { return 1.f - 0.28f * z; };
  machine->shadowTransparencyOverRatio = [](float k) { return k * k; };
  machine->lever = lever;
  machine->moveDownButton = press;
  machine->rewardWindow = window;
  machine->rewardShadow = shadow;
  machine->moveTutorialGroup = moveHint;
  machine->pressTutorialGroup = pressHint;
  machine->bgmSound = source("GachaMusic", ClipOr("Musics/gacha", &SynthMusic), true, 0.5f, Vask::Audio::kMusicOutput);
  machine->handSound = source("ClawHum", ClipOr("Sounds/claw-hum", &SynthHum), true, 0.3f);
  machine->clawMoveSound = source("ClawMove", ClipOr("Sounds/claw-move", &SynthMove), true, 0);
  machine->rewardFallSound = source("PrizeLand", ClipOr("Sounds/prize-land", &SynthLand), false, 0.8f);
  machine->bgm = Picture("UI/Music");
  machine->play1 = Picture("UI/PlayTest1");
  machine->play2 = Picture("UI/PlayTest2");
  machine->txtCost = cost;
  machine->dismanPopup = dismantle;
  machine->clawMoveSound->Play();
}

void RegisterGachaScene() { SceneManager::Instance().Register(names::kScene, BuildGachaScene); }
