/*
 * Reduces a battle's score and judgement counts to a percentage, then looks up the rating for it.
 */
#include "game/rules/BattleResult.h"

#include <cmath>

namespace battle {

namespace {
// A 32-bit product with the wrap-around of 32-bit arithmetic, without signed overflow.
int32_t Mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
}  // namespace

int32_t Accuracy(int32_t score, int32_t sick, int32_t good, int32_t bad, int32_t shit, int32_t miss) {
  // Added as unsigned so that an overflow wraps instead of being undefined.
  const int32_t judged =
      static_cast<int32_t>(static_cast<uint32_t>(sick) + static_cast<uint32_t>(good) + static_cast<uint32_t>(bad) +
                           static_cast<uint32_t>(shit) + static_cast<uint32_t>(miss));
  const int32_t earned = Mul32(score, 100);
  const int32_t best = Mul32(judged, 200);
  if (best == 0) return 0;
  // Truncation never lifts a result to the next rating: 1890 points over 10 notes is 189000 / 2000
  // = 94.5, which gives 94 and "SS".
  return static_cast<int32_t>(std::trunc(static_cast<double>(earned) / static_cast<double>(best)));
}

// Tested from the top down, so each line needs only its lower bound; negative values fall through
// to "F".
Rating RatingFor(int32_t p) {
  if (p >= 95) return {"SSS", 5, Badge::SSS};
  if (p >= 80) return {"SS", 4, Badge::SS};
  if (p >= 70) return {"S", 3, Badge::S};
  if (p >= 50) return {"A", 2, Badge::A};
  if (p >= 25) return {"B", 1, Badge::B};
  return {"F", 0, Badge::F};
}

}  // namespace battle
