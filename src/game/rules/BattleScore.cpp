/*
 * Applies one judgement to score, counter and health in a single step.
 */
#include "game/rules/BattleScore.h"

#include <algorithm>

namespace battle {

namespace {
// A score of 40 loses 20 to a BAD but nothing to a MISS.
void Penalty(int32_t& score, int32_t amount) {
  if (score >= amount) score -= amount;
}
}  // namespace

void BattleScore::Apply(EatType type) {
  switch (type) {
    case EatType::SICK:
      score += 200, ++sick, health += 0.2f;
      break;
    case EatType::GOOD:
      score += 100, ++good, health += 0.1f;
      break;
    case EatType::BAD:
      Penalty(score, 20), ++bad, health -= 0.02f;
      break;
    case EatType::SHIT:
      Penalty(score, 50), ++shit, health -= 0.05f;
      break;
    case EatType::MISS:
      Penalty(score, 50), ++miss, health -= 0.05f;
      break;
  }
  // Only the top is capped here; health may drop below 0, which marks a lost battle.
  health = std::min(health, kMaxHealth);
}

}  // namespace battle
