/*
 * Holds the process-wide ad provider in a function-local static that starts as a NullAdMediation,
 * so GetAdMediation has an object to return before any provider is set.
 */
#include "engine/services/AdService.h"

#include "engine/core/Log.h"

namespace engine::services {
namespace {

std::unique_ptr<AdMediation>& Global() {
  static std::unique_ptr<AdMediation> ads = std::make_unique<NullAdMediation>();
  return ads;
}

}  // namespace

void NullAdMediation::ValidateIntegration() { log::Info("ads: no ad-mediation provider; no advertisement will show"); }

void NullAdMediation::ShowInterstitial(std::string_view) { log::Warn("ads: no provider; interstitial not shown"); }

void NullAdMediation::ShowRewardedVideo(std::string_view) { log::Warn("ads: no provider; rewarded video not shown"); }

AdMediation& GetAdMediation() { return *Global(); }

// Destroys the previous provider, so references obtained earlier from GetAdMediation must not be
// kept across this call.
void SetAdMediation(std::unique_ptr<AdMediation> ads) {
  Global() = ads ? std::move(ads) : std::make_unique<NullAdMediation>();
}

}  // namespace engine::services
