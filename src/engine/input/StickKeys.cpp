/*
 * Turns stick readings into key events by comparing each reading with the direction held on that
 * axis and emitting only the differences.
 */
#include "engine/input/StickKeys.h"

#include <cmath>

namespace engine::input {

namespace {

const char* KeyOf(int axis, int dir) {
  if (axis == StickKeys::X) return dir < 0 ? "PadStickLeft" : "PadStickRight";
  return dir < 0 ? "PadStickUp" : "PadStickDown";
}

void Emit(std::vector<InputEvent>& out, EventType type, const char* key, double time) {
  InputEvent e;
  e.type = type;
  e.key = key;
  e.time = time;
  out.push_back(std::move(e));
}

}  // namespace

void StickKeys::Axis(enum Axis axis, float value, double time, std::vector<InputEvent>& out) {
  if (!std::isfinite(value)) return;
  int& held = held_[axis];
  const float push = std::fabs(value);
  const int dir = value < 0 ? -1 : 1;
  // With a direction held, 0.4 the same way keeps it and 0.3 drops it; from rest, 0.4 does nothing
  // and 0.6 presses. A jump from -0.8 to 0.8 first sets now to 0, then to 1, so the old key goes
  // up before the new one goes down.
  int now = held;
  if (held != 0 && (push < kRelease || dir != held)) now = 0;  // back towards the centre, or flung across
  if (push > kPress) now = dir;
  if (now == held) return;
  if (held != 0) Emit(out, EventType::KeyUp, KeyOf(axis, held), time);
  if (now != 0) Emit(out, EventType::KeyDown, KeyOf(axis, now), time);
  held = now;
}

void StickKeys::ReleaseAll(double time, std::vector<InputEvent>& out) {
  for (int axis = 0; axis < 2; ++axis)
    if (held_[axis] != 0) {
      Emit(out, EventType::KeyUp, KeyOf(axis, held_[axis]), time);
      held_[axis] = 0;
    }
}

}  // namespace engine::input
