/*
 * Merges two sources of lane events: those queued by buttons or Push, and the frame's keyboard
 * events. TakeEvents empties the queue on each call but reads the keys once per frame count, using
 * held_ to pair each key's press with its release.
 */
#include "game/battle/LaneInput.h"

#include "engine/input/Input.h"
#include "engine/scene/Owned.h"
#include "engine/scene/Services.h"
#include "engine/ui/Widgets.h"
#include "game/battle/NoteSkins.h"

#include <algorithm>

namespace battle {

void LaneInput::BindButton(int lane, engine::ui::Button* button) {
  if (!button || lane < 0 || lane > 3) return;
  // The buttons may outlive this component: their presses stop reaching it as it goes.
  button->onDown.AddListener(engine::WhileAlive(*this, [this, lane](const engine::ui::PointerEvent& e) {
    Push({lane, true, e.time});
  }));
  button->onUp.AddListener(engine::WhileAlive(*this, [this, lane](const engine::ui::PointerEvent& e) {
    Push({lane, false, e.time});
  }));
}

std::vector<LaneEvent> LaneInput::TakeEvents() {
  std::vector<LaneEvent> out;
  out.swap(queued_);
  const uint64_t frame = engine::Time().frameCount;
  if (keyboard && frame != keysTakenFrame_) {
    keysTakenFrame_ = frame;
    for (const auto& e : engine::input::Input::Instance().Events()) {
      if (e.type == engine::input::EventType::FocusLost) {
        for (int lane = 0; lane < 4; ++lane) {
          if (held_[static_cast<size_t>(lane)].empty()) continue;
          // One release is sent per lane however many of its keys were down; clearing the list
          // makes a later key-up for them do nothing.
          held_[static_cast<size_t>(lane)].clear();
          out.push_back({lane, false, e.time});
        }
        continue;
      }
      if (e.type != engine::input::EventType::KeyDown && e.type != engine::input::EventType::KeyUp) continue;
      const int lane = LaneOfKey(e.key);
      if (lane < 0) continue;
      auto& keys = held_[static_cast<size_t>(lane)];
      const auto it = std::find(keys.begin(), keys.end(), e.key);
      if (e.type == engine::input::EventType::KeyDown) {
        // Repeats are matched by key, not by lane, so a second key of the same lane still makes
        // its own press.
        if (it != keys.end()) continue;
        keys.push_back(e.key);
        out.push_back({lane, true, e.time});
      } else {
        if (it == keys.end()) continue;
        keys.erase(it);
        out.push_back({lane, false, e.time});
      }
    }
  }
  // Stable, so events with equal stamps keep their order and a press is not swapped with its
  // release.
  std::stable_sort(out.begin(), out.end(), [](const LaneEvent& a, const LaneEvent& b) { return a.time < b.time; });
  return out;
}

}  // namespace battle
