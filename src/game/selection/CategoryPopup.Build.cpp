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

SpritePtr Frame() {
  return PictureOr("UI/PopupFrame", [] {
    return RoundedPanel({.width = 900,
                         .height = 1100,
                         .radius = 70,
                         .top = {1, 1, 1, 1},
                         .bottom = {0.86f, 0.84f, 0.96f, 1},
                         .border = kInk,
                         .borderWidth = 10});
  });
}

SpritePtr Veil() {
  return RoundedPanel({.width = 740,
                       .height = 180,
                       .radius = 60,
                       .top = {0.06f, 0.03f, 0.14f, 0.42f},
                       .bottom = {0.06f, 0.03f, 0.14f, 0.52f},
                       .border = {0.06f, 0.03f, 0.14f, 0.8f},
                       .borderWidth = 8,
                       .gloss = 0});
}

ModCategoryItem* BuildItem(Node* panel, size_t index) {
  auto* button = AddButton(panel, "CategoryItem" + std::to_string(index), {0.5f, 0.5f}, kItem, {0, kItemY[index]}, nullptr);
  auto* item = button->node().AddComponent<ModCategoryItem>();
  item->button = button;
  item->banner = button->node().GetComponent<ui::Image>();
  item->txtCategoryName = AddText(&button->node(), "CategoryItemName", {0.5f, 0.5f}, {480, 84}, {10, 22}, "", 66);
  item->txtCategoryName->style.wrap = false;
  item->txtModCount = AddText(&button->node(), "CategoryItemMods", {0.5f, 0.5f}, {480, 50}, {10, -46}, "", 34,
                              Color{1, 0.97f, 0.85f, 1});
  item->txtModCount->style.wrap = false;

  auto* mark = AddImage(&button->node(), "CategoryCheck", {0.5f, 0.5f}, {112, 118}, {300, 0},
                        PictureOr("UI/Check", [] { return Disc(112, {0.3f, 0.85f, 0.3f, 1}, kInk, 7); }));
  item->selectingObj = &mark->node();

  // Locked: a veil over the whole item that takes its taps and unlocks it for a rewarded video.
  auto* cover = AddButton(&button->node(), "CategoryUnlock", {0.5f, 0.5f}, kItem, {0, 0}, Veil());
  cover->pressedColor = {0.85f, 0.85f, 0.85f, 1};
  AddImage(&cover->node(), "CategoryLockIcon", {0.5f, 0.5f}, {118, 118}, {-282, 0},
           PictureOr("UI/Lock", [] { return Disc(118, {0.9f, 0.9f, 0.95f, 1}, kInk, 7); }));
  const bool adArt = Picture("UI/ButtonUnlockAd") != nullptr;
  auto* ad = AddImage(&cover->node(), "CategoryUnlockAd", {0.5f, 0.5f}, {246, 82}, {232, 0},
                      PictureOr("UI/ButtonUnlockAd", [] {
                        return RoundedPanel({.width = 246,
                                             .height = 82,
                                             .radius = 34,
                                             .top = {1, 0.82f, 0.3f, 1},
                                             .bottom = {0.95f, 0.6f, 0.05f, 1},
                                             .border = kInk,
                                             .borderWidth = 6});
                      }));
  if (!adArt) AddText(&ad->node(), "CategoryUnlockAdLabel", {0.5f, 0.5f}, {240, 80}, {0, 2}, "UNLOCK", 36);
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

  auto* panel = AddImage(root, "CategoryPanel", {0.5f, 0.5f}, {900, 1100}, {0, 0}, Frame());
  popup->panel = &panel->node();
  auto* title = AddText(&panel->node(), "CategoryTitle", {0.5f, 0.5f}, {700, 110}, {0, 463}, "CATEGORIES", 70, kInk);
  title->outlineWidth = 0;
  auto* close = AddButton(&panel->node(), selectnames::kCategoryClose, {0.5f, 0.5f}, {110, 118}, {392, 470},
                          PictureOr("UI/ButtonClose", [] { return Disc(110, {1, 0.23f, 0.23f, 1}, {1, 1, 1, 1}, 8); }),
                          Picture("UI/ButtonClose") ? "" : "X", 56);
  close->onClick.AddListener([] { Signals::Get<OnCloseCategoryPopup>().Dispatch(); });

  for (size_t i = 0; i < std::size(kItemY); ++i) popup->lstItem.push_back(BuildItem(&panel->node(), i));
  return popup;
}
