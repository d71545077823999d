#pragma once
// Input events as the platform delivers them: keys and pointers (mouse or touch), each stamped
// with the time it happened on the runtime's real-time clock (seconds since start). Events are
// pumped often between frames, so a stamp is at most a millisecond or so late, and handled in order.
#include "engine/core/Math.h"

#include <string>

namespace engine::input {

enum class EventType { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Wheel, FocusLost, FocusGained, Quit };

struct InputEvent {
  EventType type = EventType::KeyDown;
  double time = 0;      // seconds on the runtime's real-time clock
  std::string key;      // key name for key events: "A", "Left", "Space", "Escape", "F11", ...
  Vec2 position{0, 0};  // pointer position in canvas units (1080 wide, origin bottom-left)
  int pointerId = 0;    // 0 = mouse, touches count from 1
  Vec2 wheel{0, 0};
};

// Canonical key names used by scripts and bindings (case-sensitive, as listed).
bool IsKnownKey(const std::string& name);

}  // namespace engine::input
