#pragma once
// Seeded randomness for the content generators. Every drawing or musical decision comes from an
// Rng seeded with Hash(key, seed), so the same seed gives the same bytes on every machine and
// thread count. std:: distributions are avoided on purpose: their output differs between
// standard library versions.
#include <cstdint>
#include <string_view>
#include <vector>

namespace contentgen {

// 64-bit FNV-1a of the bytes, finished with splitmix64's mixer; `salt` separates purposes.
uint64_t Hash(std::string_view text, uint64_t salt = 0);
// Combines two hashes; the order matters.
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
  // Uniform integer in [lo, hi], both included.
  int Int(int lo, int hi);
  // True with probability p.
  bool Chance(double p) { return Unit() < p; }
  // Index picked with the given non-negative weights (n > 0, not all zero).
  int Weighted(const double* weights, int n);
  // One element of a non-empty list.
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }
  // Uniform float in [-1, 1), for noise sources.
  float Noise() { return static_cast<float>(Unit() * 2.0 - 1.0); }

 private:
  uint64_t state_;
};

}  // namespace contentgen
