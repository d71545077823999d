#pragma once
// Easing curves for tweens: progress t in [0, 1] to eased progress, 0 at t = 0 and 1 at t = 1
// exactly. Back and Elastic overshoot below 0 or above 1 between the ends; Bounce is not monotonic.
// Names are the ones designers use ("OutQuad"), so scene settings can name eases in text.
#include <optional>
#include <string_view>

namespace engine::flow {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress of `t` (clamped to [0, 1]).
float Evaluate(Ease ease, float t);
// The ease's name, e.g. "InOutSine".
std::string_view EaseName(Ease ease);
// The ease of that exact name, or nothing.
std::optional<Ease> ParseEase(std::string_view name);

// Punch shape for "punch" tweens: 0 at both ends, `vibrato` half swings (at least 1) that fade
// out linearly; swings below 0 are scaled by `elasticity` (0: none, 1: as far as above).
// Used as a custom ease on a relative tween whose end is the punch: value = start + punch * shape.
float Punch(float t, int vibrato, float elasticity);

}  // namespace engine::flow
