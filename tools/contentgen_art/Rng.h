#pragma once
// Seeded randomness for the art generator: every drawing decision comes from a Rng seeded
// from Hash(seed, key), so the same seed and key give the same pictures on every machine and
// thread count. std:: distributions are avoided on purpose: their output differs between
// library versions.
#include <cstdint>
#include <string_view>
#include <vector>

namespace contentgen::art {

// 64-bit FNV-1a of the bytes, mixed through splitmix64's finaliser.
uint64_t HashString(std::string_view text, uint64_t salt = 0);
// Combines two hashes (order matters).
uint64_t HashCombine(uint64_t a, uint64_t b);

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  // Next raw 64-bit value (splitmix64).
  uint64_t Next();
  // Uniform double in [0, 1).
  double Unit();
  // Uniform double in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uniform integer in [lo, hi] (inclusive).
  int Int(int lo, int hi);
  // True with probability p.
  bool Chance(double p) { return Unit() < p; }
  // One element of a non-empty list.
  template <typename T>
  const T& Pick(const std::vector<T>& items) { return items[static_cast<size_t>(Int(0, static_cast<int>(items.size()) - 1))]; }

 private:
  uint64_t state_;
};

}  // namespace contentgen::art
