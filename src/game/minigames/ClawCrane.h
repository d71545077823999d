#pragma once
// The claw-crane machine of the gacha scene. The player steers the claw over the glass box with the
// lever, presses the big button, and the claw lowers, closes on the prize card, rises, travels back to
// its home corner (position 0, depth 0), opens and drops the card into the tray; the prize is granted
// as it lands and the reward window presents it. The prize is drawn at the press (GachaRules.h), so
// the movement is presentation only: every grab succeeds.
//
//   each frame   lever input (zero while a grab runs) moves `position` by input.x * moveSpeed and
//                `positionZ` by -input.y * speedOverDepth per second, both clamped to [0, 1]; the claw's
//                scale is scaleOverZ(positionZ), it leans input.x * moveSpeed * rotationScaler degrees,
//                and sits at t = clamp(position * s, 0, 1) on the line firstPosition -> secondPosition
//   press        OnPress: click event "ScrollGacha"; nothing while a grab runs; below 10 coins
//                NotEnoughCoinSignal; otherwise draw, pay 10 ("gacha") and start the grab
//   grab         lower grabDuration/2, stop grabStopDuration, take the card, close the fingers
//                (clawRotationDuration), rise grabDuration/2, return home at returnSpeed, open, drop in
//                1/fallSpeed, land: grant (RewardType.h), dress the card, RewardWindow::ShowReward
//   completion   when the window closes: the dismantle popup for a duplicate, the cards back under
//                optionsRoot, the music and the hum again
//
// Leaving the machine mid-grab (disabled) keeps the paid prize: it is granted at once (a duplicate pays
// its dismantle coins at once too) and presented by the next machine that starts in this run.
#include "engine/flow/Scheduler.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Widgets.h"
#include "game/economy/GachaRules.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::sound {
class AudioSource;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui
namespace engine::audio {
class Clip;
}
namespace gameui {
class ImageAnimator;
}
class RewardWindow;
class DismantlePopupController;

// The steering lever. Input() reads the lever's tilt from its up direction u in world space:
// x = -u.x / sin(maxAngle), y = u.z / sin(maxAngle), so a tilt of maxAngle has magnitude 1.
class Lever : public engine::Component {
 public:
  float maxAngle = 20;  // degrees
  engine::Vec2 Input() const;
};

// Tilts the lever: dragging it with the pointer (right leans it right, up pushes it away) and, on the
// desktop, holding the arrow keys. It springs back upright when let go.
class LeverTilt : public engine::Component, public engine::ui::PointerHandler {
 public:
  Lever* lever = nullptr;
  float dragRange = 140;    // canvas units of drag for a full tilt
  float keyTiltPerSec = 6;  // how fast the keys and the release move the tilt (full tilts per second)

  bool WantsDrag() const override { return true; }
  void OnPointerDown(const engine::ui::PointerEvent& e) override;
  void OnBeginDrag(const engine::ui::PointerEvent& e) override;
  void OnDrag(const engine::ui::PointerEvent& e) override;
  void OnEndDrag(const engine::ui::PointerEvent& e) override;
  void OnPointerUp(const engine::ui::PointerEvent& e) override;
  void Update() override;
  void OnDisable() override;
  // The tilt as a fraction of maxAngle on each axis (x right, y away from the player).
  engine::Vec2 Tilt() const { return tilt_; }
  void SetTilt(engine::Vec2 tilt);

 private:
  bool dragging_ = false;
  engine::Vec2 pressPosition_{0, 0};
  engine::Vec2 tilt_{0, 0};
};

// The big press button: on touch-down, unless a press cycle runs, fires "Pressed", raises onClick and
// one frame later fires "Normal". The two triggers swap the button's picture and squash it.
class ClawCraneButton : public engine::Component, public engine::ui::PointerHandler {
 public:
  engine::ui::Image* image = nullptr;
  std::shared_ptr<const engine::render::Sprite> normalSprite, pressedSprite;
  engine::ui::Event<> onClick;
  std::string lastTrigger;  // the trigger fired last ("Pressed" or "Normal")

  void OnPointerDown(const engine::ui::PointerEvent&) override;
  void OnPointerClick(const engine::ui::PointerEvent&) override {}
  void SetTrigger(const std::string& trigger);
  // Touch-down from code or a script (tap).
  void Press();
  bool CycleRunning() const { return cycle_; }
  void OnDisable() override;

