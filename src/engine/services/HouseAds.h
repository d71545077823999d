#pragma once
// The local ad-mediation provider: full-screen advertisements of our own ("house ads"), each a
// picture with a title that the application hands over (SetAds), drawn over everything on a canvas
// of its own in the persistent scene, over a full-screen blocker that swallows pointer input; while
// one is shown, key presses do not reach the game either.
//
//   interstitial  opened -> countdown (interstitialCloseAfterSec) -> close button "AdClose" appears
//                 -> tapped: closed
//   rewarded      opened -> countdown (rewardedDurationSec), "AdClose" closes it at any time
//                 -> countdown over: rewarded -> "AdClose": closed. Closed early: closed only.
//   Escape or the controller's B closes as "AdClose" does, when it is shown.
//
// Readiness (HouseAdsConfig.h): a LoadInterstitial request ends interstitialLoadSec later, with an
// advertisement with probability fillRate (an unfilled load brings none: ask again). Rewarded videos
// load by themselves, rewardedLoadSec after Initialize and after each rewarded close, with the same
// fill rate. Time is the frame clock's real time (virtual in headless runs, so those behave the same);
// countdowns hold while the application is paused. Events are raised on the frame thread, from the
// frame's update or from the tap on the close button, never from inside a Show call.
// The screen shows "AdTitle" (the ad's title), "AdCountdown" (the seconds left) and "AdClose".
#include "engine/services/AdMediation.h"
#include "engine/services/HouseAdsConfig.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

struct HouseAd {
  std::string title;
  std::filesystem::path picture;  // PNG or JPEG; an unreadable picture leaves the title on a plain panel
};

namespace detail {
struct HouseAdsState;
}

class HouseAds final : public AdMediation {
 public:
  enum class Kind { None, Interstitial, Rewarded };

  explicit HouseAds(HouseAdsConfig config = {});
  // Takes the advertisement off the screen (without events).
  ~HouseAds() override;
  HouseAds(const HouseAds&) = delete;
  HouseAds& operator=(const HouseAds&) = delete;

  // The advertisements shown in turn. With none, a plain panel titled `fallbackTitle` is shown.
  void SetAds(std::vector<HouseAd> ads);
  void SetFallbackTitle(std::string fallbackTitle);

  void Initialize(std::string_view appKey) override;
  void ValidateIntegration() override;
  void SetEvents(AdEvents events) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override;
  void ShowInterstitial(std::string_view placement = {}) override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo(std::string_view placement = {}) override;
  void OnApplicationPause(bool paused) override;

  // What is on the screen now.
  Kind Showing() const;
  // Seconds left on the countdown of the advertisement on screen (0 when none or over).
  double CountdownLeft() const;
  // Title of the advertisement on screen ("" when none).
  std::string ShowingTitle() const;
  // Closes the advertisement as a tap on "AdClose" would; false when none is shown or it cannot be closed yet.
  bool Close();
  const HouseAdsConfig& Config() const;

 private:
  std::shared_ptr<detail::HouseAdsState> state_;
};

}  // namespace engine::services
