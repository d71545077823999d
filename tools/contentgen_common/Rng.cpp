/*
 * Turns text keys and seeds into repeatable 64-bit values and draws numbers from them. Hashes and
 * the generator's stepping state both pass through Mix, so changing its constants or shifts
 * changes every generated result.
 */
#include "contentgen_common/Rng.h"

namespace contentgen {
namespace {
uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

uint64_t Hash(std::string_view text, uint64_t salt) {
  uint64_t h = 0xcbf29ce484222325ULL ^ Mix(salt + 0x9e3779b97f4a7c15ULL);
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return Mix(h);
}

uint64_t HashCombine(uint64_t a, uint64_t b) { return Mix(a ^ (Mix(b) + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2))); }

uint64_t Rng::Next() {
  state_ += 0x9e3779b97f4a7c15ULL;
  return Mix(state_);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1.0 is never
// reached.
double Rng::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

int Rng::Int(int lo, int hi) {
  // An empty or reversed range returns lo without using up a draw.
  if (hi <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
  return lo + static_cast<int>(Next() % span);
}

int Rng::Weighted(const double* weights, int n) {
  double total = 0;
  for (int i = 0; i < n; ++i) total += weights[i];
  double pick = Unit() * total;
  for (int i = 0; i < n; ++i) {
    if (pick < weights[i]) return i;
    pick -= weights[i];
  }
  // Reached if rounding leaves pick just past the last weight.
  return n - 1;
}

}  // namespace contentgen
