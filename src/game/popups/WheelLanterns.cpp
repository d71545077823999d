/*
 * Turns accumulated time into a whole step and derives each lamp's colour from that step alone, so
 * no lamp keeps state of its own.
 */
#include "game/popups/WheelLanterns.h"

#include "engine/core/Log.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"

#include <cmath>

void WheelLanterns::Play(std::string_view state) {
  if (state != "Idle" && state != "Win") {
    engine::log::Warn("wheel lanterns have no state '{}'", state);
    return;
  }
  state_ = state;
  time_ = 0;
}

void WheelLanterns::Update() {
  time_ += engine::DeltaTime();
  const bool win = state_ == "Win";
  const int step = static_cast<int>(std::floor(time_ / (win ? 0.12 : 0.25)));
  for (size_t i = 0; i < lamps.size(); ++i) {
    if (!lamps[i]) continue;
    // Idle lights lamps 0, 3, 6 at step 0 and 2, 5, 8 at step 1.
    const bool on = win ? step % 2 == 0 : (static_cast<int>(i) + step) % 3 == 0;
    lamps[i]->color = on ? lit : dim;
  }
}
