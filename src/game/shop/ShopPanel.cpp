// The shop panel's tree. Sizes are canvas units; the card is centred and fits a 1080 x 1920 screen,
// the live stage behind it covers whatever height the screen has.
#include "game/shop/ShopPanel.h"

#include "engine/assets/StageTemplate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/framework/GameSignals.h"
#include "game/popups/PopupManager.h"
#include "game/shop/ShopArtLoader.h"
#include "game/shop/ShopButtonController.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopNames.h"
#include "game/ui/ImageAnimator.h"
#include "game/ui/KeyFocus.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <algorithm>
#include <string>

namespace {

using namespace engine;
using namespace gameui;
namespace names = shopnames;
using cosmetics::Family;

constexpr Vec2 kCentre{0.5f, 0.5f};
// Centred on 1080 x 1920 this leaves 40 units at each side and 130 above and below. The title, tab
// and page offsets further down are measured against it, so a new height means checking them
// again.
constexpr Vec2 kCard{1000, 1660};

// The shop's coin balance. It follows UpdateCoinSignal, and while the shop shows it answers
// NotEnoughCoinSignal with the more-coins offer, as every coin counter does.
class ShopCoins : public Cloneable<ShopCoins> {
 public:
  // Assigned after AddComponent has returned, so Refresh has to accept null.
  ui::Text* text = nullptr;
  void Refresh() {
    if (text) text->text = std::to_string(GameConfig::Coin);
  }
  void OnNotEnoughCoin() { PopupManager::Ensure().ShowMoreCoinPopup(); }
  void Awake() override {
    // Held until destruction, so once awake the text follows balance changes even while the shop
    // is hidden.
    Signals::Get<UpdateCoinSignal>().Listen(this, &ShopCoins::Refresh, engine::Until::Destroyed);
  }
  void OnEnable() override {
    Refresh();
    // Held until disabled and taken again at each enable; bound in Awake instead, a hidden shop
    // would put up the offer too.
    Signals::Get<NotEnoughCoinSignal>().Listen(this, &ShopCoins::OnNotEnoughCoin, engine::Until::Disabled);
  }
};

// Grows a stage of design size 1080 x 1920 so that it covers the screen's height too.
class CoverScreen : public Cloneable<CoverScreen> {
 public:
  float designHeight = 1920;
  void LateUpdate() override {
    const float h = ui::Canvas::ScreenRect().h;
    // The factor is never below 1, so a short screen keeps the design size. With a design height
    // of 1920, a screen 2400 high gives 1.25, which also widens 1080 to 1350 and lets the sides
    // run over; 1600 high gives 1. A zero or negative design height counts as 1 and avoids the
    // division.
    const float s = std::max(1.f, designHeight > 0 ? h / designHeight : 1.f);
    node().localScale = {s, s, 1};
  }
  void Start() override { LateUpdate(); }
};

Node* AddBadge(Node* parent, const char* name, Vec2 anchor, Vec2 pos, float size) {
  auto* b = AddImage(parent, name, anchor, {size, size}, pos, Picture("UI/BadgeNew"));
  b->node().SetActive(false);
  return &b->node();
}

ui::Button* RoundButton(Node* parent, const char* name, Vec2 pos, float size, const char* picture, const char* label) {
  return AddButton(parent, name, kCentre, {size, size}, pos, Picture(picture), label, size * 0.5f);
}

// A tab: a pill that lights up while on, its label and its new-items badge.
ui::Toggle* AddTab(Node* row, ui::ToggleGroup* group, int i, const char* label, float x) {
  auto* bg = AddImage(row, names::kTab[i], kCentre, {300, 100}, {x, 0}, Picture("UI/Shop/Tab"));
  bg->raycastTarget = true;
  auto* toggle = bg->node().AddComponent<ui::Toggle>();
  toggle->targetGraphic = bg;
  toggle->group = group;
  // Same size as the pill and added before the label, so the lit picture covers the pill but stays
  // behind the text.
  toggle->checkmark = AddImage(&bg->node(), "On", kCentre, {300, 100}, {0, 0}, Picture("UI/Shop/TabOn"));
  auto* text = AddText(&bg->node(), std::string(names::kTab[i]) + "Label", kCentre, {250, 80}, {0, 2}, label,
                       36);  // inside the pill's rounded ends
  text->style.wrap = false;
  // Anchored to the pill's top right corner. BuildShopPanel finds this node again by its name,
  // since the toggle is what gets returned.
  AddBadge(&bg->node(), names::kTabNew[i], {1, 1}, {-18, -14}, 52);
  return toggle;
}

// Carries what AddPage made back to BuildShopPanel, which copies it into the controller's fields.
// The nodes belong to the tree, so nothing here is freed.
struct PageParts {
  Node* page = nullptr;
  ui::Button* buy = nullptr;
  ui::Button* equip = nullptr;
  Node* equipped = nullptr;
  ui::Text* name = nullptr;
  Node* itemNew = nullptr;
  std::vector<Node*> nextNew;
};

// A page: the preview area (filled by the caller), the item's name, previous / next, buy / equip / equipped.
PageParts AddPage(Node* card, int i, ShopController* shop, Family family) {
  PageParts p;
  // Its edges lie 530 above and 770 below the card's centre. The tab row ends at 535 above it and
  // the card at 830 below, so the page fits between them.
  p.page = AddRect(card, names::kPage[i], kCentre, {kCard.x, 1300}, {0, -120});
  AddImage(p.page, "ShopBoard", {0.5f, 1}, {900, 1000}, {0, -500}, Picture("UI/Shop/Board"));
  // Measured from the page's bottom, the board ends at 300, the name fills 205 to 295 and the
  // buttons 45 to 195. Changing one height can push it into its neighbour.
  p.name = AddText(p.page, names::kItemName, {0.5f, 0}, {700, 90}, {0, 250}, "", 58);
  p.itemNew = AddBadge(p.page, names::kItemNew, {0.5f, 0}, {320, 260}, 84);

  auto* prev = RoundButton(p.page, names::kPrev, {-380, -530}, 150, "UI/Shop/RoundBlue", "<");
  auto* next = RoundButton(p.page, names::kNext, {380, -530}, 150, "UI/Shop/RoundBlue", ">");
  // Previous first, next second; the controller receives the list in this order.
  p.nextNew = {AddBadge(&prev->node(), names::kPrevNew, {1, 1}, {-14, -14}, 48),
               AddBadge(&next->node(), names::kNextNew, {1, 1}, {-14, -14}, 48)};

  // Buy, equip and the equipped plate share one rectangle, so showing two at once would stack
  // them.
  p.buy = AddButton(p.page, names::kBuy, kCentre, {400, 150}, {0, -530}, Picture("UI/Shop/Buy"));
  AddImage(&p.buy->node(), "ShopPriceCoin", kCentre, {96, 96}, {-90, 0}, Picture("UI/Coin"));
  AddText(&p.buy->node(), names::kPrice, kCentre, {200, 100}, {50, 4}, std::to_string(cosmetics::Price(family)), 70);
  p.equip = AddButton(p.page, names::kEquip, kCentre, {400, 150}, {0, -530}, Picture("UI/Shop/Equip"), "EQUIP", 64);
  auto* equipped = AddImage(p.page, names::kEquipped, kCentre, {400, 150}, {0, -530}, Picture("UI/Shop/Equipped"));
  AddText(&equipped->node(), "ShopEquippedLabel", kCentre, {390, 120}, {0, 4}, "EQUIPPED", 54, {1, 0.92f, 0.5f, 1});
  p.equipped = &equipped->node();
  p.buy->node().SetActive(false);
  p.equip->node().SetActive(false);

  // Each family has its own controller methods; previous and next pass -1 and +1 to the same one.
  // A new family needs its own case, or its four buttons do nothing. The listeners hold the raw
  // controller pointer, which must stay valid as long as the buttons can be pressed.
  switch (family) {
    case Family::Background:
      prev->onClick.AddListener([shop] { shop->OnBGChange(-1); });
      next->onClick.AddListener([shop] { shop->OnBGChange(+1); });
      p.buy->onClick.AddListener([shop] { shop->OnUnlockBgClick(); });
      p.equip->onClick.AddListener([shop] { shop->OnSelectBgClick(); });
      break;
    case Family::Note:
      prev->onClick.AddListener([shop] { shop->OnNoteChange(-1); });
      next->onClick.AddListener([shop] { shop->OnNoteChange(+1); });
      p.buy->onClick.AddListener([shop] { shop->OnUnlockNoteClick(); });
      p.equip->onClick.AddListener([shop] { shop->OnSelectNoteClick(); });
      break;
    case Family::Effect:
      prev->onClick.AddListener([shop] { shop->OnEffectChange(-1); });
      next->onClick.AddListener([shop] { shop->OnEffectChange(+1); });
      p.buy->onClick.AddListener([shop] { shop->OnUnlockEffectClick(); });
      p.equip->onClick.AddListener([shop] { shop->OnSelectEffectClick(); });
      break;
  }
  return p;
}

ImageAnimator* AddPreview(Node* parent, const char* name, Vec2 size, Vec2 pos) {
  // No picture yet: the image starts empty, and the animator on the same node is what the
  // controller keeps. Keeping the aspect stops a frame of another shape from being stretched to
  // the box.
  auto* img = AddImage(parent, name, kCentre, size, pos, nullptr, {1, 1, 1, 1});
  img->preserveAspect = true;
  return img->node().AddComponent<ImageAnimator>();
}

}  // namespace

