#pragma once
// The window that presents a claw-crane prize and lets the player equip or play it at once.
//
//   ShowReward   (ignored while an opening runs) onShown; the card moves from where it lies to
//                rewardTargetPosition over moveDuration (position, rotation, scale); onRewardAnimation and
//                the card's "Get reward" state; animationDuration later the flares, the claim button and
//                (not for a duplicate) the equip switch, set to GameConfig::EquiptOnGacha; the glow fades in
//   switch       its value goes to GameConfig::EquiptOnGacha (kept until the application restarts) and
//                the claim button reads "claim" (green), or with the switch on "cool" (yellow) for skins,
//                "play" (blue) for the playground kinds and "battle" (blue) for the two play kinds
//   Hide         the claim. With the switch on: skins are equipped (BACKGROUND / EFFECT / NOTE), their
//                new-item mark goes and OnChangeSkinSignal is sent, then the window closes; song kinds
//                select the song, drop its new mark and open "TestScene" (on the tab and with the
//                playground switches of the kind) or "BattleScene" with the loading overlay, leaving the
//                window open. Otherwise the window closes and the prize keeps its mark.
//   close        the card goes back where it came from, "Idle", then the machine's completion
#include "engine/flow/Scheduler.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/popups/RewardType.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
class Button;
class Toggle;
}  // namespace engine::ui

class RewardWindow : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::render::Sprite>;

  engine::Node* rewardTargetPosition = nullptr;
  float moveDuration = 0.5f;
  float animationDuration = 0.25f;
  engine::ui::CanvasGroup* group = nullptr;
  engine::ui::CanvasGroup* shineGroup = nullptr;
  float shineGroupAppearDuration = 0.5f;
  engine::Node* flares = nullptr;
  engine::ui::Button* btnClaim = nullptr;
  engine::ui::Text* txtBtnClaim = nullptr;
  engine::ui::Image* btnClaimImg = nullptr;
  SpritePtr greenBtn, yellowBtn, blueBtn;
  engine::ui::Toggle* tglEquipt = nullptr;
  engine::ui::Text* txtEquipt = nullptr;  // the switch's caption ("EQUIP" or "PLAY NOW")
  engine::ui::Event<> onShown, onRewardAnimation;

  // Presents `rewardObject` (a prize card); `onComplete` runs when the window has closed.
  void ShowReward(engine::Node* rewardObject, std::function<void()> onComplete, RewardType rewardType, int rewardId,
                  Vector2Int songRewardId, bool isOwned);
  // The claim button.
  void Hide();
  // The equip switch.
  void OnTglEquiptValueChange(bool value);
  // Fades a group in (state on) or out over `duration` seconds; touches follow `state` at once.
  static void ChangeVisibility(engine::ui::CanvasGroup* group, float duration, bool state);

  bool IsOpening() const { return opening_; }
  bool IsShown() const { return shown_; }
  engine::Node* RewardObject() const { return rewardObject_; }

  void Awake() override;

 private:
  engine::flow::Task Opening();
  void SetClaimLabel();
  void Close();

  engine::Node* rewardObject_ = nullptr;
  engine::Node* previousParent_ = nullptr;
  engine::Vec3 previousScale_{1, 1, 1};
  engine::Vec3 previousWorldPosition_{0, 0, 0};
  engine::Vec3 previousEuler_{0, 0, 0};
  std::function<void()> onComplete_;
  RewardType rewardType_ = RewardType::BG;
  int rewardId_ = 0;
  Vector2Int songRewardId_;
  bool isOwned_ = false;
  bool opening_ = false;
  bool shown_ = false;
  engine::flow::TaskHandle openingTask_;
};
