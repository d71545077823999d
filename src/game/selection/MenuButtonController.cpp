/*
 * Shows or hides a badge according to whether GameConfig::listNewSongs is empty, and attaches that
 * badge to an existing button.
 */
#include "game/selection/MenuButtonController.h"

#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/framework/GameSignals.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <algorithm>

void MenuButtonController::Awake() {
  Signals::Get<UpdateListNewItemSignal>().Listen(this, &MenuButtonController::UpdateBadge, engine::Until::Destroyed);
}

void MenuButtonController::Start() { UpdateBadge(); }

void MenuButtonController::UpdateBadge() {
  // The list is read afresh each time, so whoever changes it must dispatch UpdateListNewItemSignal
  // afterwards.
  if (newSongNotiImg) newSongNotiImg->SetActive(!GameConfig::listNewSongs.empty());
}

MenuButtonController* AddNewSongBadge(engine::ui::Button* button) {
  engine::Node& node = button->node();
  const engine::Vec2 size = node.GetComponent<engine::ui::RectTransform>()->sizeDelta;
  // A 200 x 120 button gets a badge of 66, and one 40 high gets the minimum of 48. The size is
  // taken once, so the button must already have its own.
  const float side = std::clamp(std::min(size.x, size.y) * 0.55f, 48.f, 90.f);
  auto* badge = gameui::AddImage(&node, "NewSongBadge", {1, 1}, {side, side}, {-side * 0.2f, -side * 0.2f},
                                 gameui::Picture("UI/BadgeNew"));
  badge->node().SetActive(false);
  auto* controller = node.AddComponent<MenuButtonController>();
  controller->newSongNotiImg = &badge->node();
  return controller;
}
