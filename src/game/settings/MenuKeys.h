#pragma once
// Desktop conventions for a menu screen: Enter (or a controller's A) presses the first shown
// `confirm` button, Escape (or B) presses `back`; a bright frame marks the button Enter would press.
// The arrow keys (and a controller's D-pad and stick) step through the screen's lists: `across`
// hears -1 / +1 for Left / Right, `along` for Up / Down, again and again while one is held. Nothing
// happens while the settings panel is open (it keeps those keys) or a button is hidden or not
// interactable.
#include "engine/input/StepRepeat.h"
#include "engine/scene/Component.h"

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

// The steps a menu takes this frame on each axis from the arrow keys, the D-pad and the stick (a
// held one repeats). Call Update once a frame per axis used.
class MenuSteps {
 public:
  enum Axis { Across, Along };  // Left -1 / Right +1; Up -1 / Down +1
  int Update(Axis axis);

 private:
  engine::input::StepRepeat repeat_[2];
};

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
  engine::Node* mark_ = nullptr;
  engine::ui::Button* markedOn_ = nullptr;
  MenuSteps steps_;
};
