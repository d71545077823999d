#pragma once
// A controller's stick as four direction keys, "PadStickLeft", "PadStickRight", "PadStickUp" and
// "PadStickDown", so that menus hear it as they hear the D-pad. A dead zone keeps a stick at rest
// (or worn, resting a little off centre) quiet: a direction goes down once the stick is pushed past
// kPress of its travel and up when it comes back under kRelease, so a stick held near the edge
// does not flicker.
//
//   StickKeys stick;
//   stick.Axis(StickKeys::X, value / 32767.f, now, events);  // appends the key events it causes
#include "engine/input/InputEvent.h"

#include <vector>

namespace engine::input {

class StickKeys {
 public:
  static constexpr float kPress = 0.5f, kRelease = 0.35f;
  enum Axis { X, Y };  // X: -1 left .. +1 right; Y: -1 up .. +1 down (as the controller reports it)

  // One axis moved to `value` (-1..1).
  void Axis(Axis axis, float value, double time, std::vector<InputEvent>& out);
  // Releases whatever is held (the controller went away).
  void ReleaseAll(double time, std::vector<InputEvent>& out);

 private:
  int held_[2] = {0, 0};  // per axis: -1, 0 or +1
};

}  // namespace engine::input
