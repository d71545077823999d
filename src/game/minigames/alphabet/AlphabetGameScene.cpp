// The dress-up scene: a world stage with the letter rig over a soft background, and a canvas with the
// top bar (home, the letter's name, view and share), the letter arrows, the tabbed cell panels, the
// spinner and the tap-to-return layer of a share.
#include "engine/anim/Skeleton.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/minigames/alphabet/AlphabetNames.h"
#include "game/minigames/alphabet/AlphabetScenes.h"
#include "game/minigames/alphabet/CommonButton.h"
#include "game/minigames/alphabet/Dresser.h"
#include "game/minigames/alphabet/EquipItem.h"
#include "game/minigames/alphabet/GameManagerAlphabetGame.h"
#include "game/minigames/share/ScreenshotManager.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace engine;
using namespace alphabetnames;
using gameui::AddButton;
using gameui::AddImage;
using gameui::AddRect;
using gameui::AddText;

constexpr Vec2 kCentre{0.5f, 0.5f};
// Each height also sets its bar's offset, half of it from the screen edge, so a changed height
// keeps the bar flush with that edge.
constexpr float kTopHeight = 180, kPanelHeight = 760;
constexpr float kLetterScale = 0.7f;  // the rig's 540 px letter at 0.7: 3.8 world units tall

// Places the active children of its node on a grid, in sibling order (the cells of a panel).
class CellGrid : public Component {
 public:
  int columns = 3;
  Vec2 step{270, 260};
  // Places the cells anew each frame, so cells added, hidden or destroyed elsewhere need no call
  // to refresh the layout.
  void LateUpdate() override {
    int i = 0;
    // The count comes before any placing because the number of rows decides where the first row
    // goes. It must use the same test as the loop below, or the grid would sit off centre.
    const int count =
        static_cast<int>(std::count_if(node().Children().begin(), node().Children().end(),
                                       [](const auto& c) { return c->ActiveSelf() && !c->IsDestroyed(); }));
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows. The number of columns must be
    // above 0.
    const int rows = (count + columns - 1) / columns;
    for (const auto& c : node().Children()) {
      // Skipped children do not advance i, so the cells after them close the gap.
      if (!c->ActiveSelf() || c->IsDestroyed()) continue;
      const int col = i % columns, row = i / columns;
      // Centres the grid on its node: 3 columns at step 270 stand at x -270, 0 and 270, and 2 rows
      // at step 260 at y 130 and -130, the first row on top. A last row that is not full starts at
      // the left column and is not centred.
      c->localPosition = {(col - (columns - 1) / 2.f) * step.x, ((rows - 1) / 2.f - row) * step.y, 0};
      ++i;
    }
  }
};

gameui::SpritePtr Res(const char* path) { return engine::assets::Resources::Instance().LoadSprite(path); }

// A press-animated button on the picture, calling `action` on every tap.
ui::Button* Pressable(Node* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos, gameui::SpritePtr picture,
                      const char* label, float em, std::function<void()> action) {
  auto* b = AddButton(parent, name, anchor, size, pos, std::move(picture), label, em);
  // The action hangs on the CommonButton's onClick, not on that of the returned ui::Button; a
  // further listener for the same tap belongs there too.
  b->node().AddComponent<CommonButton>()->onClick.AddListener(std::move(action));
  return b;
}

