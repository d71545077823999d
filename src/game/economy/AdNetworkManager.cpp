/*
 * Decides whether a request for an advertisement is shown, skipped or answered at once, and
 * carries the caller's callback until the service reports the outcome. Awake settles which
 * instance is the registered one, and Start connects that one to the service. A request stores its
 * callback before showing; the service's events later stamp the two cap times and run the
 * callback. The caps compare those stamps with Now(), so all times must come from the same clock.
 */
#include "game/economy/AdNetworkManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/services/AdService.h"
#include "game/core/GameUtils.h"
#include "game/framework/FindObject.h"
#include "game/framework/Settings.h"

#include <string>

AdNetworkManager* AdNetworkManager::_instance = nullptr;

namespace {

std::function<void()>& NoVideoPopup() {
  static std::function<void()> show;
  return show;
}

std::function<double()>& Clock() {
  static std::function<double()> clock;
  return clock;
}

// Runs a stored callback from a copy: the callback may make a new request that replaces the original.
void RunCopy(const std::function<void()>& fn) {
  if (!fn) return;
  auto copy = fn;
  copy();
}

}  // namespace

AdNetworkManager* AdNetworkManager::Instance() {
  if (_instance) return _instance;
  // Finds a manager that sits in a loaded scene but has not registered itself yet, so that no
  // second one is created beside it.
  if (AdNetworkManager* found = Vask::FindObjectOfType<AdNetworkManager>()) {
    _instance = found;
    return found;
  }
  auto node = engine::Node::Create("AdNetworkManager");
  auto* manager = node->AddComponent<AdNetworkManager>();
  engine::SceneManager::Instance().Persistent().AddRoot(std::move(node));  // wakes it: it registers itself
  return manager;
}

void AdNetworkManager::LoadSettings() {
  const Vask::Settings s = Vask::Settings::Read("AdNetworkManager");
  appKeyAndroid = s.GetString("appKeyAndroid", appKeyAndroid);
  isTest = s.GetBool("isTest", isTest);
}

// A replaced clock wins over the frame time and is asked anew on each call, so SetClock takes
// effect at once, but stamps taken earlier keep the old clock's values.
float AdNetworkManager::Now() { return static_cast<float>(Clock() ? Clock()() : engine::Time().time); }

engine::services::AdMediation& AdNetworkManager::Service() { return engine::services::GetAdMediation(); }

void AdNetworkManager::SetNoVideoPopup(std::function<void()> show) { NoVideoPopup() = std::move(show); }

void AdNetworkManager::SetClock(std::function<double()> clock) { Clock() = std::move(clock); }

void AdNetworkManager::ShowNoVideoPopup() {
  if (NoVideoPopup()) NoVideoPopup()();
  else engine::log::Info("AdNetworkManager: no-video popup requested (no popup host connected)");
}

void AdNetworkManager::Awake() {
  // A duplicate leaves _instance alone and returns before it is kept across scenes or stamps any
  // time.
  if (_instance && _instance != this) {
    engine::Destroy(&node());
    return;
  }
  _instance = this;
  engine::SceneManager::Instance().KeepAcrossScenes(&node());
  // A request before the first frame already finds the caps running.
  lastShowInter = lastShowReward = Now();
}

void AdNetworkManager::Start() {
  // A duplicate that still reaches Start must not initialize the service again or replace the
  // registered manager's event handlers.
  if (_instance != this) return;
  auto& service = Service();
  service.Initialize(appKeyAndroid);
  service.ValidateIntegration();
  service.LoadInterstitial();

  // The service and the runtime outlive this component: their calls stop with it.
  auto call = [this](void (AdNetworkManager::*handler)()) {
    // The handlers capture a raw this, so each is wrapped to do nothing once the component is
    // gone.
    return engine::WhileAlive(*this, [this, handler] { (this->*handler)(); });
  };
  engine::services::AdEvents events;
  events.onInterstitialOpened = call(&AdNetworkManager::InterstitialOnAdOpenedEvent);
  events.onInterstitialClosed = call(&AdNetworkManager::InterstitialOnAdClosedEvent);
  events.onRewardedOpened = call(&AdNetworkManager::RewardedVideoOnAdOpenedEvent);
  events.onRewarded = engine::WhileAlive(
      *this, [this](const engine::services::AdReward& reward) { RewardedVideoOnAdRewardedEvent(reward); });
  events.onRewardedClosed = call(&AdNetworkManager::RewardedVideoOnAdClosedEvent);
  service.SetEvents(std::move(events));

  // Replaces the stamps from Awake, so the first 90 seconds are counted from here.
  lastShowInter = lastShowReward = Now();

  engine::platform::Runtime::Instance().AddHook(
      engine::platform::Phase::Pause, engine::WhileAlive(*this, [] {
        // The paused state is read when the hook runs, so the service is told the state of that
        // moment rather than a fixed value.
        Service().OnApplicationPause(engine::platform::Runtime::Instance().IsPaused());
      }));
}

void AdNetworkManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the registered manager.
  if (_instance == this) _instance = nullptr;
}

// The checks run from test mode to readiness, then the rewarded cap, then the interstitial cap,
// and each refusal runs the callback immediately. Example: with the last rewarded close at 100 s
// and the last interstitial close at 50 s, a request at 150 s is refused even when forced, since
// 150 - 100 = 50 is below 90. At 200 s both gaps, 100 and 150, are long enough and it is shown.
void AdNetworkManager::ShowInterstitialAd(std::function<void()> onInterstitialClosed, std::string_view buttonName,
                                          bool forceShow) {
  if (!buttonName.empty()) GameUtils::LogDesignEvent("show_inter_click_" + std::string(buttonName));
  if (isTest) {
    RunCopy(onInterstitialClosed);
    return;
  }
  if (!Service().IsInterstitialReady()) {
    RunCopy(onInterstitialClosed);
    // Asks for a new interstitial so that a later request can find one ready; this request has
    // already been answered.
    Service().LoadInterstitial();
    return;
  }
  const float now = Now();
  if (now - lastShowReward < TIME_SHOW_ADS) {  // forceShow does not lift this one
    RunCopy(onInterstitialClosed);
    return;
  }
  if (now - lastShowInter >= TIME_SHOW_ADS || forceShow) {
    // Stored before the show call because the close event reads it from the member.
    _onInterstitialClosed = std::move(onInterstitialClosed);
    Service().ShowInterstitial();
    return;
  }
  RunCopy(onInterstitialClosed);
}

void AdNetworkManager::ShowRewardedAds(std::function<void()> onRewardedComplete, std::string_view eventName) {
  if (isTest) {
    RunCopy(onRewardedComplete);
    return;
  }
  if (Service().IsRewardedVideoAvailable()) {
    _onRewardedComplete = std::move(onRewardedComplete);
    // Clears the flag of the previous video; otherwise closing this one early would still grant
    // its reward.
    _isFinishVideo = false;
    if (!eventName.empty()) GameUtils::LogDesignEvent("show_reward_" + std::string(eventName));
    Service().ShowRewardedVideo();
    return;
  }
  engine::log::Info("AdNetworkManager: no rewarded video available");
  // The callback is dropped here without running, unlike the interstitial path, because it stands
  // for a reward that was not earned.
  ShowNoVideoPopup();
}

bool AdNetworkManager::IsInterstitialAdsAvailable() const { return Service().IsInterstitialReady(); }

bool AdNetworkManager::IsRewardedVideoAvailable() const { return Service().IsRewardedVideoAvailable(); }

void AdNetworkManager::InterstitialOnAdOpenedEvent() { engine::log::Debug("AdNetworkManager: interstitial opened"); }

void AdNetworkManager::InterstitialOnAdClosedEvent() {
  // The cap counts from the close, so the time spent watching does not use up any of the 90
  // seconds.
  lastShowInter = Now();
  Service().LoadInterstitial();
  RunCopy(_onInterstitialClosed);  // kept: the next shown interstitial replaces it
}

void AdNetworkManager::RewardedVideoOnAdOpenedEvent() { engine::log::Debug("AdNetworkManager: rewarded video opened"); }

// Only records that the reward was earned; the grant waits for the close event, which checks this
// flag.
void AdNetworkManager::RewardedVideoOnAdRewardedEvent(const engine::services::AdReward&) { _isFinishVideo = true; }

void AdNetworkManager::RewardedVideoOnAdClosedEvent() {
  lastShowReward = Now();
  if (_isFinishVideo && _onRewardedComplete) RunCopy(_onRewardedComplete);
}
