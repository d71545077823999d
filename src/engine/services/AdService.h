#pragma once
// The process-wide ad-mediation service (the interface is AdMediation.h). The application sets the
// provider once at start-up; the game only reaches it through GetAdMediation(). Until a provider is
// set, a NullAdMediation answers that nothing is ready, so interstitial requests fall through and
// rewarded requests find no video.
#include "engine/services/AdMediation.h"

#include <memory>

namespace engine::services {

// Never has an advertisement; Show calls are logged and ignored; no event is ever raised.
class NullAdMediation final : public AdMediation {
 public:
  void Initialize(std::string_view) override {}
  void ValidateIntegration() override;
  void SetEvents(AdEvents) override {}
  void LoadInterstitial() override {}
  bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial(std::string_view) override;
  bool IsRewardedVideoAvailable() const override { return false; }
  void ShowRewardedVideo(std::string_view) override;
  void OnApplicationPause(bool) override {}
};

AdMediation& GetAdMediation();
// Replaces the provider (nullptr puts a NullAdMediation back). Events of the old one stop with it.
void SetAdMediation(std::unique_ptr<AdMediation> ads);

}  // namespace engine::services
