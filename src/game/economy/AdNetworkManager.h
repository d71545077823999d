#pragma once
// The only place in the game that talks to the ad-mediation service (engine/services/AdService.h).
// Screens ask it for one of two kinds and never test availability themselves:
//   ShowInterstitialAd(next, "select_song")   next runs in every outcome: at once when nothing is
//                                             shown, or when the shown advertisement closes
//   ShowRewardedAds(grant, "unlock_song_x")   grant runs only when the video was watched to the end
//                                             (at once in test mode); no video: the no-video popup
// Interstitials keep TIME_SHOW_ADS (90 s) of game clock from the last interstitial close (unless
// forced) and from the last rewarded-video close (even when forced); both clocks start when the
// manager starts, so nothing shows in the first 90 s of a run.
//
// One per process, kept across scenes: the first created registers itself, later ones destroy their
// object. Settings (appKeyAndroid, isTest) come from the settings file "AdNetworkManager" when the
// scene that holds the manager is built. Frame thread only; the service's events arrive there too.
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::services {
class AdMediation;
struct AdReward;
}  // namespace engine::services

class AdNetworkManager : public engine::Component {
 public:
  static AdNetworkManager* _instance;
  static constexpr float TIME_SHOW_ADS = 90.f;

  std::string appKeyAndroid;  // handed to the service when the manager starts
  bool isTest = false;        // no advertisement ever; rewards granted at once

  // The live manager; else the first one among the loaded scenes; else a new persistent one (no key,
  // test mode off).
  static AdNetworkManager* Instance();
  // Reads appKeyAndroid and isTest from the settings file "AdNetworkManager" (Settings.h).
  void LoadSettings();

  void ShowInterstitialAd(std::function<void()> onInterstitialClosed, std::string_view buttonName,
                          bool forceShow = false);
  void ShowRewardedAds(std::function<void()> onRewardedComplete, std::string_view eventName);
  bool IsInterstitialAdsAvailable() const;
  bool IsRewardedVideoAvailable() const;

  // Where the no-video popup is shown (the popup host connects it); until then the request is logged.
  static void SetNoVideoPopup(std::function<void()> show);
  // The game clock the caps are measured on (seconds); the frame clock's game time unless replaced.
  static void SetClock(std::function<double()> clock);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The service's five events.
  void InterstitialOnAdOpenedEvent();
  void InterstitialOnAdClosedEvent();
  void RewardedVideoOnAdOpenedEvent();
  void RewardedVideoOnAdRewardedEvent(const engine::services::AdReward& placement);
  void RewardedVideoOnAdClosedEvent();

  // Bookkeeping, readable for tests and tools.
  bool _isFinishVideo = false;
  float lastShowInter = 0;
  float lastShowReward = 0;
  std::function<void()> _onRewardedComplete;
  std::function<void()> _onInterstitialClosed;

 private:
  static float Now();
  static engine::services::AdMediation& Service();
  static void ShowNoVideoPopup();
  // Events and the pause hook hold this token weakly: a manager that is gone is never called.
};
