// The hub's scene tree. Sizes are canvas units for a 1080 x 1920 screen; the top bar, the strip and
// the stage hang from the top edge of that layout, the play panel sits on its bottom edge (CameraScale
// takes both out to the edges of taller screens), and the song list takes whatever height is left
// between them (more rows on taller phones).
#include "game/selection/SelectModScene.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/battle/CharacterMaterial.h"
#include "game/content/CharacterLoader.h"
#include "game/content/ContentLoaders.h"
#include "game/content/ContentPopups.h"
#include "game/economy/GachaButton.h"
#include "game/framework/Audio.h"
#include "game/framework/FindObject.h"
#include "game/popups/PopupLoading.h"
#include "game/popups/PopupManager.h"
#include "game/settings/AudioSwitches.h"
#include "game/settings/MenuKeys.h"
#include "game/settings/SettingsPanel.h"
#include "game/selection/CategoryPopup.h"
#include "game/selection/CoinCountText.h"
#include "game/selection/HubStage.h"
#include "game/selection/ItemListLayout.h"
#include "game/selection/ListModManager.h"
#include "game/selection/ModCategorySelected.h"
#include "game/selection/MiniGamePopup.h"
#include "game/selection/SelectModNames.h"
#include "game/selection/SelectModSceneController.h"
#include "game/selection/SelectionOrder.h"
#include "game/selection/SongItem.h"
#include "game/selection/SpriteEffect.h"
#include "game/selection/ToggleModItem.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/SceneWarmUp.h"
#include "game/ui/CameraScale.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace engine;
using namespace gameui;
namespace names = selectnames;

constexpr Color kInk{0.12f, 0.07f, 0.24f, 1};
constexpr Color kBand{0.06f, 0.03f, 0.16f, 0.72f};
constexpr Vec2 kModCard{200, 236};
constexpr Vec2 kSongRow{980, 128};

constexpr float kLayoutHeight = 1920;  // the screen the bars are laid out for (1080 wide)
constexpr float kTopBar = 124;         // height of the top bar
constexpr float kStripTop = 132;       // the mod strip hangs this far below the top edge ...
constexpr float kStripHeight = 270;    // ... and is this tall
constexpr float kStageTop = 410;       // the song's name and the character's stage below it
constexpr float kStageHeight = 610;
constexpr float kListTop = 1030;     // the song list starts here below the top edge ...
constexpr float kListBottom = 280;   // ... and ends this far above the bottom edge
constexpr float kPanelHeight = 250;  // the unlock-or-play panel on the bottom edge

// A rectangle hanging from the top edge of the parent: its top `fromTop` below that edge.
Node* TopRect(Node* parent, std::string name, Vec2 size, float fromTop, float x = 0) {
  Node* n = AddRect(parent, std::move(name), {0.5f, 1}, size, {x, -fromTop - size.y / 2});
  return n;
}

ui::Text* LeftText(Node* parent, std::string name, Vec2 size, Vec2 pos, float em, Color color) {
  auto* t = AddText(parent, std::move(name), {0.5f, 0.5f}, size, pos, "", em, color);
  t->style.halign = render::HAlign::Left;
  t->style.wrap = false;
  return t;
}

// A scroll view with a masked viewport and the content node the hub fills (two levels down).
Node* ScrollList(Node* view, const char* contentName, bool horizontal) {
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  scroll->horizontal = horizontal;
  scroll->vertical = !horizontal;
  view->AddComponent<ui::Blocker>();  // drags start anywhere in the view, also between items
  Node* viewport = AddStretched(view, std::string(view->Name()) + "Viewport");
  viewport->AddComponent<ui::RectMask>();
  auto content = Node::Create(contentName);
  auto* rt = content->AddComponent<ui::RectTransform>();
  rt->pivot = {0, 1};
  if (horizontal) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->sizeDelta = {0, 0};
  } else {
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
  }
  auto* layout = content->AddComponent<ItemListLayout>();
  layout->horizontal = horizontal;
  layout->spacing = horizontal ? 18 : 14;
  layout->padding = horizontal ? Vec2{22, 15} : Vec2{0, 12};
  Node* contentNode = viewport->AddChild(std::move(content));
  scroll->content = contentNode;
  return contentNode;
}

