#pragma once
// The result of a won battle: accuracy as an integer percentage of the score that every judged note
// would have earned as SICK (200 each), and the letter rating with its coin reward and badge.
//
//   p >= 95  "SSS" 5 coins     70..79  "S" 3     25..49  "B" 1
//   80..94   "SS"  4           50..69  "A" 2     p <= 24 "F" 0
#include <cstdint>
#include <string_view>

namespace battle {

// p = (score x 100) / (judged x 200): both products in 32-bit integers, the division in floating
// point, truncated towards zero; 0 when nothing was judged.
int32_t Accuracy(int32_t score, int32_t sick, int32_t good, int32_t bad, int32_t shit, int32_t miss);

enum class Badge { SSS = 0, SS = 1, S = 2, A = 3, B = 4, F = 5 };

struct Rating {
  std::string_view text;  // "SSS" ... "F"
  int32_t coins = 0;      // paid for the win
  Badge badge = Badge::F;
};

// The rating of accuracy p.
Rating RatingFor(int32_t p);

}  // namespace battle
