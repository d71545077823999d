/*
 * Turns one random roll into a prize, either straight away or after an animated spin. OnEnable
 * resets the wheel and draws the roll into a static; GetRewardNoSpin and SpinSequence both read
 * it, so skipping and spinning start from the same number. Spin starts SpinSequence as a
 * coroutine, which ends by invoking the winning item's OnChoosen, while the side character's rise
 * runs on its own delay.
 */
#include "game/popups/FortuneWheel.h"

#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Tweens.h"
#include "game/framework/Delegate.h"
#include "game/popups/WheelItem.h"
#include "game/popups/WheelLanterns.h"

#include <algorithm>
#include <random>

// Shared by all wheels: enabling any of them replaces the roll.
float FortuneWheel::randResult = 0;

namespace {

UniformRandom& RandomSource() {
  static UniformRandom source;
  return source;
}

}  // namespace

void FortuneWheel::SetRandom(UniformRandom random) { RandomSource() = std::move(random); }

float FortuneWheel::Random(float min, float max) {
  if (RandomSource()) return RandomSource()(min, max);
  static std::mt19937 engine{std::random_device{}()};
  // The distribution excludes its upper bound, so the bound is moved one float up to let max
  // itself be drawn.
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(engine);
}

void FortuneWheel::OnEnable() {
  if (padoruGF) {
    if (startY <= -1) startY = padoruGF->localPosition.y;
    // A rise still running would move her again after the reset below.
    engine::ui::KillTweens(padoruGF);
    padoruGF->localPosition.y = startY;
    padoruGF->localScale = {0, 0, 0};
  }

  engine::StopCoroutine(appearance_);
  // A spin left over from the last showing would otherwise go on to invoke its winner's OnChoosen.
  engine::StopCoroutine(spin_);
  if (lanterns) lanterns->Play("Idle");
  for (WheelItem* item : items) item->SetContentScale(0);
  appearance_ = engine::StartCoroutine(*this, [this]() -> engine::flow::Task {
    for (WheelItem* item : items) {
      item->PlayHighlightAppear();
      // With the default delays item 0 shows its content at 0.1 s, item 1 at 0.35 s and item 7 at
      // 1.85 s.
      engine::Invoke(*this, itemShowDelay, [item] { item->SetContentScale(1); });
      co_await engine::flow::Seconds(appearDelay);
    }
  });

  randResult = Random(0, 100);
}

void FortuneWheel::Spin() {
  engine::StopCoroutine(spin_);
  spin_ = engine::StartCoroutine(*this, [this] { return SpinSequence(); });
  Vask::Delegate::Schedule(*this, kEntranceDelaySec, [this] {
    if (!padoruGF) return;
    padoruGF->localScale = {1, 1, 1};
    engine::Vec3 to = padoruGF->localPosition;
    // Measured from startY, not from her present height, so repeated spins do not lift her
    // further.
    to.y = startY + kEntranceRise;
    engine::ui::DOLocalMove(padoruGF, to, 1.0).SetEase(engine::flow::Ease::OutBack);
  });
  if (padoru) padoru->Play();
}

engine::flow::Task FortuneWheel::SpinSequence() {
  if (lanterns) lanterns->Play("Idle");
  for (WheelItem* item : items)
    if (item->image) item->image->localScale = {1, 1, 1};

  target_ = StopAngleFor(randResult, &FortuneWheel::Random) + kFullTurns;
  ticks_ = 0;
  auto setAngle = [this](double a) {
    if (rotationRoot) rotationRoot->localEulerDegrees.z = static_cast<float>(std::fmod(a, 360.0));
  };
  setAngle(0);
  double t = 0, lastTick = 0;
  for (;;) {
    co_await engine::flow::NextFrame();
    // t runs from 0 to 1 over target_ / rotationSpeed seconds: 2970 degrees at 330 per second take
    // 9 s.
    t += engine::DeltaTime() * rotationSpeed / target_;
    if (t > 1) break;
    const double angle = (spinCurve ? spinCurve(static_cast<float>(t)) : static_cast<float>(t)) * target_;
    setAngle(angle);
    // At most one tick a frame, counted from the angle reached: a jump from 0 to 12 ticks once,
    // and the next is due at 17.
    if (angle - lastTick >= angleToProduceSound) {
      lastTick = angle;
      ++ticks_;
      if (rotationSource && rotationSource->Clip()) rotationSource->PlayOneShot(rotationSource->Clip());
    }
  }
  setAngle(target_);  // land exactly on the drawn angle, whatever the curve does past its end

  onRotationComplete.Invoke();
  if (lanterns) lanterns->Play("Win");
  WheelItem* winner = GetWheelItem(WinningItemIndex(target_, static_cast<int>(items.size())));
  if (winner && winner->image) {
    winner->image->localScale = {1, 1, 1};
    engine::ui::DOScale(winner->image, itemScaleAmount, itemScaleDuration).SetEase(engine::flow::Ease::Linear);
  }
  // The frame limit lets the reward through even if the music goes on playing.
  for (int frame = 0; frame < kMusicWaitFrames && padoru && padoru->IsPlaying(); ++frame)
    co_await engine::flow::NextFrame();
  if (winner) winner->OnChoosen.Invoke();
}

bool FortuneWheel::IsSpinning() const { return engine::GetServices().scheduler.IsRunning(spin_); }

int FortuneWheel::GetRewardNoSpin() { return RewardNoSpinFor(randResult); }

WheelItem* FortuneWheel::GetWheelItem(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
  return items[static_cast<size_t>(index)];
}

// Ids may repeat; the first match in sector order is returned.
WheelItem* FortuneWheel::GetWheelItem(std::string_view id) const {
  for (WheelItem* item : items)
    if (item->id == id) return item;
  return nullptr;
}
