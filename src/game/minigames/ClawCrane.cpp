/*
 * Runs a claw machine: a lever steers the claw, a button pays for a draw, and a coroutine plays
 * the grab and hands over the prize. LeverTilt turns the lever's node, Lever reads the input back
 * from that rotation, and ClawCrane::Update adds it up into position and positionZ, which
 * PlaceClaw turns into a place and scale. OnPress draws and charges before the show starts, and
 * Land grants the prize at its end. If the machine is disabled in between, OnDisable grants it
 * instead and leaves it in PendingReveal for the next Start to present. grabbing_ and granted_
 * keep a paid play from being granted twice.
 */
#include "game/minigames/ClawCrane.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Tweens.h"
#include "game/core/GameUtils.h"
#include "game/framework/GameSignals.h"
#include "game/minigames/RewardWindow.h"
#include "game/minigames/PrizeCard.h"
#include "game/popups/DismantlePopupController.h"
#include "game/ui/ImageAnimator.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;
using engine::Vec3;

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Moves `value` towards 0 by at most `step`.
float TowardsZero(float value, float step) {
  // The bound at 0 makes the last step land on exactly 0 (0.03 with a step of 0.05 gives 0), which
  // the homing loop in GrabSequence needs to end.
  return value > 0 ? std::max(0.f, value - step) : std::min(0.f, value + step);
}

}  // namespace

// --- lever ---

Vec2 Lever::Input() const {
  // With w = 0 the vector is a direction, so the node's translation drops out. Rotations of its
  // parents count too.
  const glm::vec4 up = node().WorldMatrix() * glm::vec4(0, 1, 0, 0);
  Vec3 u(up.x, up.y, up.z);
  const float len = glm::length(u);
  // A node scaled to nothing has no direction; dividing by its length would give NaN.
  if (len <= 1e-6f) return {0, 0};
  u /= len;
  // Dividing by the sine of maxAngle makes a full tilt read as 1: at 30 degrees u.x is 0.5, and
  // 0.5 / 0.5 = 1. A maxAngle of 0 reads as no input.
  const float s = std::sin(glm::radians(maxAngle));
  if (s <= 1e-6f) return {0, 0};
  return {-u.x / s, u.z / s};
}

void LeverTilt::SetTilt(Vec2 tilt) {
  // A diagonal may not tilt further than a straight push: (1, 1) becomes about (0.71, 0.71).
  if (glm::length(tilt) > 1) tilt = glm::normalize(tilt);
  tilt_ = tilt;
  if (!lever) return;
  // Rotations apply z, then x. Leaning right turns the stick clockwise (-z), so its up vector's x grows
  // and the lever reads a negative x: the claw heads for its home end, which is on the right. Pushing
  // it away turns it about -x, its up vector's z goes negative and the claw goes to the back.
  const float a = lever->maxAngle;
  lever->node().localEulerDegrees = {-tilt.y * a, 0, -tilt.x * a};
}

void LeverTilt::OnPointerDown(const engine::ui::PointerEvent& e) {
  pressPosition_ = e.position;
  dragging_ = true;
}
void LeverTilt::OnBeginDrag(const engine::ui::PointerEvent& e) {
  // If no press was seen here first, the drag is measured from the press position the event
  // carries.
  if (!dragging_) pressPosition_ = e.pressPosition;
  dragging_ = true;
}
void LeverTilt::OnDrag(const engine::ui::PointerEvent& e) {
  dragging_ = true;
  // The tilt follows the distance from the press point, not the last movement: half of dragRange
  // to the right gives 0.5, and anything beyond dragRange is cut to 1 by SetTilt.
  SetTilt((e.position - pressPosition_) / dragRange);
}
// The stick is not reset here; once the flag is off, Update eases it upright.
void LeverTilt::OnEndDrag(const engine::ui::PointerEvent&) { dragging_ = false; }
void LeverTilt::OnPointerUp(const engine::ui::PointerEvent&) { dragging_ = false; }
void LeverTilt::OnDisable() {
  dragging_ = false;
  // Upright at once, without the easing in Update, so the lever is at rest when it is enabled
  // again.
  SetTilt({0, 0});
}

