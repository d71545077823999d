#pragma once
// One sector of the fortune wheel: its picture and label (scaled in by the wheel's appearance and grown
// when it wins), an appear effect, and OnChoosen, raised when the wheel stops on it. The coins it pays
// are content: the scene binds them to OnChoosen (FortuneWheelView binds `reward`).
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"

#include <string>

namespace engine::ui {
class Graphic;
}

class WheelItem : public engine::Component {
 public:
  std::string id;
  engine::Node* image = nullptr;            // the picture
  engine::Node* text = nullptr;             // the label
  engine::ui::Graphic* appearFX = nullptr;  // flashes with the "Highlight appear" effect
  int reward = 0;                           // coins this sector pays
  engine::ui::Event<> OnChoosen;

  // Plays the appear effect ("Highlight appear"): a short flash that grows and fades.
  void PlayHighlightAppear();
  // Picture and label at one scale (the appearance scales them from 0 to 1).
  void SetContentScale(float scale);
};
