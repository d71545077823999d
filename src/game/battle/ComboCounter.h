#pragma once
// The player's combo: the run of judgements since the last miss. Each judgement but MISS adds one
// (a long note's tap and its hold each count, as the result screen's counters do); a miss ends the
// run. Drawing only: the score and health do not read it.
#include "game/battle/LaneController.h"

#include <algorithm>
#include <cstdint>

namespace battle {

struct ComboCounter {
  int32_t combo = 0;
  int32_t maxCombo = 0;

  // Takes one judgement; true when it changed the combo.
  bool Take(const Judgement& j) {
    if (j.type == EatType::MISS) {
      const bool changed = combo != 0;
      combo = 0;
      return changed;
    }
    maxCombo = std::max(maxCombo, ++combo);
    return true;
  }
};

}  // namespace battle
