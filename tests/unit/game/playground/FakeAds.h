#pragma once
// Advertisements and analytics the playground tests control: a mediation service whose rewarded
// video is always there and ends when the test says, and analytics that record every event.
#include "engine/services/AdMediation.h"
#include "engine/services/AdService.h"
#include "engine/services/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace playground_test {

// A mediation service whose rewarded video is always there; the test plays its events.
class FakeAds final : public engine::services::AdMediation {
 public:
  void Initialize(std::string_view) override {}
  void ValidateIntegration() override {}
  void SetEvents(engine::services::AdEvents e) override { events = std::move(e); }
  void LoadInterstitial() override {}
  bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial(std::string_view) override {}
  bool IsRewardedVideoAvailable() const override { return true; }
  void ShowRewardedVideo(std::string_view) override { ++shown; }
  void OnApplicationPause(bool) override {}
  // The video that is showing ends, watched to the end or closed early.
  void Finish(bool watched) {
    if (watched) events.onRewarded({});
    events.onRewardedClosed();
  }
  engine::services::AdEvents events;
  int shown = 0;
};

class AdsAndAnalytics : public ::testing::Test {
 protected:
  void SetUp() override {
    auto ads = std::make_unique<FakeAds>();
    fake = ads.get();
    engine::services::SetAdMediation(std::move(ads));
    auto recording = std::make_unique<engine::services::RecordingAnalytics>();
    analytics = recording.get();
    engine::services::SetAnalytics(std::move(recording));
  }
  void TearDown() override {
    engine::services::SetAdMediation(nullptr);
    engine::services::SetAnalytics(nullptr);
  }
  bool Sent(const std::string& name) const {
    return std::any_of(analytics->events.begin(), analytics->events.end(),
                       [&](const engine::services::AnalyticsEvent& e) { return e.kind == "design" && e.name == name; });
  }
  FakeAds* fake = nullptr;
  engine::services::RecordingAnalytics* analytics = nullptr;
};

}  // namespace playground_test
