// Test3's panel: the deck with a row of copies (1 to 5) and two rows of colour effects, each item a
// tile with its chosen look, and a lock cover with the price while it is not bought.
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/playground/CharController.h"
#include "game/ui/UiArt.h"
#include "game/playground/PlaygroundNames.h"
#include "game/playground/Test3CharEffect.h"
#include "game/playground/Test3CharNumber.h"
#include "game/playground/Test3Controller.h"
#include "game/playground/TestSceneController.h"
#include "game/playground/TestSceneParts.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <string>

namespace playground {
namespace {

using namespace engine;
using namespace playgroundnames;
using gameui::AddButton;
using gameui::AddImage;
using gameui::AddText;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kItem{180, 170};
constexpr Color kGold{1, 0.86f, 0.3f, 1};

// The parts every item has: the tile (chooses), its two looks, the lock cover with the price plate.
struct ItemParts {
  ui::Button* tile = nullptr;
  Node* normal = nullptr;
  Node* select = nullptr;
  ui::Button* cover = nullptr;
  ui::Image* bottom = nullptr;
  ui::Text* price = nullptr;
};

ItemParts AddItem(Node* panel, const std::string& name, Vec2 pos) {
  ItemParts p;
  p.tile = AddButton(panel, name, {0.5f, 0}, kItem, pos, gameui::Picture("UI/Playground/EffectTile"));
  Node* r = &p.tile->node();
  // Owned and not chosen: a light tile; chosen: the bright one with its ring.
  p.normal = &AddImage(r, "Normal", kCentre, kItem, {0, 0}, gameui::Picture("UI/Playground/EffectTileOn"))->node();
  p.select = &AddImage(r, "Select", kCentre, kItem, {0, 0}, gameui::Picture("UI/Playground/EffectRing"))->node();
  return p;
}

// The lock cover, under what the caller adds next (the item's picture stays readable while locked;
// touches on it still reach the cover): a small lock in the corner and the price plate at the foot.
void AddLock(ItemParts& p) {
  Node* r = &p.tile->node();
  p.cover = AddButton(r, "Lock", kCentre, kItem, {0, 0}, gameui::Picture("UI/Playground/EffectCover"));
  p.cover->tint = false;
  AddImage(&p.cover->node(), "LockIcon", kCentre, {46, 46}, {-60, 52}, gameui::Picture("UI/Lock"));
  p.bottom =
      AddImage(&p.cover->node(), "Bottom", kCentre, {124, 48}, {0, -54}, gameui::Picture("UI/Playground/EffectPrice"));
  AddImage(&p.bottom->node(), "Coin", kCentre, {40, 40}, {-28, 0}, gameui::Picture("UI/Coin"));
  p.price = AddText(&p.bottom->node(), "TxtUnlock", kCentre, {60, 46}, {18, 0}, "1", 36);
}

}  // namespace

Test3Controller* BuildTest3Panel(Node* canvas, TestSceneController& host) {
  Node* panel = gameui::AddStretched(canvas, kTest3Panel);
  auto* c = panel->AddComponent<Test3Controller>();
  CharController* stage = host.charController;
  AddImage(panel, "Deck", {0.5f, 0}, {1064, kDeckHeight + 30}, {0, kDeckHeight / 2 - 20},
           gameui::Picture("UI/Playground/Deck"));

  AddText(panel, "Test3CopiesTitle", {0.5f, 0}, {600, 60}, {0, 728}, "COPIES", 42, kGold);
  for (int n = 1; n <= 5; ++n) {
    ItemParts p = AddItem(panel, kTest3CopiesPrefix + std::to_string(n), {(n - 3) * 200.f, 600});
    AddLock(p);
    AddText(&p.tile->node(), "Count", kCentre, {170, 90}, {0, 14}, "x" + std::to_string(n), 60)->raycastTarget = false;
    auto* item = p.tile->node().AddComponent<Test3CharNumber>();
    item->number = n;
    item->normal = p.normal;
    item->select = p.select;
    item->bottom = p.bottom;
    item->txtUnlock = p.price;
    item->lockPanel = &p.cover->node();
    item->charController = stage;
    p.tile->onClick.AddListener([item] { item->OnSelect(); });
    p.cover->onClick.AddListener([item] { item->OnUnlockClick(); });
  }

  AddText(panel, "Test3EffectsTitle", {0.5f, 0}, {600, 60}, {0, 482}, "EFFECTS", 42, kGold);
  const auto preview = GameUtils::LoadIcon(GameConfig::GetCurrentDad(), false);
  const int effects = stage ? static_cast<int>(stage->listMaterials.size()) : 0;
  for (int i = 0; i < effects; ++i) {
    const int row = i / 5, col = i % 5;
    const int inRow = row == 0 ? std::min(effects, 5) : effects - 5;
    const float x = (static_cast<float>(col) - (static_cast<float>(inRow) - 1) / 2.f) * 200.f;
    ItemParts p = AddItem(panel, kTest3EffectPrefix + std::to_string(i), {x, row == 0 ? 360.f : 175.f});
    AddLock(p);
    auto* image =
        AddImage(&p.tile->node(), "Preview", kCentre, {88, 88}, {0, 4}, preview ? preview : gameui::ClearPicture());
    image->preserveAspect = true;
    // Right of the lock in the item's top left corner (which ends 37 units left of the centre).
    auto* name = AddText(&p.tile->node(), "TxtEffectName", kCentre, {124, 36}, {22, 60}, "Normal", 28);
    name->raycastTarget = false;  // a tap on a locked item reaches its cover
    auto* item = p.tile->node().AddComponent<Test3CharEffect>();
    item->idx = i;
    item->normal = p.normal;
    item->select = p.select;
    item->bottom = p.bottom;
    item->preview = image;
    item->txtEffectName = name;
    item->txtUnlock = p.price;
    item->lockPanel = &p.cover->node();
    item->charController = stage;
    p.tile->onClick.AddListener([item] { item->OnSelect(); });
    p.cover->onClick.AddListener([item] { item->OnUnlockClick(); });
  }

  panel->SetActive(false);
  return c;
}

}  // namespace playground