// --- item templates ---

std::shared_ptr<Node> ModItemTemplate() {
  auto root = Node::Create("ModItem");
  root->AddComponent<ui::RectTransform>()->SetAnchored({0, 1}, {0, 1}, kModCard, {0, 0});
  auto* item = root->AddComponent<ToggleModItem>();

  auto* card = AddButton(root.get(), "ModCard", {0.5f, 0.5f}, kModCard, {0, 0}, Picture("UI/Hub/ModCard"));
  card->pressedColor = {0.85f, 0.85f, 0.85f, 1};
  item->card = card;
  item->icon = AddImage(&card->node(), "ModIcon", {0.5f, 1}, {164, 164}, {0, -94}, nullptr);
  item->icon->preserveAspect = true;
  auto* name = AddText(&card->node(), "ModName", {0.5f, 0}, {192, 50}, {0, 34}, "", 32, kInk);
  name->outlineWidth = 0;
  name->style.wrap = false;
  item->txtModName = name;

  // The selection mark: a gold ring round the card and a tick on its top-left corner, inside the
  // ring (the star sits on the right, and the last card's right side meets the strip's edge).
  auto* mark =
      AddImage(root.get(), "ModCheck", {0.5f, 0.5f}, kModCard + Vec2(16, 16), {0, 0}, Picture("UI/Hub/ModRing"));
  AddImage(&mark->node(), "ModCheckTick", {0, 1}, {56, 62}, {34, -36}, Picture("UI/Check"));
  item->checkMask = &mark->node();

  // Locked: a small lock on the icon and the rewarded-ad unlock across the card's foot.
  const bool adArt = FindPicture("UI/ButtonUnlockAd") != nullptr;
  auto* ads = AddButton(root.get(), "ModUnlock", {0.5f, 0}, {186, 62}, {0, 36}, Picture("UI/ButtonUnlockAd"),
                        adArt ? "" : "UNLOCK", 30);
  AddImage(&ads->node(), "ModLock", {0, 1}, {60, 60}, {22, 140}, Picture("UI/Lock"));
  item->btnAds = ads;
  return root;
}

