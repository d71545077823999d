#pragma once
// A panel switcher: each entry pairs a button with a panel; pressing an entry's button shows its panel
// and hides the others.
#include "engine/scene/Component.h"

#include <vector>

namespace engine::ui {
class Button;
}

class Demo : public engine::Component {
 public:
  struct Entry {
    engine::ui::Button* button = nullptr;
    engine::Node* panel = nullptr;
  };
  std::vector<Entry> entries;

  void Awake() override;
  // Shows the panel of entry `index` and hides the others.
  void Show(size_t index);
};
