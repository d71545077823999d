#pragma once
// The ad-mediation service: full-screen interstitials and rewarded videos.
//
// Initialize once with the application key (the service then loads advertisements by itself),
// subscribe the event handlers once, ask for readiness before showing. A shown interstitial
// is followed by the interstitial-opened and -closed events; a shown rewarded video by
// rewarded-opened, then rewarded if it was watched far enough, then rewarded-closed (the
// rewarded event always comes before its closed event). Every event is delivered on the frame
// thread. Forward the application's pause and resume with OnApplicationPause.
#include <functional>
#include <string>
#include <string_view>

namespace engine::services {

// What a finished rewarded video earned, as the service reports it.
struct AdReward {
  std::string placement;
  std::string name;
  int amount = 0;
};

struct AdEvents {
  std::function<void()> onInterstitialOpened;
  std::function<void()> onInterstitialClosed;
  std::function<void()> onRewardedOpened;
  std::function<void(const AdReward&)> onRewarded;
  std::function<void()> onRewardedClosed;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;
  // Starts the service; it begins loading advertisements on its own.
  virtual void Initialize(std::string_view appKey) = 0;
  // Diagnostic check of the set-up (logs only; nothing depends on it).
  virtual void ValidateIntegration() = 0;
  // Subscribes the handlers (replacing earlier ones).
  virtual void SetEvents(AdEvents events) = 0;
  // Asks for an interstitial; IsInterstitialReady may turn true later.
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  // Shows the loaded interstitial; empty placement for the default one.
  virtual void ShowInterstitial(std::string_view placement = {}) = 0;
  // Rewarded videos are loaded by the service without a request.
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(std::string_view placement = {}) = 0;
  // The application was paused (true) or resumed (false).
  virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace engine::services
