#pragma once
// The prize wheel inside the spin popup. Its outcome is drawn when it is shown (randResult, uniform in
// [0, 100]) and kept until it is shown again: GetRewardNoSpin() pays it without spinning, and Spin()
// only animates towards a sector that pays the same (WheelOutcome.h).
//
//   shown (OnEnable)  lanterns "Idle", items appear one after the other, the roll is drawn
//   Spin()            turns rotationRoot from 0 to stop angle + 2880 degrees along spinCurve in
//                     (target / rotationSpeed) seconds, ticking every angleToProduceSound degrees; the
//                     side character's music starts and she rises into view 8 s later
//   stop              onRotationComplete, lanterns "Win", the winning item grows, then (after her
//                     music, at most 100 frames) the winning item's OnChoosen
//
// The random source is process-wide and replaceable (SetRandom) so tests draw known rolls.
#include "engine/flow/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"
#include "game/popups/WheelOutcome.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine::sound {
class AudioSource;
}
class WheelItem;
class WheelLanterns;

class FortuneWheel : public engine::Component {
 public:
  static constexpr double kFullTurns = 2880;  // eight turns before the stop angle
  static constexpr int kMusicWaitFrames = 100;
  static constexpr float kEntranceDelaySec = 8;
  static constexpr float kEntranceRise = 300;

  std::vector<WheelItem*> items;  // sectors in angular order
  engine::Node* rotationRoot = nullptr;
  float rotationSpeed = 50;               // degrees per second on average
  std::function<float(float)> spinCurve;  // progress of the angle over normalised time; linear when empty
  float angleToProduceSound = 5;          // degrees between ticks
  engine::sound::AudioSource* rotationSource = nullptr;  // the tick
  float appearDelay = 0.25f;
  float itemShowDelay = 0.1f;
  float itemScaleAmount = 1.1f;
  float itemScaleDuration = 0.25f;
  WheelLanterns* lanterns = nullptr;
  engine::sound::AudioSource* padoru = nullptr;  // the side character's music
  engine::Node* padoruGF = nullptr;              // the side character
  engine::ui::Event<> onRotationComplete;
  float startY = -1;  // resting local height of the side character (-1: not yet known)
  static float randResult;

  void OnEnable() override;
  // Stops a running spin and starts a new one from angle 0 (the same roll).
  void Spin();
  // Coins for the current roll without spinning.
  static int GetRewardNoSpin();
  WheelItem* GetWheelItem(int index) const;
  WheelItem* GetWheelItem(std::string_view id) const;

  bool IsSpinning() const;
  // Degrees the current or last spin turns in all (stop angle + 2880).
  double TargetAngle() const { return target_; }
  // Ticks played by the current or last spin.
  int TickCount() const { return ticks_; }

  // Replaces the random source (nullptr: the default generator).
  static void SetRandom(UniformRandom random);
  static float Random(float min, float max);

 private:
  engine::flow::Task SpinSequence();
  engine::flow::TaskHandle appearance_, spin_;
  double target_ = 0;
  int ticks_ = 0;
};
