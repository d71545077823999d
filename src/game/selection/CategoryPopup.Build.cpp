// The category popup's interface tree, built hidden on the hub's canvas: a dimmed layer over the
// whole screen, the framed panel with its title and close button, and one item per category (the
// banner with the name, the number of switched-on mods and the selection mark, under the lock
// cover with its rewarded-ad unlock).
#include "game/selection/CategoryPopup.h"

#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/framework/GameSignals.h"
#include "game/selection/ModCategoryItem.h"
#include "game/selection/PopupSelectModCategory.h"
#include "game/selection/SelectModNames.h"
#include "game/ui/KeyFocus.h"
#include "game/ui/SelfRotate.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <iterator>
#include <string>

namespace {

using namespace engine;
using namespace gameui;

constexpr Color kInk{0.12f, 0.07f, 0.24f, 1};
constexpr Vec2 kItem{740, 180};
constexpr float kItemY[] = {250, 35, -180, -395};  // item centres on the 900 x 1100 frame, under its title band

ModCategoryItem* BuildItem(Node* panel, size_t index) {
  auto* button =
      AddButton(panel, "CategoryItem" + std::to_string(index), {0.5f, 0.5f}, kItem, {0, kItemY[index]}, nullptr);
  auto* item = button->node().AddComponent<ModCategoryItem>();
  item->button = button;
  item->banner = button->node().GetComponent<ui::Image>();
  // The name and count between the lock (left) and the UNLOCK sticker (right), with room either side.
  item->txtCategoryName = AddText(&button->node(), "CategoryItemName", {0.5f, 0.5f}, {320, 84}, {-45, 22}, "", 64);
  item->txtCategoryName->style.wrap = false;
  item->txtModCount = AddText(&button->node(), "CategoryItemMods", {0.5f, 0.5f}, {320, 50}, {-45, -46}, "", 34,
                              Color{1, 0.97f, 0.85f, 1});
  item->txtModCount->style.wrap = false;

  // The selection mark: a tick on slowly turning light rays.
  Node* mark = AddRect(&button->node(), "CategoryCheck", {0.5f, 0.5f}, {112, 118}, {300, 0});
  auto* rays = AddImage(mark, "CategoryCheckRays", {0.5f, 0.5f}, {210, 210}, {0, 0}, Picture("UI/LightRays"),
                        Color{1, 0.97f, 0.7f, 0.85f});
  rays->node().AddComponent<SelfRotate>()->radius = -0.8f;  // 40 degrees a second
  AddImage(mark, "CategoryCheckTick", {0.5f, 0.5f}, {112, 118}, {0, 0}, Picture("UI/Check"));
  item->selectingObj = mark;

  // Locked: a veil over the whole item that takes its taps and unlocks it for a rewarded video.
  auto* cover =
      AddButton(&button->node(), "CategoryUnlock", {0.5f, 0.5f}, kItem, {0, 0}, Picture("UI/Hub/CategoryVeil"));
  cover->pressedColor = {0.85f, 0.85f, 0.85f, 1};
  AddImage(&cover->node(), "CategoryLockIcon", {0.5f, 0.5f}, {118, 118}, {-282, 0}, Picture("UI/Lock"));
  const bool adArt = FindPicture("UI/ButtonUnlockAd") != nullptr;
  auto* ad =
      AddImage(&cover->node(), "CategoryUnlockAd", {0.5f, 0.5f}, {216, 72}, {254, 0}, Picture("UI/ButtonUnlockAd"));
  if (!adArt) AddText(&ad->node(), "CategoryUnlockAdLabel", {0.5f, 0.5f}, {210, 70}, {0, 2}, "UNLOCK", 32);
  item->lockGroup = &cover->node();
  return item;
}

}  // namespace

PopupSelectModCategory* BuildCategoryPopup(Node* canvas, SelectModSceneController* controller) {
  Node* root = AddStretched(canvas, selectnames::kCategoryPopup);
  root->AddComponent<ui::Image>()->color = {0.02f, 0.0f, 0.06f, 0.74f};  // dims the hub, swallows its taps
  root->SetActive(false);
  auto* popup = root->AddComponent<PopupSelectModCategory>();
  popup->m_SelectModController = controller;

  auto* panel = AddImage(root, "CategoryPanel", {0.5f, 0.5f}, {900, 1100}, {0, 0}, Picture("UI/PopupFrame"));
  popup->panel = &panel->node();
  auto* title = AddText(&panel->node(), "CategoryTitle", {0.5f, 0.5f}, {700, 110}, {0, 463}, "CATEGORIES", 70, kInk);
  title->outlineWidth = 0;
  auto* close = AddButton(&panel->node(), selectnames::kCategoryClose, {0.5f, 0.5f}, {110, 118}, {392, 470},
                          Picture("UI/ButtonClose"), FindPicture("UI/ButtonClose") ? "" : "X", 56);
  close->onClick.AddListener([] { Signals::Get<OnCloseCategoryPopup>().Dispatch(); });
  root->AddComponent<PopupKeys>()->back = close;

  for (size_t i = 0; i < std::size(kItemY); ++i) popup->lstItem.push_back(BuildItem(&panel->node(), i));
  return popup;
}
