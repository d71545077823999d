// The playground scene: world camera and stage, the host with its two tracks, the canvas with the
// top bar, the tabs and Test1's panel.
#include "engine/assets/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/economy/GachaButton.h"
#include "game/core/GameConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/framework/Audio.h"
#include "game/framework/GameSignals.h"
#include "game/playground/CharController.h"
#include "game/playground/ColourEffects.h"
#include "game/ui/UiArt.h"
#include "game/playground/PlaygroundNames.h"
#include "game/playground/StageBackground.h"
#include "game/playground/StageLayout.h"
#include "game/playground/Test1Controller.h"
#include "game/playground/Test2Controller.h"
#include "game/playground/Test3Controller.h"
#include "game/playground/TestScene.h"
#include "game/playground/TestSceneController.h"
#include "game/playground/TestSceneParts.h"
#include "game/selection/MenuButtonController.h"
#include "game/shop/ShopPanel.h"
#include "game/startup/SceneWarmUp.h"
#include "game/settings/MenuKeys.h"
#include "game/settings/SettingsPanel.h"
#include "game/ui/UiBuild.h"

#include <algorithm>
#include <cctype>

namespace {

using namespace engine;
using namespace playgroundnames;
using gameui::AddButton;
using gameui::AddImage;
using gameui::AddRect;
using gameui::AddText;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};

// The balance in the top bar, kept current by UpdateCoinSignal.
class CoinCounter : public Component {
 public:
  ui::Text* text = nullptr;
  void Awake() override {
    Signals::Get<UpdateCoinSignal>().Listen(this, &CoinCounter::Refresh, engine::Until::Destroyed);
    Refresh();
  }
  void Refresh() {
    if (text) text->text = std::to_string(GameConfig::Coin);
  }
};

std::string Upper(std::string s) {
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return s;
}

// Where the floor line of the chosen background lies above its bottom edge, in canvas units.
float FloorAboveStageBottom() {
  // floorY counts from the top of the picture, so the height above the bottom is size.y - floorY;
  // a stage 1920 high with its floor at 1240 gives 680. A stage that is missing, fails to load or
  // has no height falls back to that same number.
  const int index = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::BACKGROUND, 0);
  auto& resources = assets::Resources::Instance();
  const std::string path = "Background/Week" + std::to_string(index);
  if (resources.Exists(path, assets::ResourceKind::Stage))
    if (auto stage = resources.LoadStage(path); stage && stage->size.y > 0) return stage->size.y - stage->floorY;
  return 680;  // the design stages' floor: 1240 of 1920 from the top
}

// The world: the backdrop copy, the stage copy lifted above the deck, the two characters' holders.
CharController* BuildStage(Scene& scene, TestSceneController& host, playground::StageCamera& camera) {
  Node* stage = scene.CreateRoot(kStage);
  host.bgHolder2 = stage->AddChild(Node::Create(kBgHolder2));
  camera.backdrop = host.bgHolder2;
  const float floorInStage = FloorAboveStageBottom();
  const float lift = playground::kFloorHeight - floorInStage;
  host.bgHolder1 = stage->AddChild(Node::Create(kBgHolder1));
  host.bgHolder1->localPosition = {0, lift / playground::kPixelsPerUnit, 0};

  Node* characters = stage->AddChild(Node::Create("Characters"));
  characters->localPosition = {ui::Canvas::kWidth / 2 / playground::kPixelsPerUnit,
                               playground::kFloorHeight / playground::kPixelsPerUnit, 0};
  auto* chars = stage->AddComponent<CharController>();
  for (bool bf : {false, true}) {
    auto& holders = bf ? chars->listBFHolder : chars->listDadHolder;
    for (int h = 0; h < playground::kHolders; ++h) {
      Node* holder = characters->AddChild(Node::Create(std::string(bf ? "BfHolder" : "DadHolder") + std::to_string(h)));
      holders[static_cast<size_t>(h)] = holder;
      for (int c = 0; c < playground::kSlotsPerHolder[static_cast<size_t>(h)]; ++c) {
        const int slot = h * 2 + c;
        Node* place = holder->AddChild(Node::Create(std::string(bf ? "BfSlot" : "DadSlot") + std::to_string(slot)));
        const Vec2 p = playground::SlotPosition(slot) / playground::kPixelsPerUnit;
        place->localPosition = {p.x, p.y, 0};
        place->SetActive(false);
      }
    }
  }
  chars->listMaterials = playground::MakeColourEffects();
  return chars;
}