void LeverTilt::Update() {
  if (dragging_) return;
  const auto& in = engine::input::Input::Instance();
  Vec2 target{0, 0};
  if (in.GetKey("Left")) target.x -= 1;
  if (in.GetKey("Right")) target.x += 1;
  if (in.GetKey("Up")) target.y += 1;
  if (in.GetKey("Down")) target.y -= 1;
  // At rest with no key held there is nothing to ease, so the lever's rotation is not written.
  if (target == Vec2{0, 0} && tilt_ == Vec2{0, 0}) return;
  // Keys push the stick over, letting go brings it back upright, both at keyTiltPerSec.
  const float step = keyTiltPerSec * engine::DeltaTime();
  Vec2 next = tilt_;
  for (int axis = 0; axis < 2; ++axis) {
    const float d = target[axis] - next[axis];
    // The clamp lets an axis arrive exactly at its target. On the way back that is a true 0, which
    // the early return above compares against.
    next[axis] += std::clamp(d, -step, step);
  }
  SetTilt(next);
}

// --- press button ---

void ClawCraneButton::SetTrigger(const std::string& trigger) {
  lastTrigger = trigger;
  const bool pressed = trigger == "Pressed";
  if (image) {
    if (pressed && pressedSprite) image->sprite = pressedSprite;
    // A release tween from the last press may still be waiting in its delay. Left alone, it would
    // put the normal sprite back during this press.
    engine::ui::KillTweens(&node());
    if (pressed) {
      engine::ui::DOScale(&node(), 0.9f, 0.06);
    } else {
      // The pressed look stays a moment before the button springs back.
      auto sprite = normalSprite;
      // Copied for the callback, which runs after this call has returned.
      auto* img = image;
      engine::ui::DOScale(&node(), 1.f, 0.18)
          .SetDelay(0.12)
          .SetEase(engine::flow::Ease::OutBack)
          .OnStart([img, sprite] {
            if (sprite) img->sprite = sprite;
          });
    }
  }
}

void ClawCraneButton::Press() {
  if (cycle_ || !IsActiveAndEnabled()) return;
  // Set before the click goes out, so a listener that calls Press again is turned away. The
  // coroutine clears it on the next frame.
  cycle_ = true;
  SetTrigger("Pressed");
  onClick.Invoke();
  cycleTask_ = engine::StartCoroutine(*this, [this]() -> engine::flow::Task {
    co_await engine::flow::NextFrame{};
    SetTrigger("Normal");
    cycle_ = false;
  });
}

void ClawCraneButton::OnPointerDown(const engine::ui::PointerEvent&) { Press(); }

void ClawCraneButton::OnDisable() {
  // Cleared here too, because a cycle cut off before its next frame would leave the button
  // refusing presses. The sprite and scale are put back for the same reason.
  cycle_ = false;
  if (image && normalSprite) image->sprite = normalSprite;
  node().localScale = {1, 1, 1};
}

// --- machine ---

std::optional<ClawCrane::Pending>& ClawCrane::PendingReveal() {
  // A function-local static outlives the machine, so a ClawCrane created later finds the prize an
  // earlier one left. It holds one prize; storing another replaces it.
  static std::optional<Pending> pending;
  return pending;
}

int ClawCrane::OptionIndex(RewardType type) {
  // Relies on the order of RewardType: values 0 to 2 have a card each, those from 3 up to
  // PLAY_TEST1 share card 3, and later ones use card 4. A new value put in between changes the
  // card picked.
  const int kind = static_cast<int>(type);
  if (kind <= 2) return kind;
  return kind <= static_cast<int>(RewardType::PLAY_TEST1) ? 3 : 4;
}

