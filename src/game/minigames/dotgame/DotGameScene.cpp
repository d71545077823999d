/*
 * Builds the dot game's three scenes in code: the board, the menu and the level editor. Each
 * builder creates the camera and canvas, adds the widgets, and fills in the controllers' pointers
 * to them; button listeners call into those controllers. RegisterDotGameScenes ties the builders
 * to scene names and must run first, since it also stores the folder the editor scene reads.
 * Values such as the hint cost come from the "DotGame" settings, with defaults given here.
 */
#include "game/minigames/dotgame/DotGameScene.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/framework/Settings.h"
#include "game/minigames/dotgame/DotGameArt.h"
#include "game/minigames/dotgame/DotGameButton.h"
#include "game/minigames/dotgame/DotGameManager.h"
#include "game/minigames/dotgame/DotGameNames.h"
#include "game/minigames/dotgame/DotLevel.h"
#include "game/minigames/dotgame/GameBoardCreator.h"
#include "game/minigames/dotgame/GameController.h"
#include "game/minigames/dotgame/InGameUi.h"
#include "game/minigames/dotgame/LevelCreator.h"
#include "game/minigames/dotgame/MainMenu.h"
#include "game/minigames/dotgame/SoundController.h"
#include "game/popups/PopupManager.h"
#include "game/selection/CoinCountText.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <fmt/format.h>

using engine::Color;
using engine::Node;
using engine::Vec2;
using namespace gameui;
namespace ui = engine::ui;
namespace names = dotnames;

namespace {

const Color kBack{0.09f, 0.06f, 0.20f, 1};

// A pill button in one of the dot game's colours; the content has each size the scenes use.
SpritePtr Pill(int w, int h, const char* colour) { return Picture(fmt::format("UI/Dots/Pill{}x{}{}", w, h, colour)); }

// The coin balance chip of the top bar ("CoinCount" follows the balance).
void CoinChip(Node* parent, Vec2 anchor, Vec2 pos) {
  auto* chip = AddImage(parent, "CoinChip", anchor, {250, 90}, pos, Pill(250, 90, "Dark"));
  AddImage(&chip->node(), "CoinIcon", {0, 0.5f}, {76, 76}, {46, 0}, Picture("UI/Coin"));
  auto* count = AddText(&chip->node(), "CoinCount", {0.5f, 0.5f}, {150, 70}, {30, 0}, "", 50, {1, 0.92f, 0.5f, 1});
  // The text is created empty; this component supplies the number.
  count->node().AddComponent<CoinCountText>();
}

}  // namespace