// A tab of the three: a pill that lights up while on; a tab not yet playable carries a lock.
ui::Toggle* AddTab(Node* row, ui::ToggleGroup* group, const char* name, const char* label, float x, bool playable) {
  auto* bg = AddImage(row, name, kCentre, {240, 96}, {x, 0}, gameui::Picture("UI/Playground/Tab"));
  bg->raycastTarget = true;
  auto* toggle = bg->node().AddComponent<ui::Toggle>();
  toggle->targetGraphic = bg;
  toggle->group = group;
  toggle->checkmark = AddImage(&bg->node(), "On", kCentre, {240, 96}, {0, 0}, gameui::Picture("UI/Playground/TabOn"));
  AddText(&bg->node(), std::string(name) + "Label", kCentre, {230, 80}, {0, 2}, label, 44);
  if (!playable) {
    toggle->interactable = false;
    AddImage(&bg->node(), std::string(name) + "Lock", kCentre, {54, 54}, {96, 30}, gameui::Picture("UI/Lock"));
  }
  return toggle;
}

void BuildTopBar(Node* canvas, TestSceneController& host) {
  auto* back = AddButton(canvas, kBtnBack, {0, 1}, {140, 140}, {100, -100}, gameui::Picture("UI/ButtonBack"));
  back->onClick.AddListener([&host] { host.OnBackClick(); });
  canvas->AddComponent<MenuKeys>()->back = back;  // Escape goes back to the hub
  AddNewSongBadge(back);                          // songs won meanwhile wait in the hub's lists
  // Between the back button and the coin badge (a long name wraps and shrinks there).
  AddText(canvas, kTxtSongName, kTop, {600, 110}, {-50, -100}, Upper(GameConfig::GetCurrentSong()), 58);

  auto* badge =
      AddImage(canvas, "CoinBadge", {1, 1}, {250, 92}, {-160, -100}, gameui::Picture("UI/Playground/CoinBadge"));
  AddImage(&badge->node(), "CoinIcon", kCentre, {80, 80}, {-80, 0}, gameui::Picture("UI/Coin"));
  auto* counter = badge->node().AddComponent<CoinCounter>();
  counter->text = AddText(&badge->node(), kTxtCoin, kCentre, {150, 80}, {30, 0}, "0", 52, {1, 0.92f, 0.35f, 1});

  // The settings: a cog under the back button, on the shop button's row (the tab row's right end
  // holds the gacha button).
  AddSettingsButton(canvas, canvas, {0, 1}, {100, -366}, 96);

  Node* row = AddRect(canvas, "Tabs", kTop, {1080, 110}, {0, -240});
  auto* group = row->AddComponent<ui::ToggleGroup>();
  ui::Toggle* t1 = AddTab(row, group, kTest1Toggle, "TEST 1", -385, true);
  host.test2Toggle = AddTab(row, group, kTest2Toggle, "TEST 2", -125, true);
  host.test3Toggle = AddTab(row, group, kTest3Toggle, "TEST 3", 135, true);
  t1->SetIsOn(true, false);
  host.test2Toggle->onValueChanged.AddListener([&host](bool v) { host.SwapTest(v); });
  // The lock cover names its tab itself, the video mark clear of the digit.
  host.btnUnlockTest2 = AddButton(&host.test2Toggle->node(), kBtnUnlockTest2, kCentre, {240, 96}, {0, 0},
                                  gameui::Picture("UI/Playground/TabCover"));
  AddText(&host.btnUnlockTest2->node(), "LockedLabel", kCentre, {150, 70}, {-34, 0}, "TEST 2", 40, {1, 1, 1, 0.75f});
  AddImage(&host.btnUnlockTest2->node(), "Video", kCentre, {56, 46}, {80, 0}, gameui::Picture("UI/VideoIcon"));
  host.btnUnlockTest2->onClick.AddListener([&host] { host.OnUnlockTest2Click(); });
  // The lock cover names its tab itself, the video mark clear of the digit.
  host.btnUnlockTest3 = AddButton(&host.test3Toggle->node(), kBtnUnlockTest3, kCentre, {240, 96}, {0, 0},
                                  gameui::Picture("UI/Playground/TabCover"));
  AddText(&host.btnUnlockTest3->node(), "LockedLabel", kCentre, {150, 70}, {-34, 0}, "TEST 3", 40, {1, 1, 1, 0.75f});
  AddImage(&host.btnUnlockTest3->node(), "Video", kCentre, {56, 46}, {80, 0}, gameui::Picture("UI/VideoIcon"));
  host.btnUnlockTest3->onClick.AddListener([&host] { host.OnUnlockTest3Click(); });

  auto* gacha = AddButton(row, kBtnGacha, kCentre, {236, 100}, {400, 0}, gameui::Picture("UI/ButtonGacha"),
                          gameui::FindPicture("UI/ButtonGacha") ? "" : "GACHA", 44);
  gacha->onClick.AddListener([&host] { host.OnGachaClick(); });
  auto* gachaBadge =
      AddImage(&gacha->node(), "GachaBadge", {1, 1}, {48, 48}, {-6, -6}, gameui::Picture("UI/Playground/GachaBadge"));
  AddText(&gachaBadge->node(), "GachaBadgeMark", kCentre, {46, 46}, {0, 2}, "!", 38);
  gacha->node().AddComponent<GachaButton>()->enoughTokenNoti = &gachaBadge->node();
}

}  // namespace

