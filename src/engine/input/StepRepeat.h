#pragma once
// Stepping through a menu with a held direction, as a keyboard repeats: a press steps at once, and
// while the direction stays held it steps again after kDelay and then every kInterval. Arrow keys,
// a D-pad and a stick all go through one, so they move alike.
//
//   const int step = repeat.Update(held, pressedThisFrame, Time().realTime);  // -1, 0 or +1
namespace engine::input {

class StepRepeat {
 public:
  static constexpr double kDelay = 0.4, kInterval = 0.1;  // seconds

  // `held`: the direction held now (-1, +1; 0 for none or both); `pressed`: a direction pressed
  // this frame (0 for none), which counts even when released within the frame. Answers the step.
  int Update(int held, int pressed, double now) {
    if (pressed != 0) {
      dir_ = held == pressed ? pressed : 0;
      next_ = now + kDelay;
      return pressed;
    }
    if (held == 0 || held != dir_) {
      dir_ = 0;
      return 0;
    }
    if (now + 1e-9 < next_) return 0;
    next_ = now + kInterval;
    return dir_;
  }

 private:
  int dir_ = 0;
  double next_ = 0;
};

}  // namespace engine::input