void ClawCrane::Awake() {
  // Tied to destroy rather than disable, so the cost label keeps following the coins while the
  // machine is disabled.
  Signals::Get<UpdateCoinSignal>().Listen(this, &ClawCrane::UpdateTokenSignal, engine::Until::Destroyed);
  // Taken before a grab can move the extension; OnDisable returns it here when a grab is cut
  // short.
  if (clawExtention) extensionHome_ = clawExtention->localPosition;
}

void ClawCrane::UpdateTokenSignal() {
  if (txtCost) txtCost->text = GachaCostLabel(GameConfig::Coin);
}

void ClawCrane::Start() {
  started_ = true;
  UpdateTokenSignal();
  if (moveDownButton) moveDownButton->onClick.AddListener([this] { OnPress(); });
  ShowGroup(moveTutorialGroup, true);
  ShowGroup(pressTutorialGroup, false);
  // ShowGroup changes only alpha, so even a hidden hint could catch presses meant for the controls
  // beneath it.
  for (auto* g : {moveTutorialGroup, pressTutorialGroup})
    if (g) g->blocksRaycasts = false;
  SetShadowAlpha(0);
  if (bgmSound && !bgmSound->IsPlaying()) bgmSound->Play();
  if (handSound && !handSound->IsPlaying()) handSound->Play();
  // A prize paid for in an earlier visit and never shown: present it now.
  if (auto& pending = PendingReveal()) {
    // Copied, then cleared before presenting, so the same prize is not shown again on a later
    // visit.
    const Pending p = *pending;
    pending.reset();
    rewardType = p.prize.rewardType;
    rewardId = p.prize.rewardId;
    songRewardId = p.prize.songRewardId;
    isOwned_ = p.isOwned;
    engine::log::Info("gacha: presenting the {} prize paid for before the machine was left",
                      RewardTypeName(rewardType));
    if (rewardTargetPosition) {
      Option& card = options[static_cast<size_t>(OptionIndex(rewardType))];
      if (card.Visualization) {
        card.Visualization->SetParent(rewardTargetPosition, false);
        card.Visualization->localPosition = {0, 0, 0};
        card.Visualization->localScale = {1, 1, 1};
      }
    }
    Present(false);  // a duplicate's coins were paid when the machine was left
  }
}

void ClawCrane::OnEnable() {
  // The first enable comes before Start, which fills in the label itself.
  if (started_) UpdateTokenSignal();
}

void ClawCrane::OnDisable() {
  if (grabbing_ && !granted_) {
    // Paid for and not yet landed: the prize is the player's all the same.
    granted_ = true;
    // GrantReward returns true for a prize already owned. Its dismantle coins are paid right here,
    // since no popup will follow, and the flag is kept so that the later reveal can still show it
    // as a duplicate.
    const bool owned = GrantReward(rewardType, rewardId, songRewardId);
    if (owned) GameConfig::UpdateCoin(DismantleToken(rewardType), "dismantle");
    PendingReveal() = Pending{Prize(), owned};
    engine::log::Info("gacha: machine left mid-grab; the {} prize is granted{}", RewardTypeName(rewardType),
                      owned ? " and dismantled" : "");
  }
  grabbing_ = false;
  movingBack = false;
  position = 0;
  positionZ = 0;
  if (clawExtention) clawExtention->localPosition = extensionHome_;
  ResetCards();
}

void ClawCrane::ShowGroup(engine::ui::CanvasGroup* group, bool show) {
  if (!group) return;
  group->alpha = show ? 1.f : 0.f;
}

void ClawCrane::SetShadowAlpha(float alpha) {
  if (rewardShadow) rewardShadow->color.a = alpha;
}