void BuildTestScene(Scene& scene) {
  Node* cameraNode = scene.CreateRoot("Main Camera");
  auto* camera = cameraNode->AddComponent<ui::CameraComponent>();
  camera->background = {0.10f, 0.06f, 0.20f, 1};
  auto* fit = cameraNode->AddComponent<playground::StageCamera>();

  Node* hostNode = scene.CreateRoot(kTestSceneController);
  auto* host = hostNode->AddComponent<TestSceneController>();
  host->voice = hostNode->AddChild(Node::Create(kVoice))->AddComponent<sound::AudioSource>(Vask::Audio::kMusicOutput);
  host->inst = hostNode->AddChild(Node::Create(kInst))->AddComponent<sound::AudioSource>(Vask::Audio::kMusicOutput);
  host->charController = BuildStage(scene, *host, *fit);

  Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  host->test1 = playground::BuildTest1Panel(canvas, *host);
  auto* test2 = playground::BuildTest2Panel(canvas, *host);
  host->test2 = test2;
  Test3Controller* test3 = playground::BuildTest3Panel(canvas, *host);
  BuildTopBar(canvas, *host);
  // The shop: its panel over the playground, its button under the coin counter.
  shop::AddShopButton(canvas, {1, 1}, {170, 100}, {-120, -370}, shop::BuildShopPanel(scene));
  // Each tab shows its own panel.
  Node* test1Panel = &host->test1->node();
  if (auto* t1 = canvas->FindDeep(kTest1Toggle)->GetComponent<ui::Toggle>())
    t1->onValueChanged.AddListener([test1Panel](bool on) { test1Panel->SetActive(on); });
  Node* test2Panel = &test2->node();
  Node* test3Panel = &test3->node();
  host->test2Toggle->onValueChanged.AddListener([test2Panel](bool on) { test2Panel->SetActive(on); });
  host->test3Toggle->onValueChanged.AddListener([test3Panel](bool on) { test3Panel->SetActive(on); });
  host->test3Toggle->onValueChanged.AddListener([test3](bool on) { test3->SwapTest3(on); });
}

namespace {

// What the playground's first frame loads that takes long: its sheet (decoded in the build) and the
// chosen stage's layers. Read ahead while the change to it is under way.
SceneWarmUp::List PlaygroundFirstFrameLoads() {
  const int background = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::BACKGROUND, 0);
  return {{SceneWarmUp::Kind::Picture, "UI/Playground/Deck"},
          {SceneWarmUp::Kind::Stage, "Background/Week" + std::to_string(background)}};
}

}  // namespace

void RegisterTestScene() {
  SceneManager::Instance().Register("TestScene", BuildTestScene);
  SceneWarmUp::Set("TestScene", PlaygroundFirstFrameLoads);
}