// Creates the world first, then the interface, then the controllers, because the controllers take
// pointers to nodes made in the earlier steps.
void BuildDotGameScene(engine::Scene& scene) {
  PopupManager::Ensure();
  SoundController::Ensure();
  const Vask::Settings settings = Vask::Settings::Read("DotGame");

  auto* camera = scene.CreateRoot("Main Camera")->AddComponent<ui::CameraComponent>();
  camera->background = kBack;

  // The world: the cells under "GameBoard", the drawn line and the hint line over it.
  Node* boardRoot = scene.CreateRoot(names::kBoard);
  auto* line = scene.CreateRoot("Line")->AddComponent<ui::LineRenderer>();
  line->width = 0.34f;
  line->sortingOrder = 0;
  auto* hint = scene.CreateRoot("HintLine")->AddComponent<ui::LineRenderer>();
  hint->width = 0.13f;
  hint->color = {1, 1, 1, 0.7f};
  // Order 3 lies over the line's 0 and under the hand's 6.
  hint->sortingOrder = 3;
  Node* hand = scene.CreateRoot(names::kHelpHand);
  // The sprite sits on a child so the tween can move it by local position while helpHand, the
  // parent, can be placed anywhere on the board.
  auto* handSprite = hand->AddChild(Node::Create("Hand"))->AddComponent<ui::SpriteRenderer>();
  {
    // dotart::Hand returns a shared picture, so size and pivot are set on a copy. 160 pixels of it
    // span 1.1 units, about 145 pixels per unit.
    auto s = std::make_shared<engine::render::Sprite>(*dotart::Hand());
    s->pixelsPerUnit = 160 / 1.1f;
    s->pivot = {0.32f, 0.95f};  // the fingertip
    handSprite->sprite = s;
  }
  handSprite->sortingOrder = 6;
  // Swings from where it stands to 0.12 right and 0.18 down in 0.6 seconds and back, without end.
  engine::ui::DOLocalMove(&handSprite->node(), {0.12f, -0.18f, 0}, 0.6).SetLoops(-1, engine::flow::LoopType::Yoyo);

  // The interface.
  Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  // The label is "<" only when the back picture cannot be found, so the button still shows
  // something.
  auto* home = AddButton(canvas, names::kHomeButton, {0, 1}, {130, 130}, {95, -95}, Picture("UI/ButtonBack"),
                         FindPicture("UI/ButtonBack") ? "" : "<", 60);
  home->node().AddComponent<DotGameHomeButton>();
  CoinChip(canvas, {1, 1}, {-155, -95});
  auto* levelText = AddText(canvas, names::kLevelText, {0.5f, 1}, {560, 110}, {0, -95}, "LEVEL 1", 84);

  // Progress towards the next bonus chest: five slots, a dot in each reached one.
  Node* progress = AddRect(canvas, "DotProgressRow", {0.5f, 1}, {620, 110}, {0, -230});
  std::vector<Node*> dots;
  const std::vector<Color>& levelColors = dotart::LevelColors();
  for (int i = 0; i < 5; ++i) {
    // Gives x of -250, -150, -50, 50 and 150, leaving the chest its place at 260.
    const Vec2 at{-250.f + 100.f * i, 0};
    AddImage(progress, "DotSlot" + std::to_string(i), {0.5f, 0.5f}, {64, 64}, at, Picture("UI/Dots/Slot"));
    dots.push_back(&AddImage(progress, names::kProgressDot + std::to_string(i), {0.5f, 0.5f}, {44, 44}, at,
                             Picture(fmt::format("UI/Dots/Level{}", i)))
                        ->node());
  }
  auto* chestClosed = AddImage(progress, names::kChestClosed, {0.5f, 0.5f}, {120, 120}, {260, 6}, dotart::Chest(false));
  auto* chestOpen = AddImage(progress, names::kChestOpen, {0.5f, 0.5f}, {140, 140}, {260, 10}, dotart::Chest(true));
  // Both chests share one spot in the row; the closed one shows at first.
  chestOpen->node().SetActive(false);

  auto* helpText = AddText(canvas, "DotHelpText", {0.5f, 0}, {980, 90}, {0, 330},
                           "PRESS THE RING, DRAG THROUGH EVERY DOT", 44, {1, 0.95f, 0.7f, 1});

  auto* hintButton =
      AddButton(canvas, names::kHintButton, {0, 0}, {330, 140}, {210, 150}, Pill(330, 140, "Gold"), "", 56);
  // The label, coin and price are separate children, so the button's own text is left empty.
  AddText(&hintButton->node(), "DotHintLabel", {0.5f, 0.5f}, {200, 80}, {-50, 4}, "HINT", 58);
  AddImage(&hintButton->node(), "DotHintCoin", {0.5f, 0.5f}, {56, 56}, {72, 4}, Picture("UI/Coin"));
  // The configured cost replaces this text once InGameUi has been given it.
  auto* cost = AddText(&hintButton->node(), "DotHintCost", {0.5f, 0.5f}, {60, 60}, {124, 4}, "8", 46);
  auto* menu =
      AddButton(canvas, names::kMenuButton, {1, 0}, {300, 140}, {-190, 150}, Pill(300, 140, "Violet"), "MENU", 58);
  auto* next =
      AddButton(canvas, names::kNextButton, {0.5f, 0.5f}, {460, 170}, {0, -1500}, Pill(460, 170, "Green"), "NEXT", 80);
  // Starts switched off, 1500 units below the centre; InGameUi gets the node as nextButton.
  next->node().SetActive(false);

  // The controllers, in the order they wake: the level is read before the board is built.
  Node* game = scene.CreateRoot("DotGame");
  auto* creator = game->AddComponent<GameBoardCreator>();
  // Without a setting, the number of authored levels is the limit. The cast drops a fraction, so
  // 20.7 counts as 20.
  creator->maxLevel = static_cast<int>(settings.GetNumber("maxLevel", dotgame::kAuthoredLevels));
  creator->m_Camera = camera;
  auto* manager = game->AddComponent<DotGameManager>();
  // DotGameManager colours this line in Awake and skips it when null, so the pointer must be set
  // before the manager wakes.
  manager->m_LineRenderer = line;
  manager->m_HintLine = hint;
  manager->creator = creator;
  auto* controller = game->AddComponent<GameController>();
  controller->creator = creator;
  controller->manager = manager;
  controller->camera = camera;
  controller->boardRoot = boardRoot;
  controller->helpHand = hand;
  auto* inGame = game->AddComponent<InGameUi>();
  inGame->costHint = static_cast<int>(settings.GetNumber("costHint", 8));
  // Read back from InGameUi, so the button shows the very number that component holds.
  cost->text = std::to_string(inGame->costHint);
  inGame->levelText = levelText;
  inGame->dots = dots;
  inGame->daColors = levelColors;
  inGame->m_Help = hand;
  inGame->helpText = &helpText->node();
  inGame->nextButton = &next->node();
  inGame->chestOpen = &chestOpen->node();
  inGame->chestClosed = &chestClosed->node();
  inGame->hintButton = hintButton;
  inGame->camera = camera;
  inGame->hintLine = hint;
  inGame->creator = creator;
  // Set here because InGameUi is created after the manager; ShowBonus shows the chest through it.
  manager->ui = inGame;
  // The listeners copy the pointer, as the local variables are gone by the time of a tap.
  hintButton->onClick.AddListener([inGame] { inGame->Hint(); });
  next->onClick.AddListener([inGame] { inGame->Restart(); });
  menu->onClick.AddListener([inGame] { inGame->Home(); });
}

