/*
 * Leads from a battle unlock to its coin popup by way of a wheel. Show stores the callback and
 * grows the wheel; a spin or a skip ends in OnSpinComplete, which passes the reward and that
 * callback on to PopupManager.
 */
#include "game/popups/SpinPopupController.h"

#include "engine/scene/Node.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/popups/FortuneWheel.h"
#include "game/popups/PopupManager.h"

#include <utility>

void SpinPopupController::Show(std::function<void()> callback) {
  onSpinComplete = std::move(callback);
  // The builder is emptied as it is called, so it runs once at most.
  if (!wheel && buildWheel) std::exchange(buildWheel, {})(*this);
  // Without a wheel the player still gets the no-spin reward, straight in the coin popup.
  if (!wheel) return OnSpinComplete(FortuneWheel::GetRewardNoSpin());
  // A shrink still running from the last close would fight the new growth.
  engine::ui::KillTweens(wheel);
  wheel->localScale = {0, 0, 0};
  if (wheel->ChildCount() > 0) wheel->Child(0)->localEulerDegrees.z = kDiscStartDegrees;
  btnSpin->node().SetActive(false);
  node().SetActive(true);
  skipBtn->node().SetActive(false);
  skipBtn->onClick.RemoveAllListeners();
  skipBtn->onClick.AddListener([this] { OnSpinComplete(FortuneWheel::GetRewardNoSpin()); });
  engine::ui::DOScale(wheel, engine::Vec3(1, 1, 1), kGrowSec).SetEase(engine::flow::Ease::OutBack).OnComplete([this] {
    btnSpin->node().SetActive(true);
    skipBtn->node().SetActive(true);
  });
}

void SpinPopupController::OnSpinComplete(int reward) {
  if (wheel) {
    engine::ui::KillTweens(wheel);
    engine::ui::DOScale(wheel, engine::Vec3(0, 0, 0), 0.3).SetEase(engine::flow::Ease::InBack);
  }
  node().SetActive(false);
  PopupManager::Instance->ShowCoinRewardPopup("UNLOCK BATTLE REWARD", reward, onSpinComplete);
}

bool SpinPopupController::IsShowing() const { return node().ActiveSelf(); }