void ClawCrane::ResetCards() {
  // Stopped before the early return, so the effect replay ends even without an optionsRoot.
  engine::StopCoroutine(effectLoop_);
  if (!optionsRoot) return;
  for (Option& o : options) {
    // This also runs from OnDisable, when a card may already have been destroyed along with its
    // parent.
    if (!o.Visualization || o.Visualization->IsDestroyed()) continue;
    o.Visualization->SetParent(optionsRoot, false);
    o.Visualization->localPosition = {0, 0, 0};
    o.Visualization->localEulerDegrees = {0, 0, 0};
    o.Visualization->localScale = {1, 1, 1};
  }
}

void ClawCrane::PlaceClaw(Vec2 input) {
  if (!claw) return;
  const float s = scaleOverZ ? scaleOverZ(positionZ) : 1.f;
  claw->localScale = {s, s, s};
  // The claw leans with the current input, so a zero input hangs it straight.
  claw->localEulerDegrees = {0, 0, input.x * moveSpeed * rotationScaler};
  // This works out to position * s: at s = 0.8, position 1 gives 0.4 + 0.4 = 0.8 and position 0
  // gives 0. Depth therefore shifts the far end and leaves the home end at firstPosition. The
  // clamp matters when s is above 1.
  const float t = Clamp01((position - 0.5f) * s + 0.5f * s);
  if (firstPosition && secondPosition) {
    const Vec3 a = firstPosition->WorldPosition(), b = secondPosition->WorldPosition();
    claw->SetWorldPosition(a + (b - a) * t);
  }
}

void ClawCrane::Update() {
  const float dt = engine::DeltaTime();
  // During a grab the lever counts as upright, which leaves position and positionZ to
  // GrabSequence.
  const Vec2 input = (grabbing_ || !lever) ? Vec2{0, 0} : lever->Input();
  const bool moving = input != Vec2{0, 0};
  if (clawMoveSound) clawMoveSound->SetVolume(movingBack || moving ? 0.1f : 0.f);
  position = Clamp01(position + input.x * moveSpeed * dt);
  if (moving) {
    ShowGroup(moveTutorialGroup, false);
    // The press hint appears with the first movement and is not brought up again by later ones.
    if (!pressTutorialHasBeenShown) {
      pressTutorialHasBeenShown = true;
      ShowGroup(pressTutorialGroup, true);
    }
  }
  // Pushing the stick away reads as a negative y, so the minus makes the depth grow.
  positionZ = Clamp01(positionZ - input.y * speedOverDepth * dt);
  PlaceClaw(input);
}

void ClawCrane::OnPress() {
  GameUtils::LogClickEvent("ScrollGacha");
  if (grabbing_) return;
  if (!CanPayGacha(GameConfig::Coin)) {
    Signals::Get<NotEnoughCoinSignal>().Dispatch();
    return;
  }
  // Drawn before the charge, so a draw that finds nothing costs no coins.
  const std::optional<GachaPrize> prize = RandomReward(random_ ? *random_ : GachaRandom::Default());
  if (!prize) {
    engine::log::Warn("gacha: the draw found no unlocked mod with a song; the play is not charged");
    return;
  }
  GameConfig::UpdateCoin(-GACHA_COST, "gacha");
  rewardType = prize->rewardType;
  rewardId = prize->rewardId;
  songRewardId = prize->songRewardId;
  // The prize fields and flags are in place before the coroutine starts: GrabSequence picks the
  // card from rewardType, and OnDisable needs the flags to know that a paid prize is still owed.
  grabbing_ = true;
  granted_ = false;
  isOwned_ = false;
  grabSequence_ = engine::StartCoroutine(*this, [this] { return GrabSequence(); });
  ShowGroup(pressTutorialGroup, false);
}