std::shared_ptr<Node> SongItemTemplate() {
  auto root = Node::Create("SongItem");
  root->AddComponent<ui::RectTransform>()->SetAnchored({0, 1}, {0, 1}, kSongRow, {0, 0});
  auto* row = root->AddComponent<ui::Image>();
  row->sprite = Picture("UI/Hub/SongRow");
  row->color = {SongItem::kRestingTint[0], SongItem::kRestingTint[1], SongItem::kRestingTint[2], 1};
  row->raycastTarget = false;
  auto* item = root->AddComponent<SongItem>();
  item->image = row;

  auto* glow = AddImage(root.get(), "SongGlow", {0, 0.5f}, {180, 180}, {84, 0}, Picture("UI/Hub/SongGlow"),
                        {1, 0.95f, 0.55f, 0.8f});
  auto* cfx = glow->node().AddComponent<SpriteEffect>();
  glow->node().SetActive(false);
  item->cfx = cfx;

  // Locked rows: a veil and a lock on the right, under the icon and the name (the name turns light
  // on it, SongItem::UpdateUI).
  auto* veil = AddImage(root.get(), "SongLock", {0.5f, 0.5f}, kSongRow, {0, 0}, Picture("UI/Hub/SongVeil"));
  AddImage(&veil->node(), "SongLockIcon", {1, 0.5f}, {88, 88}, {-76, 0}, Picture("UI/Lock"));
  item->overlay = &veil->node();

  item->icon = AddImage(root.get(), "SongIcon", {0, 0.5f}, {112, 112}, {84, 0}, nullptr);
  item->icon->preserveAspect = true;
  // The name ends before the lock (its box is cut short, the text shrinks or ends in "...").
  item->txtSongName = LeftText(root.get(), "SongTitle", {660, 80}, {10, 0}, 48, kInk);
  item->txtSongName->outlineWidth = 0;
  item->txtSongName->outlineColor = kInk;

  // The best of a won song at the row's right end, where a locked row has its lock.
  auto* bestBack = AddImage(root.get(), "SongBest", {1, 0.5f}, {130, 104}, {-76, 0}, Picture("UI/Hub/SongBest"));
  item->bestMark = &bestBack->node();
  item->txtBestRating =
      AddText(item->bestMark, "SongBestRating", {0.5f, 0.5f}, {120, 56}, {0, 16}, "", 44, {1, 0.84f, 0.25f, 1});
  item->txtBestAccuracy = AddText(item->bestMark, "SongBestAccuracy", {0.5f, 0.5f}, {120, 40}, {0, -28}, "", 30);
  item->bestMark->SetActive(false);

  auto* badge = AddImage(root.get(), "SongNew", {1, 1}, {104, 104}, {-170, -24}, Picture("UI/BadgeNew"));
  badge->node().SetActive(false);
  item->imgNewSong = &badge->node();

  // The whole row takes the tap (drawn last, invisible).
  Node* hit = AddStretched(root.get(), "SongButton");
  auto* blocker = hit->AddComponent<ui::Blocker>();
  auto* button = hit->AddComponent<ui::Button>();
  button->targetGraphic = blocker;
  button->tint = false;
  item->button = button;

  // The selected icon's outline: the character shader's outline in gold.
  auto highlight = std::make_shared<render::Material>("character", "SongIconHighlight");
  highlight->SetFloat("_OutlineAlpha", 1);
  highlight->SetFloat("_OutlineWidth", 4);
  highlight->SetColor("_OutlineColor", {1, 0.93f, 0.35f, 1});
  item->sharedMaterial = highlight;
  return root;
}

// --- parts of the screen ---

void BuildTopBar(Node* canvas, ui::Text*& category, ui::Button*& gacha) {
  Node* bar = TopRect(canvas, "TopBar", {1080, kTopBar}, 0);
  bar->AddComponent<ui::Image>()->color = kBand;
  bar->GetComponent<ui::Image>()->raycastTarget = false;

  auto* coins = AddImage(bar, "CoinChip", {0, 0.5f}, {250, 84}, {150, 0}, Picture("UI/Hub/CoinChip"));
  AddImage(&coins->node(), "CoinIcon", {0, 0.5f}, {76, 76}, {44, 0}, Picture("UI/Coin"));
  auto* count = LeftText(&coins->node(), names::kCoinCount, {150, 70}, {30, 0}, 48, {1, 0.92f, 0.5f, 1});
  count->node().AddComponent<CoinCountText>();

  // The category header: the selected category's banner and name; a tap opens the category popup.
  auto* banner = AddButton(bar, names::kCategoryBanner, {0.5f, 0.5f}, {330, 82}, {-30, 0}, nullptr);
  category = AddText(&banner->node(), names::kCategoryName, {0.5f, 0.5f}, {236, 76}, {8, 2}, "", 40);
  category->style.wrap = false;
  AddImage(&banner->node(), "CategoryArrow", {1, 0.5f}, {28, 20}, {-30, -2}, Picture("UI/Hub/DownArrow"));

  const bool art = FindPicture("UI/ButtonGacha") != nullptr;
  gacha = AddButton(bar, names::kGachaButton, {1, 0.5f}, {252, 105}, {-150, 0}, Picture("UI/ButtonGacha"),
                    art ? "" : "GACHA", 44);
  // A play's worth of coins lights a badge on it.
  auto* badge = AddImage(&gacha->node(), "GachaBadge", {1, 1}, {52, 52}, {-8, -8}, Picture("UI/Hub/GachaBadge"));
  AddText(&badge->node(), "GachaBadgeMark", {0.5f, 0.5f}, {50, 50}, {0, 2}, "!", 40);
  gacha->node().AddComponent<GachaButton>()->enoughTokenNoti = &badge->node();
}

