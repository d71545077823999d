#pragma once
// Desktop conventions for a menu screen: Enter (or a controller's A) presses the first shown
// `confirm` button, Escape (or B) presses `back`; a bright frame marks the button Enter would press.
// The arrow keys (and a controller's D-pad and stick) step through the screen's lists: `across`
// hears -1 / +1 for Left / Right, `along` for Up / Down, again and again while one is held. Nothing
// happens while a popup or the settings panel is open (they keep those keys), in the frame a popup
// used a key, or for a button hidden or not interactable.
#include "engine/scene/Component.h"
#include "game/ui/KeyFocus.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
}

// Steps the selection of a list of item nodes: presses the button of the shown item `step` places
// from the selected one (clamped to the list), scrolled into view. `selected` tells the current item,
// `press` presses an item; nothing happens when no shown item is selected.
void StepList(engine::Node* list, int step, const std::function<bool(engine::Node&)>& selected,
              const std::function<void(engine::Node&)>& press);

class MenuKeys : public engine::Component {
 public:
  std::vector<engine::ui::Button*> confirm;  // the first shown and interactable one is pressed
  engine::ui::Button* back = nullptr;
  std::function<void(int step)> across;  // Left / Right
  std::function<void(int step)> along;   // Up / Down

  void Update() override;
  // The confirm button Enter would press now, or none.
  engine::ui::Button* Focused() const;

 private:
  FocusMark mark_;
  MenuSteps steps_;
};
