#pragma once
// The player's lane presses and releases, from the keyboard (A/S/W/D and the arrow keys) and from
// the four on-screen lane buttons, merged into one list per frame in the order they happened, each
// with its own timestamp (the runtime clock input events are stamped with). A key that goes down
// while already down, or up while not down, is ignored; losing the window's focus releases every
// lane key at that moment so no lane stays held.
//
//   input->BindButton(lane, button);                 // press and release through onDown / onUp
//   for (auto& e : input->TakeEvents()) ...          // once per frame, earliest first
#include "engine/scene/Component.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
}

namespace battle {

struct LaneEvent {
  int lane = 0;      // 0..3
  bool down = true;  // press (true) or release
  double time = 0;   // when it happened, runtime clock seconds
};

class LaneInput : public engine::Component {
 public:
  bool keyboard = true;  // read the lane keys

  // Queues the button's press and release as lane events.
  void BindButton(int lane, engine::ui::Button* button);
  // This frame's lane events (keys and buttons), earliest first; each frame's keys are taken once.
  std::vector<LaneEvent> TakeEvents();
  // Queues an event from code (scripts of the playground, tests).
  void Push(const LaneEvent& e) { queued_.push_back(e); }

 private:
  std::vector<LaneEvent> queued_;
  std::array<std::vector<std::string>, 4> held_;  // keys down per lane
  uint64_t keysTakenFrame_ = ~0ull;
};

}  // namespace battle