 private:
  bool cycle_ = false;
  engine::flow::TaskHandle cycleTask_;
};

// One prize card.
struct Option {
  engine::Node* Visualization = nullptr;
  engine::ui::Image* songReward = nullptr;
  engine::ui::Image* bgReward = nullptr;
  gameui::ImageAnimator* noteReward = nullptr;
  gameui::ImageAnimator* effectReward = nullptr;
  engine::ui::Text* songName = nullptr;
};

class ClawCrane : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::render::Sprite>;
  using Curve = std::function<float(float)>;

  engine::Node* claw = nullptr;
  engine::Node* clawExtention = nullptr;
  engine::Node* leftClaw = nullptr;
  engine::Node* rightClaw = nullptr;
  engine::Node* firstPosition = nullptr;
  engine::Node* secondPosition = nullptr;
  engine::Node* rewardHandPosition = nullptr;
  engine::Node* rewardTargetPosition = nullptr;
  engine::Node* optionsRoot = nullptr;
  std::vector<Option> options;  // 0 background, 1 effect, 2 note, 3 Test1 line, 4 Test2 line
  float clawGrabAngle = 30;
  float moveSpeed = 10;
  float speedOverDepth = 10;
  float rotationScaler = 3;
  float grabDuration = 1;
  float grabStopDuration = 0.5f;
  float grabShift = 50;
  float returnSpeed = 0.6f;
  float fallSpeed = 10;
  float clawRotationDuration = 0.1f;
  Curve scaleOverZ;                   // empty: 1 everywhere
  Curve shadowTransparencyOverRatio;  // empty: the progress itself
  Lever* lever = nullptr;
  ClawCraneButton* moveDownButton = nullptr;
  RewardWindow* rewardWindow = nullptr;
  engine::ui::Image* rewardShadow = nullptr;
  engine::ui::CanvasGroup* moveTutorialGroup = nullptr;
  engine::ui::CanvasGroup* pressTutorialGroup = nullptr;
  engine::sound::AudioSource* bgmSound = nullptr;
  engine::sound::AudioSource* handSound = nullptr;
  engine::sound::AudioSource* clawMoveSound = nullptr;
  engine::sound::AudioSource* rewardFallSound = nullptr;
  SpritePtr bgm, play1, play2;
  engine::ui::Text* txtCost = nullptr;
  DismantlePopupController* dismanPopup = nullptr;

  // Run-time state.
  float position = 0;
  float positionZ = 0;
  bool pressTutorialHasBeenShown = false;
  bool movingBack = false;
  RewardType rewardType = RewardType::BG;
  int rewardId = 0;
  Vector2Int songRewardId;

  // The press handler (bound to the press button).
  void OnPress();
  // Whether a grab sequence runs (from the paid press to the landing).
  bool Grabbing() const { return grabbing_; }
  // Whether the landed prize was a duplicate.
  bool IsOwned() const { return isOwned_; }
  // The cost label for the current balance.
  void UpdateTokenSignal();
  // Replaces the draw's random source (tests; nullptr: GachaRandom::Default()).
  void SetRandom(GachaRandom* random) { random_ = random; }
  // Drops a prize waiting to be presented (tests that start over in the same process).
  static void ForgetPendingReveal() { PendingReveal().reset(); }
  // The prize card of a kind (index mapping above).
  static int OptionIndex(RewardType type);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pending {
    GachaPrize prize;
    bool isOwned = false;
  };
  static std::optional<Pending>& PendingReveal();

  engine::flow::Task GrabSequence();
  engine::flow::Task RotateFingers(float leftDelta, float rightDelta);
  void Land();
  void Present(bool dismantleAfter);
  void DressCard(const Option& card);
  void Completion(bool dismantle);
  void ResetCards();
  void SetShadowAlpha(float alpha);
  void ShowGroup(engine::ui::CanvasGroup* group, bool show);
  void PlaceClaw(engine::Vec2 input);
  GachaPrize Prize() const { return {rewardType, rewardId, songRewardId}; }

  engine::flow::TaskHandle grabSequence_;
  engine::flow::TaskHandle effectLoop_;
  bool grabbing_ = false;
  bool granted_ = false;
  bool isOwned_ = false;
  bool started_ = false;
  engine::Vec3 extensionHome_{0, 0, 0};
  GachaRandom* random_ = nullptr;
};