namespace {

std::filesystem::path& EditorFolder() {
  // Holds the folder between registration and the building of the editor scene, because a scene
  // builder is given only the scene.
  static std::filesystem::path folder;
  return folder;
}

// A switch line of the menu's settings panel: a pill button whose label the menu keeps current.
ui::Text* SwitchButton(Node* parent, const std::string& name, float y, std::function<void()> onClick) {
  // The button's own text stays empty; the returned label is the one the menu changes.
  auto* b = AddButton(parent, name, {0.5f, 0.5f}, {620, 150}, {0, y}, Pill(620, 150, "Blue"), "", 56);
  auto* label = AddText(&b->node(), name + "Text", {0.5f, 0.5f}, {600, 120}, {0, 4}, "", 60);
  b->onClick.AddListener(std::move(onClick));
  return label;
}

}  // namespace

void BuildDotMenuScene(engine::Scene& scene) {
  PopupManager::Ensure();
  const Vask::Settings settings = Vask::Settings::Read("DotGame");
  auto* camera = scene.CreateRoot("Main Camera")->AddComponent<ui::CameraComponent>();
  camera->background = kBack;
  Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  // Created before the widgets, whose listeners capture it; its panel pointers are filled in at
  // the end.
  auto* menu = scene.CreateRoot("MainMenu")->AddComponent<MainMenu>();
  menu->storeUrl = settings.GetString("storeUrl", "");
  menu->privacyUrl = settings.GetString("privacyUrl", "");

  Node* menuPanel = AddRect(canvas, "DotMenuPanel", {0.5f, 0.5f}, {1080, 1400}, {0, 0});
  AddText(menuPanel, "DotMenuTitle", {0.5f, 0.5f}, {1000, 200}, {0, 480}, "DOTS", 180, {1, 0.85f, 0.3f, 1});
  menu->levelText = AddText(menuPanel, "DotMenuLevel", {0.5f, 0.5f}, {800, 110}, {0, 300}, "", 80);
  auto* play =
      AddButton(menuPanel, "DotMenuPlay", {0.5f, 0.5f}, {560, 190}, {0, 60}, Pill(560, 190, "Green"), "PLAY", 90);
  play->onClick.AddListener([menu, play] { menu->OnPlay(&play->node()); });
  auto* rate =
      AddButton(menuPanel, "DotMenuRate", {0.5f, 0.5f}, {440, 140}, {0, -140}, Pill(440, 140, "Gold"), "RATE", 64);
  rate->onClick.AddListener([menu, rate] { menu->OnRate(&rate->node()); });
  auto* settingsButton = AddButton(menuPanel, "DotMenuSettings", {0.5f, 0.5f}, {440, 140}, {0, -310},
                                   Pill(440, 140, "Violet"), "SETTINGS", 64);
  settingsButton->onClick.AddListener([menu, settingsButton] { menu->OnSettings(&settingsButton->node()); });
  auto* home = AddButton(canvas, names::kHomeButton, {0, 1}, {130, 130}, {95, -95}, Picture("UI/ButtonBack"),
                         FindPicture("UI/ButtonBack") ? "" : "<", 60);
  home->node().AddComponent<DotGameHomeButton>();

  // Placed kPanelSlide to the side of the menu panel, from where it slides in.
  Node* settingsPanel = AddRect(canvas, "DotSettingsPanel", {0.5f, 0.5f}, {1080, 1400}, {MainMenu::kPanelSlide, 0});
  AddText(settingsPanel, "DotSettingsTitle", {0.5f, 0.5f}, {900, 150}, {0, 420}, "SETTINGS", 110);
  menu->soundText = SwitchButton(settingsPanel, "DotSound", 200, [menu] { menu->OnSound(); });
  menu->vibrationText = SwitchButton(settingsPanel, "DotVibration", 20, [menu] { menu->OnVibration(); });
  auto* policy = AddButton(settingsPanel, "DotPolicy", {0.5f, 0.5f}, {620, 130}, {0, -160}, Pill(620, 130, "Grey"),
                           "PRIVACY POLICY", 50);
  policy->onClick.AddListener([menu] { menu->OnPolicy(); });
  auto* back = AddButton(settingsPanel, "DotSettingsBack", {0.5f, 0.5f}, {440, 140}, {0, -340}, Pill(440, 140, "Red"),
                         "BACK", 64);
  back->onClick.AddListener([menu] { menu->OnSettingsBack(); });

  // The consent panel over everything until accepted.
  Node* consent = AddStretched(canvas, "DotConsent");
  // A dark veil over the whole canvas at 75 percent opacity; the card is its child, so switching
  // the veil off hides both.
  consent->AddComponent<ui::Image>()->color = {0.02f, 0.0f, 0.06f, 0.75f};
  auto* card = AddImage(consent, "DotConsentCard", {0.5f, 0.5f}, {900, 700}, {0, 0}, Picture("UI/Dots/Dialog"));
  auto* words =
      AddText(&card->node(), "DotConsentText", {0.5f, 0.5f}, {800, 380}, {0, 90},
              "This game stores your progress on this device and may show advertisements. Accept to play.", 50);
  words->bold = false;
  auto* accept = AddButton(&card->node(), "DotConsentAccept", {0.5f, 0.5f}, {460, 150}, {0, -220},
                           Pill(460, 150, "Green"), "ACCEPT", 66);
  accept->onClick.AddListener([menu] { menu->OnAcceptConsent(); });

  settingsPanel->SetActive(false);  // shown when it slides in
  // Handed over once they exist. The consent panel is left active here, unlike the settings panel.
  menu->menuPanel = menuPanel;
  menu->settingsPanel = settingsPanel;
  menu->consentPanel = consent;
}

