/*
 * Grades presses and holds by testing limits from best to worst, so a value exactly on a limit
 * gets the better grade.
 */
#include "game/rules/Judge.h"

namespace battle {

EatType JudgeByDistance(float distance, const ScreenMetrics& m) {
  // The limits grow with the screen: at H = 2400, C(65) is 81.25.
  if (distance <= m.C(65)) return EatType::SICK;
  if (distance <= m.C(130)) return EatType::GOOD;
  if (distance <= m.C(200)) return EatType::BAD;
  return EatType::SHIT;
}

EatType JudgeHold(double heldMs, float durationMs) {
  const double d = durationMs;
  if (heldMs >= 0.75 * d) return EatType::SICK;
  if (heldMs >= 0.5 * d) return EatType::GOOD;
  if (heldMs >= 0.25 * d) return EatType::BAD;
  return EatType::SHIT;
}

}  // namespace battle