// A cell: background, selected background, the icon, the selected mark, and the hidden disabled
// background, lock and advertisement icons.
Node* CellTemplate(Node* parent, const char* name) {
  // Earlier siblings are drawn behind later ones, so the parts are added from back to front: the
  // grey disabled layer covers the icon, while the lock and the advertisement mark stay above it.
  Node* cell = AddRect(parent, name, kCentre, {230, 230}, {0, 0});
  auto* bg = AddImage(cell, "BgActive", kCentre, {230, 230}, {0, 0}, gameui::Picture("UI/Alphabet/Cell"));
  bg->raycastTarget = true;
  auto* selected =
      AddImage(cell, "BgSelected", kCentre, {230, 230}, {0, 0}, gameui::Picture("UI/Alphabet/CellSelected"));
  // Has no picture yet, since that depends on the item a copy stands for.
  auto* icon = AddImage(cell, "Icon", kCentre, {150, 150}, {0, 0}, nullptr);
  auto* mark =
      AddImage(cell, "SelectedMark", {1, 1}, {64, 64}, {-30, -30}, gameui::Picture("UI/Alphabet/SelectedMark"));
  AddText(&mark->node(), "SelectedMarkText", kCentre, {60, 60}, {0, 0}, "✓", 44);
  auto* disabled = AddImage(cell, "BgDisabled", kCentre, {230, 230}, {0, 0}, nullptr, {0.4f, 0.4f, 0.45f, 0.6f});
  auto* lock = AddImage(cell, "LockIcon", kCentre, {90, 90}, {0, 0}, gameui::Picture("UI/Lock"));
  auto* ad = AddImage(cell, "AdIcon", {0, 1}, {70, 70}, {40, -40}, gameui::FindPicture("UI/IconAds"));
  auto* button = cell->AddComponent<ui::Button>();
  button->targetGraphic = bg;
  auto* item = cell->AddComponent<EquipItem>();
  item->icon = icon;
  item->bgActive = &bg->node();
  item->bgSelected = &selected->node();
  item->selectedMark = &mark->node();
  item->bgDisabled = &disabled->node();
  item->lockIcon = &lock->node();
  item->adIcon = &ad->node();
  // While inactive the template is passed over by CellGrid and takes up no place; a copy has to be
  // activated before it gets one.
  cell->SetActive(false);
  return cell;
}

// Builds the world part and gives the game its rig, dresser and two view nodes. The letter hangs
// under Stage, GameView and LetterScale, so moving the stage moves both views together.
void BuildWorld(Scene& scene, GameManagerAlphabetGame& game) {
  auto* camera = scene.CreateRoot("Main Camera")->AddComponent<ui::CameraComponent>();
  camera->background = {1, 0.93f, 0.97f, 1};
  // A soft sky behind the letter: pink at the top to lilac at the bottom, with faint dots.
  auto* bg = scene.CreateRoot("Background")->AddComponent<ui::SpriteRenderer>();
  bg->sprite = gameui::Picture("UI/Alphabet/Background");
  bg->sortingLayer = -100;
  bg->node().localScale = {4.5f, 4.5f, 1};  // 12 x 21.6 units: any portrait screen

  Node* stage = scene.CreateRoot("Stage");
  stage->localPosition = {0, -2.6f, 0};
  Node* rootView = stage->AddChild(Node::Create("RootView"));
  // Relative to the stage: -2.6 + 1.6 puts RootView at world height -1, while GameView stays at
  // the stage's own -2.6.
  rootView->localPosition = {0, 1.6f, 0};
  Node* gameView = stage->AddChild(Node::Create("GameView"));
  Node* holder = gameView->AddChild(Node::Create("LetterScale"));
  // The scale sits on a holder node, which leaves the letter's own localScale free to change
  // without losing the 0.7.
  holder->localScale = {kLetterScale, kLetterScale, 1};
  Node* letter = holder->AddChild(Node::Create(kLetter));
  auto* rig = letter->AddComponent<anim::Skeleton>();
  auto& res = engine::assets::Resources::Instance();
  const auto file = res.FileOf("Alphabet/Letters.rig", engine::assets::ResourceKind::Text);
  // A missing rig is only logged: the skeleton stays without data, and the rest of the scene is
  // still built.
  if (file.empty()) engine::log::Error("alphabet game: the letter rig Alphabet/Letters.rig.json is missing");
  else rig->SetData(anim::RigData::Load(file));
  rig->Play("idle");
  auto* dresser = letter->AddComponent<Dresser>();
  dresser->skeleton = rig;

  game.alphabetAnim = rig;
  game.dresser = dresser;
  game.rootView = rootView;
  game.gameView = gameView;
}