namespace shop {

std::shared_ptr<Node> BuildStageImages(const assets::StageTemplate& stage) {
  auto root = Node::Create("ShopStage");
  root->AddComponent<ui::RectTransform>()->SetAnchored(kCentre, kCentre, stage.size, {0, 0});
  root->AddComponent<CoverScreen>()->designHeight = stage.size.y;
  std::vector<const assets::StageLayer*> layers;
  for (const auto& l : stage.layers) layers.push_back(&l);
  // Pointers are sorted because the template is const. A stable sort keeps layers of equal order
  // as the template lists them: orders 2, 0, 2 come out as the second, the first, then the third.
  std::stable_sort(layers.begin(), layers.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
  for (const assets::StageLayer* l : layers) {
    // Template positions are top left corners with y downwards; the interface wants centres
    // measured from the middle with y upwards. On a 1080 x 1920 stage a 300 x 400 layer at (100,
    // 200) has its centre at (250, 400) and lands at (-290, 560).
    const Vec2 centre = l->position + l->size * 0.5f;
    auto* img = AddImage(root.get(), l->name, kCentre, l->size,
                         {centre.x - stage.size.x * 0.5f, stage.size.y * 0.5f - centre.y}, l->sprite, l->color);
    img->raycastTarget = false;
  }
  return root;
}

ShopController* BuildShopPanel(Scene& scene) {
  Node* canvasNode = scene.CreateRoot("ShopCanvas");
  canvasNode->AddComponent<ui::Canvas>()->sortingOrder = kShopSortingOrder;
  Node* panel = AddStretched(canvasNode, names::kPanel);
  // Made before the buttons and tabs, because their listeners capture this pointer.
  auto* shop = panel->AddComponent<ShopController>();
  // Sits on the canvas node, which stays active when the panel below it is switched off.
  shop->artLoader = canvasNode->AddComponent<ShopArtLoader>();

  // Behind the card: the viewed background, live, dimmed a little; it takes every touch.
  shop->bgHolder = AddStretched(panel, names::kBgHolder);
  // Comes after the background holder and before the card, so it darkens the stage and leaves the
  // card bright.
  auto* dim = AddStretched(panel, "ShopDim")->AddComponent<ui::Image>();
  dim->color = {0.03f, 0.0f, 0.08f, 0.45f};
  dim->raycastTarget = true;
  dim->node().AddComponent<ui::Blocker>();

  auto* cardImage = AddImage(panel, names::kCard, kCentre, kCard, {0, 0}, Picture("UI/Shop/Card"));
  cardImage->raycastTarget = true;
  Node* card = &cardImage->node();
  AddText(card, "ShopTitle", {0.5f, 1}, {500, 120}, {0, -90}, "SHOP", 92, {1, 0.92f, 0.5f, 1});
  auto* close = RoundButton(card, names::kClose, {0, 0}, 120, "UI/Shop/RoundRed", "X");
  if (auto* rt = close->node().GetComponent<ui::RectTransform>())
    rt->SetAnchored({1, 1}, kCentre, {120, 120}, {-80, -86});
  close->onClick.AddListener([shop] { shop->Close(); });
  panel->AddComponent<PopupKeys>()->back = close;

  auto* chip = AddImage(card, "ShopCoinChip", {0, 1}, {250, 88}, {170, -90}, Picture("UI/Shop/CoinChip"));
  AddImage(&chip->node(), "ShopCoinIcon", {0, 0.5f}, {76, 76}, {44, 0}, Picture("UI/Coin"));
  auto* coins = chip->node().AddComponent<ShopCoins>();
  coins->text = AddText(&chip->node(), names::kCoinCount, kCentre, {150, 70}, {34, 2}, "0", 48, {1, 0.92f, 0.5f, 1});

  Node* row = AddRect(card, "ShopTabs", {0.5f, 1}, {kCard.x, 110}, {0, -240});
  auto* group = row->AddComponent<ui::ToggleGroup>();
  shop->bgToggle = AddTab(row, group, 0, "BACKGROUND", -320);
  shop->noteToggle = AddTab(row, group, 1, "NOTES", 0);
  shop->effectToggle = AddTab(row, group, 2, "EFFECTS", 320);
  shop->newBgTabbarNoti = row->FindDeep(names::kTabNew[0]);
  shop->newNoteTabbarNoti = row->FindDeep(names::kTabNew[1]);
  shop->newEffectTabbarNoti = row->FindDeep(names::kTabNew[2]);
  // Switched on before the listeners are attached, so building the panel can't call the controller
  // while its pages are still missing.
  shop->bgToggle->SetIsOn(true, false);
  shop->bgToggle->onValueChanged.AddListener([shop](bool on) { shop->OnSelectBackgroundToggle(on); });
  shop->noteToggle->onValueChanged.AddListener([shop](bool on) { shop->OnSelectNoteToggle(on); });
  shop->effectToggle->onValueChanged.AddListener([shop](bool on) { shop->OnSelectEffectToggle(on); });

  // Backgrounds: the flat picture, portrait, framed.
  PageParts bg = AddPage(card, 0, shop, Family::Background);
  // Half of 846 is 423, so the frame's top edge hangs 80 below the page's top. The 450 x 800
  // picture leaves a rim of 18 at the sides and 23 above and below.
  auto* frame = AddImage(bg.page, "ShopBgFrame", {0.5f, 1}, {486, 846}, {0, -80 - 423}, Picture("UI/Shop/BgFrame"));
  shop->imgBg = AddImage(&frame->node(), names::kBgPicture, kCentre, {450, 800}, {0, 0}, nullptr);
  shop->imgBg->preserveAspect = true;
  shop->btnUnlockBg = bg.buy;
  shop->btnSelectBg = bg.equip;
  shop->selectBgText = bg.equipped;
  shop->newBgNextNoti = bg.nextNew;
  shop->newBgSelectNoti = bg.itemNew;
  shop->itemName[0] = bg.name;
  shop->pages[0] = bg.page;

  // Note skins: the four lanes' arrows, as they travel and as a pressed receptor shows them.
  PageParts note = AddPage(card, 1, shop, Family::Note);
  // The lanes land at x -300, -100, 100 and 300, edge to edge and 800 wide in all, within the
  // board's 900.
  for (int lane = 0; lane < 4; ++lane)
    shop->noteTest.push_back(AddPreview(note.page, names::kNotePreview[lane], {200, 200}, {-300.f + 200.f * lane, 60}));
  shop->btnUnlockNote = note.buy;
  shop->btnSelectNote = note.equip;
  shop->selectNoteText = note.equipped;
  shop->newNoteNextNoti = note.nextNew;
  shop->newNoteSelectNoti = note.itemNew;
  shop->itemName[1] = note.name;
  shop->pages[1] = note.page;

  // Hit effects: one burst, large.
  PageParts fx = AddPage(card, 2, shop, Family::Effect);
  shop->effect = AddPreview(fx.page, names::kEffectPreview, {640, 640}, {0, 60});
  shop->btnUnlockEffect = fx.buy;
  shop->btnSelectEffect = fx.equip;
  shop->selectEffectText = fx.equipped;
  shop->newEffectNextNoti = fx.nextNew;
  shop->newEffectSelectNoti = fx.itemNew;
  shop->itemName[2] = fx.name;
  shop->pages[2] = fx.page;
  note.page->SetActive(false);
  fx.page->SetActive(false);

  // Hidden last, when the controller has its parts; the canvas itself stays active.
  panel->SetActive(false);
  return shop;
}

ui::Button* AddShopButton(Node* parent, Vec2 anchor, Vec2 size, Vec2 pos, ShopController* shop) {
  // The word SHOP is the fallback for a missing picture; with the art present the label is empty.
  const bool art = FindPicture("UI/ButtonShop") != nullptr;
  auto* button =
      AddButton(parent, names::kShopButton, anchor, size, pos, Picture("UI/ButtonShop"), art ? "" : "SHOP", 34);
  auto* badge = button->node().AddComponent<ShopButtonController>();
  badge->shopNoti = AddBadge(&button->node(), names::kShopButtonNew, {1, 1}, {-8, -8}, 44);
  button->onClick.AddListener([shop] {
    // A null controller makes the press do nothing. A non-null one is held as a raw pointer and
    // has to outlive the button.
    if (shop) shop->Open();
  });
  return button;
}

}  // namespace shop
