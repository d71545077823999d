/*
 * Polls the keys each frame for a menu screen and turns them into button clicks and list steps.
 * Update first settles the focus mark, then reads the arrows, and acts only if no popup holds the
 * keys. StepList is a helper that a screen can call from its across or along callback.
 */
#include "game/settings/MenuKeys.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/settings/SettingsPanel.h"

#include <algorithm>

namespace {

bool Pressable(engine::ui::Button* b) { return b && b->interactable && b->node().ActiveInHierarchy(); }

}  // namespace

// Hidden items are left out of the count. With four shown and the third selected, a step of 5
// clamps to index 3; from the last item a further step down the list presses nothing.
void StepList(engine::Node* list, int step, const std::function<bool(engine::Node&)>& selected,
              const std::function<void(engine::Node&)>& press) {
  if (!list || step == 0) return;
  std::vector<engine::Node*> shown;
  int at = -1;
  for (size_t i = 0; i < list->ChildCount(); ++i) {
    engine::Node* item = list->Child(i);
    if (!item->ActiveInHierarchy()) continue;
    if (selected(*item)) at = static_cast<int>(shown.size());
    shown.push_back(item);
  }
  if (at < 0) return;
  const int to = std::clamp(at + step, 0, static_cast<int>(shown.size()) - 1);
  if (to == at) return;
  engine::ui::ScrollIntoView(*shown[static_cast<size_t>(to)]);
  press(*shown[static_cast<size_t>(to)]);
}

engine::ui::Button* MenuKeys::Focused() const {
  for (engine::ui::Button* b : confirm)
    if (Pressable(b)) return b;
  return nullptr;
}

void MenuKeys::Update() {
  engine::ui::Button* focused = Focused();
  // The focus mark: a frame around the button Enter presses, moved when that button changes, and
  // left to a popup while one is open.
  const bool popupOpen = SettingsPanel::IsOpen() || PopupKeys::AnyOpen();
  mark_.Show(popupOpen ? nullptr : focused);
  // Read ahead of the return below, so the steps are also polled while a popup is open.
  const int acrossStep = steps_.Update(MenuSteps::Across), alongStep = steps_.Update(MenuSteps::Along);
  if (popupOpen || MenuKeyTaken()) return;
  auto& input = engine::input::Input::Instance();
  if ((input.GetKeyDown("Return") || input.GetKeyDown("PadA")) && focused) {
    // Taken before the click, so code run by the click already finds the key used.
    TakeMenuKey();
    focused->Click();
  } else if ((input.GetKeyDown("Escape") || input.GetKeyDown("PadB")) && Pressable(back)) {
    TakeMenuKey();
    back->Click();
  }
  if (acrossStep != 0 && across) {
    TakeMenuKey();
    across(acrossStep);
  }
  if (alongStep != 0 && along) {
    TakeMenuKey();
    along(alongStep);
  }
}
