/*
 * Runs one reusable popup from filling to payout. Show writes the content, restarts the animations
 * and binds the button for the chosen mode; the tap asks for an advertisement, and its completion
 * leads to Finish, which runs the caller's callback and then hides the popup. The counter shown_
 * links each completion to the showing it belongs to.
 */
#include "game/popups/RewardPopupController.h"

#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/economy/AdNetworkManager.h"
#include "game/ui/UiBuild.h"

#include <fmt/core.h>

void RewardPopupController::Show(const std::string& titleText, engine::Color frameColor,
                                 std::shared_ptr<const engine::render::Sprite> rewardSprite, int rewardCount,
                                 bool needViewRewardAds, const std::string& btnOkText, std::function<void()> callback,
                                 const std::string& eventName) {
  // Captured by the listeners below, so Finish can tell whether the popup was opened again
  // meanwhile.
  const int shownAt = ++shown_;
  if (title) title->text = titleText;
  if (frame) frame->color = frameColor;
  if (imgIcon) {
    // Alpha is settled before the move below, which leaves rewardSprite null.
    imgIcon->color.a = rewardSprite ? 1.f : 0.f;  // no picture rather than a white block
    imgIcon->sprite = std::move(rewardSprite);
  }
  if (txtTokenReward) txtTokenReward->text = fmt::format("+ {}", rewardCount);

  btnOk->node().SetActive(!needViewRewardAds);
  if (!needViewRewardAds && txtBtnOk) txtBtnOk->text = btnOkText;
  btnClaim->node().SetActive(needViewRewardAds);
  btnNo->node().SetActive(false);

  if (spin) {
    // The rotation loops forever, so the previous one must end or the two would turn the rays
    // together. Each relative loop continues from the last angle at 36 degrees per second.
    engine::ui::KillTweens(spin);
    engine::ui::DOLocalRotate(spin, {0, 0, -360}, 10.0)
        .SetEase(engine::flow::Ease::Linear)
        .SetRelative()
        .SetLoops(-1, engine::flow::LoopType::Incremental);
  }

  engine::StopCoroutine(declineTimer_);  // an earlier popup's decline button must not appear on this one
  node().SetActive(true);
  if (panel) gameui::PopIn(panel);

  if (needViewRewardAds) {
    declineTimer_ = engine::Invoke(*this, kDeclineDelaySec, [this] { btnNo->node().SetActive(true); });
    // Without this, one tap would also pay the prizes of earlier showings.
    btnClaim->onClick.RemoveAllListeners();
    btnClaim->onClick.AddListener([this, callback, eventName, shownAt] {
      AdNetworkManager::Instance()->ShowRewardedAds(
          engine::WhileAlive(*this, [this, callback, shownAt] { Finish(callback, shownAt); }), eventName);
    });
  } else {
    btnOk->onClick.RemoveAllListeners();
    btnOk->onClick.AddListener([this, callback, shownAt] {
      AdNetworkManager::Instance()->ShowInterstitialAd(
          engine::WhileAlive(*this, [this, callback, shownAt] { Finish(callback, shownAt); }), "", true);
    });
  }
}

void RewardPopupController::Finish(const std::function<void()>& callback, int shownAt) {
  if (callback) callback();
  // If showing 1's callback opens showing 2, shown_ is 2 and shownAt is 1, so the new content
  // stays visible.
  if (shown_ == shownAt) Hide();
}

// Pays nothing: the callback runs in Finish alone.
void RewardPopupController::Hide() { node().SetActive(false); }

bool RewardPopupController::IsShowing() const { return node().ActiveSelf(); }
