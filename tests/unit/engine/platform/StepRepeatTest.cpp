// A held menu direction: one step at the press, again after the delay, then at the steady pace; a
// release, or a change of direction, starts over.
#include "engine/input/StepRepeat.h"

#include <gtest/gtest.h>

namespace {

using engine::input::StepRepeat;

TEST(StepRepeat, HeldDirectionStepsAtThePressThenAfterTheDelayThenSteadily) {
  struct Frame {
    double t;
    int held, pressed, step;
  };
  const Frame frames[] = {
      {0.00, 1, 1, 1},                      // pressed: at once
      {0.20, 1, 0, 0},                      // held, before the delay
      {0.40, 1, 0, 1},                      // the delay has passed
      {0.45, 1, 0, 0},    {0.50, 1, 0, 1},  // then every interval
      {0.60, 1, 0, 1},    {0.65, 0, 0, 0},  // released
      {0.70, -1, -1, -1},                   // the other way: a fresh press
      {1.05, -1, 0, 0},                     // its own delay, not the old one's
      {1.10, -1, 0, -1},  {1.12, 0, 1, 1},  // pressed and released within one frame: one step, no repeat
      {2.00, 0, 0, 0},    {2.10, 1, 0, 0},  // held without a press seen (a key down before the menu opened): nothing
      {3.00, 1, 0, 0},
  };
  StepRepeat repeat;
  for (const Frame& f : frames) EXPECT_EQ(repeat.Update(f.held, f.pressed, f.t), f.step) << "at " << f.t;
}

}  // namespace
