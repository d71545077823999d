#pragma once
// The popup host: one instance for the whole run (kept across scenes), reached as PopupManager::Instance.
// Every scene opens its dialogs through it. They live on one canvas (sortingOrder kSortingOrder: over the
// scene loader's overlay, under advertisements), drawn in this order, later ones on top:
//   LockInput (an invisible full-screen blocker) < SpinPopup < RewardPopup < NoVideoPopup < PopupLoading
//   < PopupLoadDataError
// Each popup covers the screen with a dimmed layer that swallows touches meant for the scene below.
//
//   PopupManager::CreateIn(scene)   builds the host as a root of a scene (a second one destroys itself);
//   PopupManager::Ensure()          the live host, built in the persistent scene when there is none.
//
// Coins: the reward popups add them through GameConfig::UpdateCoin when claimed ("unlock_item",
// "buy_coin"); the more-coins offer needs a rewarded advertisement, the others a forced interstitial.
// The no-video notice is connected to AdNetworkManager when the host wakes.
#include "engine/render/Sprite.h"
#include "game/framework/ManagerSingleton.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Scene;
}
class RewardPopupController;
class SpinPopupController;
class PopupLoading;
class PopupLoadDataError;

class PopupManager : public Vask::ManagerSingleton<PopupManager> {
 public:
  using SpritePtr = std::shared_ptr<const engine::render::Sprite>;
  static constexpr int UNLOCK_REWARD_TOKEN = 3;
  static constexpr int GET_COIN_REWARD = 15;
  static constexpr int kSortingOrder = 25000;

  // Made at their first use (their pictures are drawn in code and would slow the start): null
  // before; the accessors below make them.
  engine::Node* noVideoPopup = nullptr;
  RewardPopupController* rewardPopup = nullptr;
  PopupLoading* loadingPopup = nullptr;
  PopupLoadDataError* loadingErrorPopup = nullptr;
  SpinPopupController* spinPopup = nullptr;  // made at once; it makes its wheel at its first show
  SpritePtr bgmSprite;
  SpritePtr coinSprite;
  engine::Node* lockInputObject = nullptr;  // full-screen, input-swallowing layer

  // Builds the host and its popups (all hidden) as a root "PopupManager" of `scene`.
  static PopupManager* CreateIn(engine::Scene& scene);
  // The live host; when there is none, one built in the persistent scene.
  static PopupManager& Ensure();

  // The download popup; Hide respects its minimum time (0.5 s).
  void ShowLoadingData();
  void HideLoadingData();
  // The error popup with the text (or its default by reachability); hides the input blocker.
  void ShowLoadError(const std::string& textError, std::function<void()> _clickOKCallback);
  void LockInput(bool _lock);
  void ShowNoVideoPopup();
  // True while the reward popup or the no-video notice is visible.
  bool HavePopupShowing() const;
  // "NEED MORE COIN?": +15 coins ("buy_coin") for a rewarded advertisement.
  void ShowMoreCoinPopup();
  // "NEW ITEM UNLOCKED" with the music picture: +3 coins.
  void ShowUnlockBgmPopup();
  // "NEW ITEM UNLOCKED" with the character's icon: +3 coins.
  void ShowUnlockBfPopup(SpritePtr bfIcon);
  // "NEW MOD UNLOCKED": +10 coins, then callback.
  void ShowNewModAtHomePopup(std::function<void()> callback, SpritePtr modIcon);
  // Coin prize: +reward coins, then callback.
  void ShowCoinRewardPopup(const std::string& title, int reward, std::function<void()> callback);
  // The spin-wheel popup; callback after its coin popup is claimed.
  void ShowSpinPopup(std::function<void()> callback);

  // The popups, made now if they are not yet.
  RewardPopupController& Reward();
  engine::Node& NoVideo();
  PopupLoading& Loading();
  PopupLoadDataError& LoadError();

  void Awake() override;

 private:
  // The popup in `popup`, made by `build` if it is not yet.
  template <class Popup>
  Popup& MakeOnce(Popup*& popup, void (*build)(engine::Node*, PopupManager&));
  // Puts the popups made so far in their drawing order.
  void SortPopups();
};