engine::flow::Task ClawCrane::RotateFingers(float leftDelta, float rightDelta) {
  // Each finger turns about z relative to where it is, by spherical interpolation of the two rotations.
  const Vec3 l0 = leftClaw ? leftClaw->localEulerDegrees : Vec3{};
  const Vec3 r0 = rightClaw ? rightClaw->localEulerDegrees : Vec3{};
  auto quat = [](Vec3 e) { return glm::quat(glm::radians(e)); };
  // The deltas are relative, so GrabSequence closes the fingers with one pair and opens them again
  // with the same pair negated.
  const glm::quat lFrom = quat(l0), lTo = quat(l0 + Vec3{0, 0, leftDelta});
  const glm::quat rFrom = quat(r0), rTo = quat(r0 + Vec3{0, 0, rightDelta});
  // Capturing by reference works across the waits because these locals live in the coroutine's
  // frame.
  auto apply = [&](float k) {
    if (leftClaw) leftClaw->localEulerDegrees = glm::degrees(glm::eulerAngles(glm::slerp(lFrom, lTo, k)));
    if (rightClaw) rightClaw->localEulerDegrees = glm::degrees(glm::eulerAngles(glm::slerp(rFrom, rTo, k)));
  };
  // With a duration of 0 the loop is skipped and the call after it sets the end pose directly.
  for (float t = 0; t < clawRotationDuration;) {
    co_await engine::flow::NextFrame{};
    t += engine::DeltaTime();
    apply(Clamp01(clawRotationDuration > 0 ? t / clawRotationDuration : 1));
  }
  apply(1);
  // Back to plain z angles (slerp's Euler answer may flip the other axes by 180 degrees).
  if (leftClaw) leftClaw->localEulerDegrees = l0 + Vec3{0, 0, leftDelta};
  if (rightClaw) rightClaw->localEulerDegrees = r0 + Vec3{0, 0, rightDelta};
}

