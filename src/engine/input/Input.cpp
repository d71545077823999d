/*
 * Folds a frame's events into state that stays readable until the next frame. BeginFrame strips
 * key events while keys are captured, releases the keys that were held when a capture began, then
 * replays the remaining events in order over the held keys and the pointer. Held state carries
 * over between frames; presses, releases and wheel movement start afresh. SetKeysCaptured only
 * sets flags, which the next BeginFrame acts on.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine::input {

bool IsKnownKey(const std::string& name) {
  static const std::array<const char*, 24> keys = {"A",      "S",   "W",      "D", "Left", "Down", "Up", "Right",
                                                   "Space",  "K",   "L",      "M", "X",    "Z",    "B",  "G",
                                                   "Escape", "F11", "Return", "P", "N",    "R",    "Q",  "E"};
  // Game controller buttons (the backend names them "Pad" + the button).
  // and the stick's four directions, "PadStick" + the direction.
  static const std::array<const char*, 16> pad = {"PadA",
                                                  "PadB",
                                                  "PadX",
                                                  "PadY",
                                                  "PadStart",
                                                  "PadBack",
                                                  "PadLeftShoulder",
                                                  "PadRightShoulder",
                                                  "PadDpadUp",
                                                  "PadDpadDown",
                                                  "PadDpadLeft",
                                                  "PadDpadRight",
                                                  "PadStickLeft",
                                                  "PadStickRight",
                                                  "PadStickUp",
                                                  "PadStickDown"};
  if (std::any_of(pad.begin(), pad.end(), [&](const char* k) { return name == k; })) return true;
  // Every letter and digit too: lane keys can be rebound to any of them.
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) return true;
  // Single letters in this list have already passed the test above, so the search decides only
  // longer names such as "Left" or "F11".
  return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return name == k; });
}

Input& Input::Instance() {
  static Input input;
  return input;
}

void Input::BeginFrame(std::vector<InputEvent> events) {
  events_ = std::move(events);
  down_.clear();
  up_.clear();
  capturedDown_.clear();
  // Captured presses go to their own set and key events leave events_ altogether, so neither the
  // loop below nor KeyDownTime sees them.
  if (keysCaptured_) {
    for (const InputEvent& e : events_)
      if (e.type == EventType::KeyDown) capturedDown_.insert(e.key);
    std::erase_if(events_,
                  [](const InputEvent& e) { return e.type == EventType::KeyDown || e.type == EventType::KeyUp; });
  }
  // The flag is cleared as it is read, so the release happens in one frame, even if the capture
  // has ended by then.
  if (std::exchange(releaseKeys_, false)) {
    up_.insert(held_.begin(), held_.end());
    held_.clear();
  }
  pointerDown_ = pointerUp_ = false;
  wheel_ = {0, 0};
  for (const auto& e : events_) {
    switch (e.type) {
      case EventType::KeyDown:
        // insert tells whether the key was new, so a repeated KeyDown for a held key is no second
        // press. A press and release within one frame leave the key in both down_ and up_, but not
        // in held_.
        if (held_.insert(e.key).second) down_.insert(e.key);
        break;
      case EventType::KeyUp:
        if (held_.erase(e.key)) up_.insert(e.key);
        break;
      case EventType::PointerDown:
        pointer_ = e.position;
        pointerHeld_ = pointerDown_ = true;
        break;
      case EventType::PointerMove:
        pointer_ = e.position;
        break;
      case EventType::PointerUp:
        pointer_ = e.position;
        if (pointerHeld_) pointerUp_ = true;
        pointerHeld_ = false;
        break;
      case EventType::Wheel:
        wheel_ += e.wheel;
        break;
      case EventType::FocusLost:
        ReleaseAll();
        break;
      default:
        break;
    }
  }
}

double Input::KeyDownTime(const std::string& key) const {
  for (const auto& e : events_)
    if (e.type == EventType::KeyDown && e.key == key) return e.time;
  return -1;
}

void Input::SetKeysCaptured(bool captured) {
  // Only the change from free to captured asks for the release; repeating the call during a
  // capture does not.
  if (captured && !keysCaptured_) releaseKeys_ = true;
  keysCaptured_ = captured;
}

// Adds to up_ without clearing it, so releases already seen this frame remain when FocusLost
// arrives midway.
void Input::ReleaseAll() {
  for (const auto& k : held_) up_.insert(k);
  held_.clear();
  if (pointerHeld_) pointerUp_ = true;
  pointerHeld_ = false;
}

}  // namespace engine::input
