/*
 * Borrows a prize card from its owner, flies it to a target, then gives it back or leaves for a
 * play scene. ShowReward stores the request and starts the Opening coroutine, which records the
 * card's old parent and pose before moving it. Hide acts on the equip switch, and Close uses that
 * record to undo the borrowing before it runs the completion callback. opening_ covers the time
 * from ShowReward to the end of Opening, and shown_ the time after it until Close.
 */
#include "game/minigames/RewardWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Tweens.h"
#include "game/core/GameUtils.h"
#include "game/economy/Cosmetics.h"
#include "game/framework/GameSignals.h"
#include "game/minigames/PrizeCard.h"
#include "game/startup/SceneLoader.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec3;

// Rotation about the screen axis as seen on screen (the sum of the z turns up the tree).
float WorldAngle(const engine::Node* n) {
  // The sum is not wrapped: turns of 200 and 200 give 400, so callers that compare angles must
  // reduce the difference themselves.
  float z = 0;
  for (; n; n = n->Parent()) z += n->localEulerDegrees.z;
  return z;
}

engine::anim::Animator* AnimatorOf(engine::Node* n) { return n ? n->GetComponent<engine::anim::Animator>() : nullptr; }

bool IsSkin(RewardType t) { return t == RewardType::BG || t == RewardType::EFFECT || t == RewardType::NOTE; }

// Erases the first match only, and leaves the list alone when the value is absent.
template <class T>
void Remove(std::vector<T>& list, const T& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

}  // namespace

void RewardWindow::Awake() {
  if (tglEquipt) tglEquipt->onValueChanged.AddListener([this](bool v) { OnTglEquiptValueChange(v); });
  if (btnClaim) btnClaim->onClick.AddListener([this] { Hide(); });
}

void RewardWindow::ChangeVisibility(engine::ui::CanvasGroup* group, float duration, bool state) {
  if (!group) return;
  group->blocksRaycasts = state;
  group->interactable = state;
  const float from = state ? 0.f : 1.f, to = state ? 1.f : 0.f;
  // An earlier fade must end first, or it would go on writing alpha over the new one. The tween
  // below is tagged with the group so that this call can find it.
  engine::ui::KillTweens(group);
  if (duration <= 0) {
    group->alpha = to;
    return;
  }
  group->alpha = from;
  engine::ui::DOVirtual(from, to, duration, [group](float a) { group->alpha = a; }).SetTarget(group);
}

void RewardWindow::ShowReward(engine::Node* rewardObject, std::function<void()> onComplete, RewardType rewardType,
                              int rewardId, Vector2Int songRewardId, bool isOwned) {
  // A refused call is dropped whole: its onComplete is not stored and will not run.
  if (opening_) return;
  // Listeners run before the fields change, so RewardObject() does not yet answer with the new
  // card.
  onShown.Invoke();
  rewardObject_ = rewardObject;
  onComplete_ = std::move(onComplete);
  rewardType_ = rewardType;
  rewardId_ = rewardId;
  songRewardId_ = songRewardId;
  isOwned_ = isOwned;
  node().SetActive(true);
  ChangeVisibility(group, 0, true);
  opening_ = true;
  shown_ = false;
  openingTask_ = engine::StartCoroutine(*this, [this] { return Opening(); });
}

