#pragma once
// Press-animated buttons of the alphabet scenes, and their loading spinner.
//
// CommonButton sits beside an engine Button: each completed tap plays a scale punch of -0.2 over
// 0.25 s (vibrato 10, elasticity 1) unless one is playing, then raises onClick (on every tap).
// `state` is 1 while the finger is down.
#include "engine/flow/Tween.h"
#include "engine/ui/Widgets.h"

class CommonButton : public engine::Component {
 public:
  static constexpr float kPunch = -0.2f;
  static constexpr double kPunchSec = 0.25;
  engine::ui::Event<> onClick;
  int state = 0;

  void Awake() override;
  // What a completed tap does (the Button's click calls it).
  void OnTap();
  bool IsPunching() const { return punch_.IsActive(); }

 private:
  engine::flow::Tween punch_;
};

// Turns its node clockwise about the view axis at rotateSpeed degrees per second.
class LoadingAlphabetGame : public engine::Component {
 public:
  float rotateSpeed = 500;
  void Update() override;
};
