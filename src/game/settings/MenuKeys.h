#pragma once
// Desktop conventions for a menu screen: Enter (or a controller's A) presses the first shown
// `confirm` button, Escape (or B) presses `back`; a bright frame marks the button Enter would press.
// Nothing happens while the settings panel is open (it keeps those keys) or a button is hidden or
// not interactable.
#include "engine/scene/Component.h"

#include <vector>

namespace engine::ui {
class Button;
}

class MenuKeys : public engine::Component {
 public:
  std::vector<engine::ui::Button*> confirm;  // the first shown and interactable one is pressed
  engine::ui::Button* back = nullptr;

  void Update() override;
  // The confirm button Enter would press now, or none.
  engine::ui::Button* Focused() const;

 private:
  engine::Node* mark_ = nullptr;
  engine::ui::Button* markedOn_ = nullptr;
};