// Plays the grab from lowering to drop; the prize is already fixed, so nothing here decides it.
// Any wait may be the last one if the machine is disabled, and OnDisable then settles the prize,
// so nothing that must happen may depend on reaching a later step.
engine::flow::Task ClawCrane::GrabSequence() {
  using engine::flow::NextFrame;
  if (handSound) handSound->Stop();
  SetShadowAlpha(0);
  // Takes back a card that is still out from the last prize and stops its effect replay.
  ResetCards();

  // Lower, straight down, then back up over the same time.
  const Vec3 top = clawExtention ? clawExtention->localPosition : Vec3{};
  const Vec3 bottom = top - Vec3{0, grabShift, 0};
  // A grabDuration of 2 gives one second down and one second up; grabStopDuration and the finger
  // turns come on top.
  const float half = grabDuration * 0.5f;
  auto moveExtension = [&](Vec3 from, Vec3 to, float k) {
    if (clawExtention) clawExtention->localPosition = from + (to - from) * k;
  };
  // If half is 0 the loop body does not run, so t / half never divides by zero, and the call after
  // it sets the end position.
  for (float t = 0; t < half;) {
    co_await NextFrame{};
    t += engine::DeltaTime();
    moveExtension(top, bottom, Clamp01(t / half));
  }
  moveExtension(top, bottom, 1);
  co_await engine::flow::Seconds(grabStopDuration);

  // This reference is held across the waits below, so the elements of options must stay in place
  // during a grab.
  Option& card = options[static_cast<size_t>(OptionIndex(rewardType))];
  if (card.Visualization && rewardHandPosition) {
    // Hung under the hand, the card moves along with that node on the way up and home.
    card.Visualization->SetParent(rewardHandPosition, false);
    card.Visualization->localScale = {1, 1, 1};
    card.Visualization->localPosition = {0, 0, 0};
    card.Visualization->localEulerDegrees = {0, 0, 0};
  }
  co_await RotateFingers(clawGrabAngle, -clawGrabAngle);

  // Keeps the movement sound audible in Update, where the lever reads zero during a grab.
  movingBack = true;
  for (float t = 0; t < half;) {
    co_await NextFrame{};
    t += engine::DeltaTime();
    moveExtension(bottom, top, Clamp01(t / half));
  }
  moveExtension(bottom, top, 1);

  // Home: position and depth towards 0, never past it.
  while (position != 0 || positionZ != 0) {
    co_await NextFrame{};
    // Both axes move at the same speed, so the shorter way ends first: at returnSpeed 0.5,
    // position 0.8 takes 1.6 seconds and depth 0.2 takes 0.4. returnSpeed must be above 0 for the
    // loop to end.
    const float step = returnSpeed * engine::DeltaTime();
    position = TowardsZero(position, step);
    positionZ = TowardsZero(positionZ, step);
    PlaceClaw({0, 0});
  }
  co_await RotateFingers(-clawGrabAngle, clawGrabAngle);

  // Drop into the tray.
  if (card.Visualization && rewardTargetPosition) {
    // World position and scale are read before the change of parent, which keeps the local values
    // and would make the card jump.
    const Vec3 from = card.Visualization->WorldPosition();
    const Vec3 scale = card.Visualization->LossyScale();
    card.Visualization->SetParent(rewardTargetPosition, false);
    const Vec3 target = rewardTargetPosition->LossyScale();
    // World scale divided by the new parent's gives the local scale that looks the same: 0.6 under
    // a parent of 1.2 becomes 0.5.
    card.Visualization->localScale = {scale.x / target.x, scale.y / target.y, 1};
    card.Visualization->localEulerDegrees = {0, 0, 0};
    card.Visualization->SetWorldPosition(from);
    // Read after the card is back at its world position, so this is the fall's start in the tray's
    // space, where the target is the origin. Scaling it by 1 - k is then the whole path.
    const Vec3 localFrom = card.Visualization->localPosition;
    const Vec3 scaleFrom = card.Visualization->localScale;
    // fallSpeed counts falls per second: 4 gives a fall of 0.25 seconds. At 0 or below the card is
    // put in place at once.
    const float fall = fallSpeed > 0 ? 1.f / fallSpeed : 0.f;
    for (float t = 0; t < fall;) {
      co_await NextFrame{};
      t += engine::DeltaTime();
      const float k = Clamp01(t / fall);
      card.Visualization->localPosition = localFrom * (1 - k);
      card.Visualization->localScale = scaleFrom + (Vec3{1, 1, 1} - scaleFrom) * k;
      SetShadowAlpha(shadowTransparencyOverRatio ? shadowTransparencyOverRatio(k) : k);
    }
    card.Visualization->localPosition = {0, 0, 0};
    card.Visualization->localScale = {1, 1, 1};
    SetShadowAlpha(shadowTransparencyOverRatio ? shadowTransparencyOverRatio(1) : 1);
  } else {
    // With no card or tray to animate, the same time passes before landing.
    co_await engine::flow::Seconds(fallSpeed > 0 ? 1.0 / fallSpeed : 0.0);
  }
  Land();
}

void ClawCrane::Land() {
  if (bgmSound) bgmSound->Stop();
  if (rewardFallSound) rewardFallSound->Play();
  movingBack = false;
  // Set before granting, so that a disable from here on does not grant the prize a second time.
  granted_ = true;
  isOwned_ = GrantReward(rewardType, rewardId, songRewardId);
  engine::log::Info("gacha: {} prize {} landed{}", RewardTypeName(rewardType),
                    IsSongReward(rewardType) ? prizeart::SongAt(songRewardId) : std::to_string(rewardId),
                    isOwned_ ? " (a duplicate)" : "");
  grabbing_ = false;
  Present(isOwned_);
}

// dismantleAfter is separate from isOwned_: a duplicate left over from an earlier visit is still
// shown as one, but its coins are already paid, so Start passes false. Without a reward window
// Completion runs at once.
void ClawCrane::Present(bool dismantleAfter) {
  Option& card = options[static_cast<size_t>(OptionIndex(rewardType))];
  DressCard(card);
  if (rewardWindow)
    rewardWindow->ShowReward(
        card.Visualization, [this, dismantleAfter] { Completion(dismantleAfter); }, rewardType, rewardId, songRewardId,
        isOwned_);
  else Completion(dismantleAfter);
}

