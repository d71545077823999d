/*
 * Turns a tween's linear progress into eased progress and maps eases to and from their text names.
 * The public evaluator settles both ends itself, so the formulas see only progress strictly
 * between 0 and 1; they work in double and the result is narrowed to float last. The in-out
 * curves, except the sine one, are assembled from an in-curve and its mirror. The punch shape
 * stands apart: it returns to 0 instead of arriving at 1.
 */
#include "engine/flow/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::flow {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;  // the usual overshoot: about 10 % past the end

// Four parabolas of equal curvature, each shifted to its own low point and raised so that
// neighbours meet at 1. At t = 2 / d the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// In-out from an in-curve: the in-curve on the first half, its mirror on the second.
template <typename In>
double InOut(double t, In in) {
  // InOutQuad gives 0.125 at t = 0.25 and 0.875 at 0.75. The halves join at 0.5 only if in(1) is
  // 1.
  return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double Power(double t, int n) { return std::pow(t, n); }

double Raw(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return Power(t, 2);
    case Ease::OutQuad:
      return 1 - Power(1 - t, 2);
    case Ease::InOutQuad:
      return InOut(t, [](double x) { return Power(x, 2); });
    case Ease::InCubic:
      return Power(t, 3);
    case Ease::OutCubic:
      return 1 - Power(1 - t, 3);
    case Ease::InOutCubic:
      return InOut(t, [](double x) { return Power(x, 3); });
    case Ease::InQuart:
      return Power(t, 4);
    case Ease::OutQuart:
      return 1 - Power(1 - t, 4);
    case Ease::InOutQuart:
      return InOut(t, [](double x) { return Power(x, 4); });
    case Ease::InQuint:
      return Power(t, 5);
    case Ease::OutQuint:
      return 1 - Power(1 - t, 5);
    case Ease::InOutQuint:
      return InOut(t, [](double x) { return Power(x, 5); });
    case Ease::InExpo:
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return InOut(t, [](double x) { return std::exp2(10 * x - 10); });
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return InOut(t, [](double x) { return 1 - std::sqrt(1 - x * x); });
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * Power(t - 1, 3) + kBack * Power(t - 1, 2);
    case Ease::InOutBack: {
      // InOut halves the in-curve, so the factor is raised to about 2.595: the dip is about 0.2
      // before halving and 0.1 after, as deep as InBack's.
      constexpr double s = kBack * 1.525;
      return InOut(t, [](double x) { return (s + 1) * x * x * x - s * x * x; });
    }
    case Ease::InElastic:
      // The phase offset puts the sine at -1 when t = 1, so the curve ends at 1.
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::exp2(-10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic:
      return InOut(t, [](double x) { return -std::exp2(10 * x - 10) * std::sin((10 * x - 11.125) * (2 * kPi / 4.5)); });
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](double x) { return 1 - OutBounce(1 - x); });
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

// Must keep the enum's order, as both lookups use the enum value as index. A forgotten name would
// still compile and leave an empty last entry.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

}  // namespace

// NaN progress gives 0, because it fails t > 0.
float Evaluate(Ease ease, float t) {
  // Exact ends whatever the formula rounds to (2^-10 for the exponential ones, for example).
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return static_cast<float>(Raw(ease, t));
}

std::string_view EaseName(Ease ease) {
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("?");
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

float Punch(float t, int vibrato, float elasticity) {
  if (!(t > 0) || t >= 1) return 0;
  const double swings = std::max(vibrato, 1);
  // With vibrato 2 and elasticity 0.5, t = 0.25 gives 0.75, and t = 0.75 gives -0.25, scaled to
  // -0.125.
  const double s = (1.0 - t) * std::sin(kPi * swings * t);
  return static_cast<float>(s < 0 ? s * std::clamp(elasticity, 0.0f, 1.0f) : s);
}

}  // namespace engine::flow