engine::flow::Task RewardWindow::Opening() {
  if (flares) flares->SetActive(false);
  if (btnClaim) btnClaim->node().SetActive(false);
  if (tglEquipt) tglEquipt->node().SetActive(false);
  if (shineGroup) ChangeVisibility(shineGroup, 0, false);

  engine::Node* card = rewardObject_;
  if (card && rewardTargetPosition) {
    // The record must be taken before SetParent, which changes what these values are measured
    // against. x and y turns are kept as local angles, z as the on-screen angle.
    previousParent_ = card->Parent();
    previousScale_ = card->localScale;
    previousWorldPosition_ = card->WorldPosition();
    previousEuler_ = {card->localEulerDegrees.x, card->localEulerDegrees.y, WorldAngle(card)};
    // Under the window, just above the target in drawing order, keeping its place and size on screen.
    const Vec3 lossy = card->LossyScale();
    engine::Node* parent = rewardTargetPosition->Parent() ? rewardTargetPosition->Parent() : &node();
    card->SetParent(parent, false);
    card->SetSiblingIndex(rewardTargetPosition->SiblingIndex() + 1);
    const Vec3 parentScale = parent->LossyScale();
    // Dividing by the new parent's scale keeps the size on screen: a card of scale 0.5 under a
    // parent of scale 2 gets 0.25.
    card->localScale = {lossy.x / parentScale.x, lossy.y / parentScale.y, 1};
    card->localEulerDegrees = {0, 0, previousEuler_.z - WorldAngle(parent)};
    card->SetWorldPosition(previousWorldPosition_);

    const Vec3 fromPos = card->WorldPosition(), toPos = rewardTargetPosition->WorldPosition();
    const Vec3 fromScale = card->localScale, toScale = rewardTargetPosition->localScale;
    // Turns about the screen axis only, so the spherical path is the shorter way round.
    const float fromAngle = card->localEulerDegrees.z;
    // Reduced to the shorter turn: from 10 to 350 degrees the difference is 340, which becomes
    // -20.
    float delta = std::fmod(WorldAngle(rewardTargetPosition) - WorldAngle(parent) - fromAngle, 360.f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    auto apply = [&](float k) {
      card->SetWorldPosition(fromPos + (toPos - fromPos) * k);
      card->localScale = fromScale + (toScale - fromScale) * k;
      card->localEulerDegrees = {0, 0, fromAngle + delta * k};
    };
    // With moveDuration 0.5 and frames of 0.2 s, k runs 0.4, 0.8, 1. A duration of 0 skips the
    // loop, and the final apply(1) puts the card in place.
    for (float t = 0; t < moveDuration;) {
      co_await engine::flow::NextFrame{};
      t += engine::DeltaTime();
      apply(std::clamp(moveDuration > 0 ? t / moveDuration : 1.f, 0.f, 1.f));
    }
    apply(1);
  }

  onRewardAnimation.Invoke();
  if (auto* anim = AnimatorOf(card)) anim->Play("Get reward");
  // A fixed wait, not tied to the length of the card's animation; it passes even when there is no
  // card or animator.
  co_await engine::flow::Seconds(animationDuration);

  if (flares) flares->SetActive(true);
  if (btnClaim) btnClaim->node().SetActive(true);
  if (tglEquipt) {
    tglEquipt->node().SetActive(!isOwned_);
    tglEquipt->SetIsOn(isOwned_ ? false : GameConfig::EquiptOnGacha, false);
  }
  if (txtEquipt) txtEquipt->text = IsSkin(rewardType_) ? "EQUIP" : "PLAY NOW";
  // Comes after the switch is set up, because the label depends on its active state and value.
  SetClaimLabel();
  ChangeVisibility(shineGroup, shineGroupAppearDuration, true);
  opening_ = false;
  shown_ = true;
}

void RewardWindow::OnTglEquiptValueChange(bool value) {
  GameConfig::EquiptOnGacha = value;
  SetClaimLabel();
}

void RewardWindow::SetClaimLabel() {
  // A hidden switch counts as off, which covers duplicates and the time before the reveal. Hide
  // uses the same condition, so the two must change together for the label to match the action.
  const bool on = !isOwned_ && tglEquipt && tglEquipt->node().ActiveSelf() && tglEquipt->IsOn();
  std::string label = "claim";
  SpritePtr look = greenBtn;
  if (on) {
    if (IsSkin(rewardType_)) {
      label = "cool";
      look = yellowBtn;
    } else if (rewardType_ == RewardType::PLAY_TEST1 || rewardType_ == RewardType::PLAY_TEST2) {
      label = "battle";
      look = blueBtn;
    } else {
      label = "play";
      look = blueBtn;
    }
  }
  if (txtBtnClaim) txtBtnClaim->text = label;
  // A missing picture leaves the button's current one in place.
  if (btnClaimImg && look) btnClaimImg->sprite = look;
}

void RewardWindow::Hide() {
  const bool on = !isOwned_ && tglEquipt && tglEquipt->node().ActiveSelf() && tglEquipt->IsOn();
  if (!on) {
    Close();
    return;
  }
  if (IsSkin(rewardType_)) {
    const cosmetics::Family family = rewardType_ == RewardType::BG       ? cosmetics::Family::Background
                                     : rewardType_ == RewardType::EFFECT ? cosmetics::Family::Effect
                                                                         : cosmetics::Family::Note;
    cosmetics::Equip(family, rewardId_);
    cosmetics::ClearNew(family, rewardId_);
    Close();
    return;
  }
  const std::string song = prizeart::SongAt(songRewardId_);
  if (song.empty()) {
    engine::log::Error("reward window: song ({}, {}) is outside the active catalog", songRewardId_.x, songRewardId_.y);
    Close();
    return;
  }
  // Must compare before the next line assigns the id; afterwards the two would be equal and the
  // old test data would stay.
  if (!(GameConfig::SelectingSongId == songRewardId_)) GameConfig::CurrentTestData.Clear();  // another song's content
  GameConfig::SelectingSongId = songRewardId_;
  Remove(GameConfig::listNewSongs, song);
  Signals::Get<UpdateListNewItemSignal>().Dispatch();
  // The playground's switches per kind: background music, the player character, the second tab.
  struct Flags {
    RewardType kind;
    bool bgMusic, bf, test2;
  };
  static constexpr Flags kFlags[] = {
      {RewardType::TEST1, false, false, false},   {RewardType::BGM_TEST1, true, false, false},
      {RewardType::BF_TEST1, false, true, false}, {RewardType::TEST2, false, false, true},
      {RewardType::BGM_TEST2, true, false, true}, {RewardType::BF_TEST2, false, true, true},
  };
  std::string scene = "BattleScene";  // the play kinds leave the switches as they are
  // BF_TEST2, for example, sets music off, character on and second tab on, then picks TestScene.
  // PLAY_TEST1 matches no row and keeps BattleScene.
  for (const Flags& f : kFlags)
    if (f.kind == rewardType_) {
      GameConfig::TurnOnBgMusic = f.bgMusic;
      GameConfig::TurnOnBf = f.bf;
      GameConfig::OnTest2 = f.test2;
      scene = "TestScene";
    }
  // From here on Close is not called, so the card is not handed back and onComplete_ does not run.
  if (!SceneLoader::instance) {
    engine::log::Error("reward window: no SceneLoader; cannot open {}", scene);
    return;
  }
  if (SceneLoader::instance->fuck) SceneLoader::instance->fuck->sprite = prizeart::OpponentIcon(songRewardId_);
  SceneLoader::instance->LoadScene(scene, true);  // the window stays up until the scene changes
}

void RewardWindow::Close() {
  // An opening still under way would otherwise keep moving the card and bring the buttons back.
  engine::StopCoroutine(openingTask_);
  opening_ = false;
  shown_ = false;
  ChangeVisibility(group, 0, false);
  node().SetActive(false);
  if (shineGroup) {
    // The glow may still be fading in, and its tween would overwrite the 0 set below.
    engine::ui::KillTweens(shineGroup);
    shineGroup->alpha = 0;
  }
  // previousParent_ is null when Opening did not move the card, so there is nothing to restore.
  // The saved z is an on-screen angle, hence the parent's angle is taken off again.
  if (rewardObject_ && previousParent_ && !previousParent_->IsDestroyed()) {
    rewardObject_->SetParent(previousParent_, false);
    rewardObject_->localScale = previousScale_;
    rewardObject_->localEulerDegrees = {previousEuler_.x, previousEuler_.y,
                                        previousEuler_.z - WorldAngle(previousParent_)};
    rewardObject_->SetWorldPosition(previousWorldPosition_);
  }
  if (auto* anim = AnimatorOf(rewardObject_)) anim->Play("Idle");
  rewardObject_ = nullptr;
  previousParent_ = nullptr;
  // Called last, with the window's fields already reset, so the callback may call ShowReward again
  // without its new card being cleared here.
  if (auto done = std::move(onComplete_)) done();
}