// Builds the interface and ties it to the game in both directions: taps call the game's methods
// through g, and at the end the game receives pointers to the parts it has fields for.
void BuildCanvas(Scene& scene, GameManagerAlphabetGame& game) {
  Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  // The listeners copy this pointer and keep it after the function returns, so the game component
  // has to live as long as the buttons do.
  GameManagerAlphabetGame* g = &game;

  // Top bar.
  auto* top = AddImage(canvas, kTopPanel, {0.5f, 1}, {1080, kTopHeight}, {0, -kTopHeight / 2}, nullptr,
                       {0.36f, 0.2f, 0.6f, 0.92f});
  auto* home = Pressable(&top->node(), kBtnHome, {0, 0.5f}, {130, 130}, {95, 0}, gameui::Picture("UI/Alphabet/Home"),
                         "⌂", 64, [g] { g->OnHome(); });
  auto* letterName = AddText(&top->node(), kLetterName, kCentre, {300, 120}, {-40, 0}, "", 84, {1, 0.92f, 0.4f, 1});
  // Offsets count from the right edge: this button covers 235 to 425 units and the share button 25
  // to 215, which leaves 20 between them.
  Pressable(&top->node(), kBtnView, {1, 0.5f}, {190, 110}, {-330, 0}, gameui::Picture("UI/Alphabet/View"), "VIEW", 44,
            [g] { g->SwitchMode(); });
  Pressable(&top->node(), kBtnShare, {1, 0.5f}, {190, 110}, {-120, 0}, gameui::Picture("UI/Alphabet/Share"), "SHARE",
            44, [g] { g->OnScreenshotAndShare(); });

  // Letter arrows beside the letter.
  auto* left = Pressable(canvas, kBtnPrevious, {0, 0.5f}, {130, 170}, {85, 200}, gameui::Picture("UI/Alphabet/Arrow"),
                         "<", 90, [g] { g->OnPrevious(); });
  auto* right = Pressable(canvas, kBtnNext, {1, 0.5f}, {130, 170}, {-85, 200}, gameui::Picture("UI/Alphabet/Arrow"),
                          ">", 90, [g] { g->OnNext(); });

  // The control panel: two tabs over two panels of cells.
  auto* panel = AddImage(canvas, kControlPanel, {0.5f, 0}, {1080, kPanelHeight}, {0, kPanelHeight / 2},
                         gameui::Picture("UI/Alphabet/Sheet"));
  panel->raycastTarget = true;  // taps between the cells do not fall through
  // Tab numbers follow the order of the configuration's categories, 0 eyes and 1 mouths. The
  // starting pictures show tab 0 as chosen, which has to agree with the panel left active below.
  auto* tabEye = Pressable(&panel->node(), kTabEye, {0.5f, 1}, {300, 130}, {-180, -80}, Res("Sprite/Frame_tab_select"),
                           "", 40, [g] { g->OnChooseTab(0); });
  auto* tabTeeth = Pressable(&panel->node(), kTabTeeth, {0.5f, 1}, {300, 130}, {180, -80},
                             Res("Sprite/Frame_tab_unselect"), "", 40, [g] { g->OnChooseTab(1); });
  auto* eyeIcon =
      AddImage(&tabEye->node(), "EyeIcon", kCentre, {100, 100}, {0, 0}, Res("Sprite/Icon_eye_frame_enable"));
  auto* teethIcon =
      AddImage(&tabTeeth->node(), "TeethIcon", kCentre, {100, 100}, {0, 0}, Res("Sprite/Icon_teeth_frame_dis"));
  // Both panels fill the same rectangle, so changing tabs swaps them in place. They reach from 20
  // to 580 units above the bottom, and the tabs begin at 615.
  Node* eyePanel = AddRect(&panel->node(), kEyePanel, {0.5f, 0}, {1000, 560}, {0, 300});
  Node* teethPanel = AddRect(&panel->node(), kTeethPanel, {0.5f, 0}, {1000, 560}, {0, 300});
  teethPanel->SetActive(false);
  // The grid places 3 columns by default. Two rows take 260 + 230 = 490 of its 560 units and a
  // third would need 750, so six cells fit.
  Node* eyeGrid = AddRect(eyePanel, "EyeGrid", kCentre, {1000, 560}, {0, 0});
  eyeGrid->AddComponent<CellGrid>();
  Node* teethGrid = AddRect(teethPanel, "TeethGrid", kCentre, {1000, 560}, {0, 0});
  teethGrid->AddComponent<CellGrid>();
  auto* unlock = AddButton(&panel->node(), "BtnUnlock", {0.5f, 0}, {400, 120}, {0, 80},
                           gameui::Picture("UI/Alphabet/Unlock"), "UNLOCK", 50);
  unlock->node().SetActive(false);

  // The spinner and the layer a share leaves to tap back.
  auto* spinner = AddImage(canvas, kLoading, kCentre, {170, 170}, {0, 0}, gameui::Picture("UI/Alphabet/Spinner"),
                           {1, 0.5f, 0.8f, 1});
  spinner->node().AddComponent<LoadingAlphabetGame>();
  spinner->node().SetActive(false);
  // Added to the canvas after everything else, so while it is active it lies on top and takes the
  // taps meant for the buttons below.
  Node* dismiss = gameui::AddStretched(canvas, kCaptureDismiss);
  dismiss->AddComponent<ui::Blocker>();
  // A tap runs the same handler as the application regaining focus, so both ways back from a share
  // end alike.
  dismiss->AddComponent<ui::Button>()->onClick.AddListener([g] { g->OnApplicationFocus(true); });
  dismiss->SetActive(false);

  game.topPanel = &top->node();
  game.btnHome = &home->node();
  game.leftIcon = &left->node();
  game.rightIcon = &right->node();
  game.controlPanel = &panel->node();
  // The game's tab fields hold Images, not Buttons, so the Image is looked up on the button's
  // node; the field would be null if that node had none.
  game.tabEye = tabEye->node().GetComponent<ui::Image>();
  game.tabTeeth = tabTeeth->node().GetComponent<ui::Image>();
  game.eyeIcon = eyeIcon;
  game.teethIcon = teethIcon;
  game.eyePanel = eyePanel;
  game.teethPanel = teethPanel;
  // Each template sits inside its grid, and a copy must be added to that same grid for CellGrid to
  // place it.
  game.eyeItemTemplate = CellTemplate(eyeGrid, "EyeItemTemplate");
  game.teethItemTemplate = CellTemplate(teethGrid, "TeethItemTemplate");
  game.btnUnlock = &unlock->node();
  game.loading = &spinner->node();
  game.captureDismiss = dismiss;

  // The letter's name follows the game.
  struct LetterLabel : Component {
    ui::Text* text = nullptr;
    GameManagerAlphabetGame* game = nullptr;
    // Reads the letter each frame, so no code that changes it has to notify the label. Neither
    // pointer is tested, so both must be set before the first LateUpdate, as happens right after
    // AddComponent below.
    void LateUpdate() override { text->text = game->CurrentLetter(); }
  };
  auto* label = letterName->node().AddComponent<LetterLabel>();
  label->text = letterName;
  label->game = g;
}

}  // namespace

void BuildAlphabetGameScene(Scene& scene) {
  Node* root = scene.CreateRoot("GameManagerAlphabetGame");
  // The component has to exist before the two builders, which fill its fields and bind buttons to
  // it; whatever runs inside AddComponent still sees those fields unset.
  auto* game = root->AddComponent<GameManagerAlphabetGame>();
  BuildWorld(scene, *game);
  BuildCanvas(scene, *game);
  scene.CreateRoot("takeScreenShot")->AddComponent<takeScreenShot>();
}

void RegisterAlphabetScenes() {
  // Hands over the builder without running it.
  SceneManager::Instance().Register(kGameScene, BuildAlphabetGameScene);
  RegisterAlphabetTestScene();
}