// Lays out two sliders, a field area, a number display and a keypad around LevelCreator, which
// does the creating and saving.
void BuildDotLevelEditorScene(engine::Scene& scene) {
  auto* camera = scene.CreateRoot("Main Camera")->AddComponent<ui::CameraComponent>();
  camera->background = kBack;
  Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  auto* editor = scene.CreateRoot("LevelCreator")->AddComponent<LevelCreator>();
  editor->dataFolder = EditorFolder();

  // Builds one labelled slider; the name both identifies the nodes and picks the caption, so any
  // name but Width reads HEIGHT.
  auto slider = [&](const std::string& name, float y, float value) {
    AddText(canvas, name + "Label", {0, 1}, {260, 80}, {160, y}, name == "Width" ? "WIDTH" : "HEIGHT", 48);
    Node* n = AddRect(canvas, name, {0, 1}, {560, 60}, {620, y});
    n->AddComponent<ui::Image>()->color = {1, 1, 1, 0.25f};
    auto* s = n->AddComponent<ui::Slider>();
    s->minValue = 2;
    s->maxValue = 9;
    s->wholeNumbers = true;
    auto* fill = AddImage(n, name + "Fill", {0.5f, 0.5f}, {560, 60}, {0, 0}, nullptr, {1, 0.8f, 0.3f, 1});
    fill->fill.method = engine::render::FillMethod::Horizontal;
    fill->fill.origin = engine::render::FillOrigin::Left;
    s->fill = fill;
    // Comes last, when the range of 2 to 9 and the fill are in place for it.
    s->SetValue(value, false);
    return s;
  };
  editor->widthSlider = slider("Width", -100, 5);
  editor->heightSlider = slider("Height", -190, 5);
  editor->fieldParent = AddRect(canvas, "Fields", {0.5f, 0.5f}, {900, 900}, {0, 60});
  // Doubles as the typed number's storage: the keypad edits its text and SAVE reads it.
  editor->levelNumberField =
      AddText(canvas, "LevelNumberField", {0.5f, 0}, {400, 90}, {0, 430}, "", 60, {1, 0.9f, 0.5f, 1});
  editor->status = AddText(canvas, "EditorStatus", {0.5f, 0}, {1000, 70}, {0, 350}, "", 40);
  // The level number is typed on a keypad of digits (and a rub-out).
  for (int k = 0; k <= 10; ++k) {
    // Keys 0 to 9 carry their digit and the eleventh rubs out. At 90 units apart they run from
    // -450 to 450, so the row is centred.
    const std::string key = k < 10 ? std::to_string(k) : "<";
    auto* b =
        AddButton(canvas, "Key" + key, {0.5f, 0}, {86, 86}, {-450.f + 90.f * k, 260}, Picture("UI/Dots/Key"), key, 44);
    b->onClick.AddListener([editor, key] {
      std::string& t = editor->levelNumberField->text;
      if (key == "<") {
        if (!t.empty()) t.pop_back();
      } else if (t.size() < 6) {
        // Stops at six digits: with 123456 shown, a further 7 is ignored.
        t += key;
      }
    });
  }
  auto* create =
      AddButton(canvas, "EditorCreate", {0.5f, 0}, {400, 130}, {-220, 110}, Pill(400, 130, "Blue"), "CREATE", 56);
  create->onClick.AddListener([editor] { editor->Create(); });
  auto* save = AddButton(canvas, "EditorSave", {0.5f, 0}, {400, 130}, {220, 110}, Pill(400, 130, "Green"), "SAVE", 56);
  // The text is read at the tap, not when the scene is built.
  save->onClick.AddListener([editor] { editor->Save(editor->levelNumberField->text); });
  auto* home = AddButton(canvas, names::kHomeButton, {1, 1}, {110, 110}, {-80, -80}, Picture("UI/ButtonBack"),
                         FindPicture("UI/ButtonBack") ? "" : "<", 50);
  home->node().AddComponent<DotGameHomeButton>();
}

void RegisterDotGameScenes(const std::filesystem::path& dataFolder) {
  // Stored before the scenes are registered, so the editor's builder finds it set.
  EditorFolder() = dataFolder;
  auto& scenes = engine::SceneManager::Instance();
  scenes.Register(names::kScene, BuildDotGameScene);
  // Both names build the same board. DotGameManager::ReloadLevel loads the active name again, so
  // the next level stays under the name the scene was opened by.
  scenes.Register(names::kGameScene, BuildDotGameScene);
  scenes.Register(names::kMenuScene, BuildDotMenuScene);
  scenes.Register(names::kEditorScene, BuildDotLevelEditorScene);
}
