#pragma once
// The player's running tally: score, the five judgement counters and health. Each judgement moves
// them by one row of this table; a penalty larger than the score is skipped (never clamped), so the
// score never goes below 0. Health starts at 5 and is held at most 10 after every change, so the
// result does not depend on how judgements fall into frames; the battle is lost below 0.
//
//   SICK  score +200  health +0.2      BAD   score -20 if score >= 20   health -0.02
//   GOOD  score +100  health +0.1      SHIT  score -50 if score >= 50   health -0.05
//                                      MISS  score -50 if score >= 50   health -0.05
#include "game/rules/BattleTypes.h"

#include <cstdint>

namespace battle {

struct BattleScore {
  static constexpr float kStartHealth = 5.f;
  static constexpr float kMaxHealth = 10.f;

  int32_t score = 0;
  int32_t sick = 0, good = 0, bad = 0, shit = 0, miss = 0;
  float health = kStartHealth;

  // Applies one judgement's row.
  void Apply(EatType type);
  // Notes judged so far (the five counters together).
  int32_t Judged() const { return sick + good + bad + shit + miss; }
};

}  // namespace battle
