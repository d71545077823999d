#pragma once
// The spin-wheel popup opened after a battle unlock. Show(callback): the wheel grows in over 0.5 s with
// its disc at 247.5 degrees, then the spin and skip buttons appear. Spin turns the fortune wheel, whose
// winning sector reports its coins through OnSpinComplete; skip pays the wheel's no-spin result (the same
// roll, so the same coins). OnSpinComplete shrinks the wheel, hides this popup and opens the coin reward
// popup "UNLOCK BATTLE REWARD", whose claim runs the stored callback. PopupManager owns the instance
// and makes the wheel only when the popup first shows.
#include "engine/scene/Component.h"

#include <functional>

namespace engine::ui {
class Button;
}
class FortuneWheel;

class SpinPopupController : public engine::Component {
 public:
  static constexpr float kDiscStartDegrees = 247.5f;
  static constexpr double kGrowSec = 0.5;

  engine::Node* wheel = nullptr;  // the wheel view; its first child is the turning disc
  engine::ui::Button* btnSpin = nullptr;
  engine::ui::Button* skipBtn = nullptr;
  std::function<void()> onSpinComplete;  // the caller's step after the coin popup
  FortuneWheel* fortuneWheel = nullptr;  // the wheel's controller (on `wheel`)
  // Makes `wheel` and `fortuneWheel` at the first Show (nothing of the wheel exists before).
  std::function<void(SpinPopupController&)> buildWheel;

  void Show(std::function<void()> callback);
  // The wheel stopped on a sector paying `reward` coins (or the player skipped).
  void OnSpinComplete(int reward);
  bool IsShowing() const;
};
