/*
 * Opens the game's dialogs, most of them through one shared reward popup that each call fills
 * anew. The reward calls choose title, colour, picture and amount, and hand over a Grant closure,
 * so coins are added when the popup is claimed, not when it opens. Popups are fetched through
 * accessors that build them at first use, while hiding and querying test the pointers and so build
 * nothing.
 */
#include "game/popups/PopupManager.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Tweens.h"
#include "game/core/GameConfig.h"
#include "game/economy/AdNetworkManager.h"
#include "game/popups/PopupLoadDataError.h"
#include "game/popups/PopupLoading.h"
#include "game/popups/RewardPopupController.h"
#include "game/popups/SpinPopupController.h"
#include "game/ui/UiBuild.h"

namespace {

constexpr engine::Color kPinkFrame{0.88f, 0, 0.71f, 1};
constexpr engine::Color kOrangeFrame{1, 0.31f, 0, 1};
constexpr engine::Color kBlueFrame{0, 0.81f, 1, 1};

// A claim that adds coins and then runs the caller's step.
std::function<void()> Grant(int coins, const char* itemId, std::function<void()> then = {}) {
  // Coins go in before the caller's step, so that step already sees the new total. itemId is kept
  // as a bare pointer, so pass string literals, which outlive the popup.
  return [coins, itemId, then = std::move(then)] {
    GameConfig::UpdateCoin(coins, itemId);
    if (then) then();
  };
}

}  // namespace

PopupManager& PopupManager::Ensure() {
  if (Instance) return *Instance;
  return *CreateIn(engine::SceneManager::Instance().Persistent());
}

void PopupManager::Awake() {
  ManagerSingleton::Awake();
  // A duplicate host stops here and leaves the advertisement hook alone.
  if (!IsInstance()) return;
  // The hook looks the host up at each call instead of capturing this, so it never holds a stale
  // pointer.
  AdNetworkManager::SetNoVideoPopup([] { PopupManager::Ensure().ShowNoVideoPopup(); });
}

void PopupManager::ShowLoadingData() { Loading().Show(); }

void PopupManager::HideLoadingData() {
  if (loadingPopup) loadingPopup->Hide();
}

void PopupManager::ShowLoadError(const std::string& textError, std::function<void()> _clickOKCallback) {
  LoadError().Show(textError, std::move(_clickOKCallback));
  // A blocker left on would go on swallowing the scene's touches after the error popup closes.
  LockInput(false);
}

void PopupManager::LockInput(bool _lock) { lockInputObject->SetActive(_lock); }

void PopupManager::ShowNoVideoPopup() {
  engine::Node& popup = NoVideo();
  popup.SetActive(true);
  if (engine::Node* panel = popup.Find("NoVideoPanel")) gameui::PopIn(panel);
}

bool PopupManager::HavePopupShowing() const {
  // The loading, error and spin popups do not count; one not built yet counts as hidden.
  return (rewardPopup && rewardPopup->IsShowing()) || (noVideoPopup && noVideoPopup->ActiveSelf());
}

void PopupManager::ShowMoreCoinPopup() {
  Reward().Show("NEED MORE COIN?", kPinkFrame, coinSprite, GET_COIN_REWARD, true, "OK",
                Grant(GET_COIN_REWARD, "buy_coin"),
                "get_more_coin_" + engine::SceneManager::Instance().ActiveSceneName());
}

void PopupManager::ShowUnlockBgmPopup() {
  Reward().Show("NEW ITEM UNLOCKED", kBlueFrame, bgmSprite, UNLOCK_REWARD_TOKEN, false, "OK",
                Grant(UNLOCK_REWARD_TOKEN, "unlock_item"), "unlock_bgm");
}

void PopupManager::ShowUnlockBfPopup(SpritePtr bfIcon) {
  Reward().Show("NEW ITEM UNLOCKED", kOrangeFrame, std::move(bfIcon), UNLOCK_REWARD_TOKEN, false, "OK",
                Grant(UNLOCK_REWARD_TOKEN, "unlock_item"), "unlock_bf");
}

void PopupManager::ShowNewModAtHomePopup(std::function<void()> callback, SpritePtr modIcon) {
  // The 10 shown and the 10 paid are separate arguments; change them together.
  Reward().Show("NEW MOD UNLOCKED", kBlueFrame, std::move(modIcon), 10, false, "CLAIM",
                Grant(10, "unlock_item", std::move(callback)), "");
}

void PopupManager::ShowCoinRewardPopup(const std::string& title, int reward, std::function<void()> callback) {
  Reward().Show(title, kPinkFrame, coinSprite, reward, false, "OK", Grant(reward, "unlock_item", std::move(callback)),
                "spin_unlock_gameplay");
}

// Needs no accessor, since this popup is made with the host.
void PopupManager::ShowSpinPopup(std::function<void()> callback) { spinPopup->Show(std::move(callback)); }