void ClawCrane::DressCard(const Option& card) {
  // A replay left from an earlier prize would go on playing on a card that may now show something
  // else.
  engine::StopCoroutine(effectLoop_);
  auto show = [](engine::Component* c, bool on) {
    if (c) c->node().SetActive(on);
  };
  show(card.bgReward, rewardType == RewardType::BG);
  show(card.noteReward, rewardType == RewardType::NOTE);
  show(card.effectReward, rewardType == RewardType::EFFECT);
  show(card.songReward, IsSongReward(rewardType));
  show(card.songName, IsSongReward(rewardType));
  switch (rewardType) {
    case RewardType::BG:
      if (card.bgReward) card.bgReward->sprite = prizeart::BackgroundPicture(rewardId);
      break;
    case RewardType::NOTE:
      if (card.noteReward) {
        card.noteReward->SetAnimation(prizeart::LoadPrizeSet(NoteSkinSetPath(rewardId)));
        card.noteReward->Play(NoteRewardState(rewardId));
      }
      break;
    case RewardType::EFFECT:
      if (card.effectReward) {
        gameui::ImageAnimator* view = card.effectReward;
        view->SetAnimation(prizeart::LoadPrizeSet(EffectSetPath(rewardId)));
        const std::string state = EffectRewardState(rewardId);
        view->Play(state);
        // Replayed every second while the card stays visible (the burst ends on an empty frame).
        effectLoop_ = engine::StartCoroutine(*this, [view, state]() -> engine::flow::Task {
          while (true) {
            co_await engine::flow::Seconds(1.0);
            if (view->node().ActiveInHierarchy()) view->Play(state);
          }
        });
      }
      break;
    default: {
      // The signs are checked before the casts, as -1 would become a huge size_t, and x is checked
      // before it is used to index the list for y. An index out of range gives an empty song name.
      const bool valid =
          songRewardId.x >= 0 && static_cast<size_t>(songRewardId.x) < GameConfig::listSong.size() &&
          songRewardId.y >= 0 &&
          static_cast<size_t>(songRewardId.y) < GameConfig::listSong[static_cast<size_t>(songRewardId.x)].size();
      const std::string song =
          valid ? GameConfig::listSong[static_cast<size_t>(songRewardId.x)][static_cast<size_t>(songRewardId.y)] : "";
      if (card.songName) card.songName->text = prizeart::SongDisplayName(song);
      if (card.songReward) {
        SpritePtr picture;
        switch (rewardType) {
          case RewardType::TEST1:
          case RewardType::TEST2:
            picture = prizeart::OpponentIcon(songRewardId);
            break;
          case RewardType::BF_TEST1:
          case RewardType::BF_TEST2:
            picture = prizeart::PlayerIcon(songRewardId);
            break;
          case RewardType::BGM_TEST1:
          case RewardType::BGM_TEST2:
            picture = bgm;
            break;
          case RewardType::PLAY_TEST1:
            picture = play1;
            break;
          default:
            picture = play2;
            break;
        }
        card.songReward->sprite = picture;
        // Comes after the sprite is set, because the size is taken from the new picture.
        card.songReward->SetNativeSize();
      }
    }
  }
}

// Ends a reveal: the popup gets the prize's ids, not the card, so the cards can go back straight
// away. The music stopped in Land and the hand sound stopped in GrabSequence start again here.
void ClawCrane::Completion(bool dismantle) {
  if (dismantle && dismanPopup) dismanPopup->Show(rewardType, rewardId, songRewardId);
  SetShadowAlpha(0);
  ResetCards();
  if (bgmSound) bgmSound->Play();
  if (handSound) handSound->Play();
}
