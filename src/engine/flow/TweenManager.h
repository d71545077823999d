#pragma once
// Tweens: values moved from their current value to an end value over time, through getter and
// setter functions, so any property can be animated without this module knowing its owner.
//
//   Tween t = tweens.To<Vec3>([n] { return n->localScale; }, [n](Vec3 s) { n->localScale = s; },
//                             Vec3(1.7f), 0.5).SetTarget(n);
//
// Made tweens play from the next Update() on (once per frame in the tween phase, by the frame's
// delta time), read their start value when they start (after their delay), and end with
// OnComplete. KillTweensOf(target) is called when a target goes away, so no setter ever touches
// it afterwards; tweens inside sequences are taken out too. Callbacks may make, kill or complete
// tweens, including their own. An exception from user code is logged and kills that tween only.
// Convenience makers for particular properties (scale, position, fade) belong to their owners and
// are written on top of To().
#include "engine/core/Math.h"
#include "engine/flow/Clock.h"
#include "engine/flow/Sequence.h"
#include "engine/flow/Tween.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine::flow {

template <typename T>
inline constexpr bool kIsTweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
                                      std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Color>;

class TweenManager {
 public:
  explicit TweenManager(const Clock& clock);
  // Drops every tween without calling its callbacks; handles then answer inactive.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Tweens the value behind getter/setter to `end` over durationSec (int values are rounded).
  template <typename T>
  Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T end,
           double durationSec);
  // Tweens a number from `from` to `to` that only onValue sees (a count-up, a custom property).
  Tween Virtual(float from, float to, double durationSec, std::function<void(float)> onValue);
  // An empty sequence, to be filled in this frame.
  Sequence CreateSequence();

  // Tween phase of the frame: advances every playing tween by the frame's delta time.
  void Update();
  // Kills the tweens and sequences whose target is `target` (first completing them when asked),
  // and takes that target's tweens out of other sequences; answers how many were killed.
  int KillTweensOf(const void* target, bool complete = false);
  // Kills every tween (first completing each when asked).
  void KillAll(bool complete = false);
  // True while a tween of `target` is alive (playing, paused or kept after completion).
  bool IsTweening(const void* target) const;
  // Tweens and sequences alive on their own (not counting those inside sequences).
  size_t ActiveCount() const;

 private:
  friend class detail::TweenCore;
  friend class Tween;
  friend class Sequence;

  Tween Adopt(std::shared_ptr<detail::TweenCore> core, double durationSec);
  void Retarget(const void* from, const void* to);

  static std::shared_ptr<detail::TweenCore> Make(std::function<float()> g, std::function<void(float)> s, float end);
  static std::shared_ptr<detail::TweenCore> Make(std::function<int()> g, std::function<void(int)> s, int end);
  static std::shared_ptr<detail::TweenCore> Make(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end);
  static std::shared_ptr<detail::TweenCore> Make(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end);
  static std::shared_ptr<detail::TweenCore> Make(std::function<Vec4()> g, std::function<void(Vec4)> s, Vec4 end);
  static std::shared_ptr<detail::TweenCore> Make(std::function<Color()> g, std::function<void(Color)> s, Color end);

  const Clock& clock_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;  // playing on their own, in creation order
  std::unordered_map<const void*, int> targetCounts_;       // live tweens per target, nested ones too
  bool updating_ = false;
};

template <typename T>
Tween TweenManager::To(std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T end, double durationSec) {
  static_assert(kIsTweenValue<T>, "tween values are float, int, Vec2, Vec3, Vec4 or Color (write 1.0f, not 1.0)");
  return Adopt(Make(std::move(getter), std::move(setter), end), durationSec);
}

}  // namespace engine::flow