// The mini-game menu and the round button on the stage's left that opens it ("MiniGameButton").
void BuildMiniGameEntry(Node* canvas, Node* stage) {
  MiniGamePopup* menu = BuildMiniGamePopup(canvas, [](const std::string& scene) {
    if (SceneLoader::instance) SceneLoader::instance->LoadScene(scene, true);
    else SceneManager::Instance().LoadScene(scene);
  });
  auto* open =
      AddButton(stage, "MiniGameButton", {0, 1}, {150, 150}, {100, -200}, Picture("UI/Hub/MiniGameButton"), "", 40);
  AddText(&open->node(), "MiniGameButtonLabel", {0.5f, 0.5f}, {118, 60}, {0, 0}, "GAMES", 32)->style.wrap = false;
  open->onClick.AddListener([menu] { menu->node().SetActive(true); });
}

}  // namespace

void BuildSelectModHub(Scene& scene) {
  // Process-wide pieces the hub leans on, when start-up has not made them.
  PopupManager::Ensure();
  if (!Vask::FindObjectOfType<CharacterLoader>() && !CharacterLoader::instance) CreateContentLoaders();

  auto* camera = scene.CreateRoot("Main Camera")->AddComponent<ui::CameraComponent>();
  camera->background = {0.10f, 0.06f, 0.22f, 1};
  if (!CharacterMaterial::Instance()) scene.CreateRoot("CharacterMaterial")->AddComponent<CharacterMaterial>();

  // The world stage: the mod's picture behind the preview character.
  auto* bg = scene.CreateRoot(names::kBackground)->AddComponent<ui::SpriteRenderer>();
  bg->sortingLayer = -100;
  bg->color = {0.78f, 0.78f, 0.82f, 1};  // a little dimmed, so the interface and the singer stand out
  Node* charHolder = scene.CreateRoot(names::kCharHolder);

  Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  // The top bars and the play panel are laid out for a 1080 x 1920 screen; on taller screens
  // CameraScale moves them out to the screen's edges, and the song list between them grows.
  Node* top = AddRect(canvas, "TopBars", {0.5f, 0.5f}, {1080, kLayoutHeight}, {0, 0});
  ui::Text* category = nullptr;
  ui::Button* gacha = nullptr;
  BuildTopBar(top, category, gacha);
  // The shop: its panel over the hub, its button in the top bar between the category and the gacha.
  shop::AddShopButton(top->FindDeep("TopBar"), {1, 0.5f}, {112, 100}, {-335, 0}, shop::BuildShopPanel(scene));
  // The settings: a small cog in the gap between the coins and the category header.
  AddSettingsButton(top->FindDeep("TopBar"), canvas, {0, 0.5f}, {310, 0}, 66);
  Node* bannerNode = category->node().Parent();
  auto* header = bannerNode->AddComponent<ModCategorySelected>();
  header->m_ModCategoryName = category;
  header->m_Banner = bannerNode->GetComponent<ui::Image>();
  header->button = bannerNode->GetComponent<ui::Button>();

  auto* band =
      AddImage(top, "ModBand", {0.5f, 1}, {1080, kStripHeight}, {0, -kStripTop - kStripHeight / 2}, nullptr, kBand);
  band->color.a = 0.45f;
  Node* strip = TopRect(top, names::kModScroll, {1080, kStripHeight}, kStripTop);
  Node* modList = ScrollList(strip, names::kModList, true);

  // The stage: the song's name over the character's area, with the lock for locked songs.
  Node* stage = TopRect(top, "Stage", {1080, kStageHeight}, kStageTop);
  auto* plate = AddImage(stage, "SongNamePlate", {0.5f, 1}, {760, 96}, {0, -48}, Picture("UI/Hub/SongNamePlate"));
  auto* songName = AddText(&plate->node(), names::kSongName, {0.5f, 0.5f}, {740, 90}, {0, 2}, "", 60);
  songName->style.wrap = false;
  // The selected song's length and tempo, under its name (SelectModSceneController::ShowSongInfo).
  auto* songInfo = AddText(stage, names::kSongInfo, {0.5f, 1}, {600, 50}, {0, -128}, "", 36, {1, 1, 1, 0.9f});
  songInfo->outlineWidth = 4;
  songInfo->outlineColor = kInk;
  constexpr float kArea = kStageHeight - 120;  // below the name plate
  Node* stageArea = AddRect(stage, "StageArea", {0.5f, 0}, {760, kArea}, {0, kArea / 2});
  auto* lockBack =
      AddImage(stage, names::kCharLock, {0.5f, 0}, {320, 320}, {0, kArea / 2}, Picture("UI/Hub/CharLockBack"));
  AddImage(&lockBack->node(), "CharLockIcon", {0.5f, 0.5f}, {200, 200}, {0, 0}, Picture("UI/Lock"));
  lockBack->node().SetActive(false);
  // The sound and music switches: the top bar is full, so they stand in the stage's right margin.
  AddAudioSwitches(stage, {-80, -48});

  // The song list between the stage and the play panel, on a dark glass.
  Node* glass = AddRect(canvas, "SongGlass", {0.5f, 0.5f}, {1000, 100}, {0, 0});
  auto* glassRect = glass->GetComponent<ui::RectTransform>();
  glassRect->anchorMin = {0.5f, 0};
  glassRect->anchorMax = {0.5f, 1};
  glassRect->sizeDelta = {1040, -(kListTop + kListBottom) + 24};
  glass->localPosition = {0, (kListBottom - kListTop) / 2, 0};
  auto* glassImage = glass->AddComponent<ui::Image>();
  glassImage->sprite = Picture("UI/Hub/SongGlass");
  glassImage->raycastTarget = false;
  Node* listView = AddRect(canvas, names::kSongScroll, {0.5f, 0.5f}, {1000, 100}, {0, 0});
  auto* listRect = listView->GetComponent<ui::RectTransform>();
  listRect->anchorMin = {0.5f, 0};
  listRect->anchorMax = {0.5f, 1};
  listRect->sizeDelta = {kSongRow.x + 20, -(kListTop + kListBottom) - 8};
  listView->localPosition = {0, (kListBottom - kListTop) / 2, 0};
  Node* songList = ScrollList(listView, names::kSongList, false);
  songList->GetComponent<ItemListLayout>()->padding = {10, 12};

  // The unlock-or-play panel.
  Node* bottom = AddRect(canvas, "BottomBars", {0.5f, 0.5f}, {1080, kLayoutHeight}, {0, 0});
  auto* fit = canvas->AddComponent<CameraScale>();
  fit->defaultAspect = 1080 / kLayoutHeight;
  fit->cameraSize = kLayoutHeight / 2;
  fit->topObject = top;
  fit->botObject = bottom;
  auto* panel = AddImage(bottom, names::kUnlockPlayPanel, {0.5f, 0}, {940, kPanelHeight - 30}, {0, kPanelHeight / 2},
                         Picture("UI/Hub/PlayPanel"));
  const bool playArt = FindPicture("UI/ButtonPlay") != nullptr;
  auto* play = AddButton(&panel->node(), names::kPlayButton, {0.5f, 0.5f}, {500, 182}, {0, 0}, Picture("UI/ButtonPlay"),
                         playArt ? "" : "PLAY", 84);
  const bool unlockArt = FindPicture("UI/ButtonUnlockAd") != nullptr;
  auto* unlock = AddButton(&panel->node(), names::kUnlockButton, {0.5f, 0.5f}, {546, 182}, {0, 0},
                           Picture("UI/ButtonUnlockAd"), unlockArt ? "" : "UNLOCK", 84);
  unlock->node().SetActive(false);

  // The preview's two tracks.
  auto* voice = scene.CreateRoot(names::kVoice)->AddComponent<sound::AudioSource>(Vask::Audio::kMusicOutput);
  auto* inst = scene.CreateRoot(names::kInst)->AddComponent<sound::AudioSource>(Vask::Audio::kMusicOutput);

  Node* controllerNode = scene.CreateRoot(names::kController);
  auto* hubStage = controllerNode->AddComponent<HubStage>();
  hubStage->camera = camera;
  hubStage->stageRect = stageArea->GetComponent<ui::RectTransform>();
  hubStage->charHolder = charHolder;
  hubStage->background = bg;

  auto* c = controllerNode->AddComponent<SelectModSceneController>();
  c->unlockPlayPanel = panel;
  c->btnUnlock = unlock;
  c->btnPlay = play;
  // Enter plays (or unlocks) the selected song; Left / Right step through the mods, Up / Down
  // through the songs.
  auto* keys = canvas->AddComponent<MenuKeys>();
  keys->confirm = {play, unlock};
  keys->across = [modList](int step) {
    StepList(
        modList, step,
        [](Node& n) {
          auto* mod = n.GetComponent<ToggleModItem>();
          return mod && mod->checkMask && mod->checkMask->ActiveSelf();
        },
        [](Node& n) {
          if (auto* mod = n.GetComponent<ToggleModItem>(); mod && mod->card) mod->card->Click();
        });
  };
  keys->along = [songList, c](int step) {
    // Song rows are named after their song.
    StepList(
        songList, step, [c](Node& n) { return n.Name() == c->selectedItem; },
        [](Node& n) {
          if (auto* song = n.GetComponent<SongItem>(); song && song->button) song->button->Click();
        });
  };
  c->btnGacha = gacha;
  c->songNameTxt = songName;
  c->listModItemParent = modList;
  c->listSongItemParent = songList;
  c->bg = bg;
  c->voice = voice;
  c->inst = inst;
  c->charHolder = charHolder;
  c->charLock = &lockBack->node();
  c->modItemTemplate = ModItemTemplate();
  c->songItemTemplate = SongItemTemplate();
  c->songInfoTxt = songInfo;
  c->m_CategorySelectedUI = header;
  header->m_SelectModController = c;
  // The category popup, over the whole hub.
  header->m_PopupModCategory = BuildCategoryPopup(canvas, c);
  controllerNode->AddComponent<ListModManager>();

  BuildMiniGameEntry(canvas, stage);
}

// What the hub's first frame loads that takes long to decode: its biggest pictures (or the sheets they
// are packed into), the selected mod's background and category banner, and the selected song's
// opponent for the preview. Read ahead while the change to the hub is under way.
SceneWarmUp::List HubFirstFrameLoads() {
  SceneWarmUp::List list;
  using Kind = SceneWarmUp::Kind;
  for (const char* picture :
       {"UI/PopupFrame", "UI/LightRays", "UI/ButtonPlay", "UI/ButtonUnlockAd", "UI/ButtonGacha", "UI/ButtonShop",
        "UI/Coin", "UI/Lock", "UI/Hub/ModCard", "UI/Hub/SongRow", "UI/Hub/PlayPanel", "UI/Hub/SongGlass",
        "UI/Popups/MiniGameBack", "UI/Settings/Cog66", "UI/Shop/Board"})
    list.emplace_back(Kind::Picture, picture);
  if (GameConfig::listMod.empty()) return list;
  const std::string& mod = GameConfig::GetCurrentMod();
  list.emplace_back(Kind::Picture, "ModBackground/" + mod);
  list.emplace_back(Kind::Picture, "UI/Category/" + selection::CategoryOfMod(GameConfig::listCategory, mod,
                                                                             GameConfig::SelectingCategory));
  const std::string dad = GameConfig::GetDadBySong(GameConfig::GetCurrentSong());
  if (!dad.empty()) list.emplace_back(Kind::Character, CharacterLoader::localDataUrl + dad);
  return list;
}

void RegisterSelectModHub() {
  // The loaders' download and error popups go through the popup host (set once; the application
  // may set its own later).
  static bool popupsConnected = false;
  if (!popupsConnected) {
    UsePopupHostForContent();
    popupsConnected = true;
  }
  SceneManager::Instance().Register(names::kScene, BuildSelectModHub);
  SceneWarmUp::Set(names::kScene, HubFirstFrameLoads);
}
