#pragma once
// How the house-ads provider (HouseAds.h) behaves: readiness, availability, durations, fill rate.
// Kept in a small JSON object file (the application passes its path); members that are missing keep
// the values below.
#include <cstdint>
#include <filesystem>

namespace engine::services {

struct HouseAdsConfig {
  double interstitialLoadSec = 1.0;        // a load request fills (or not) this long after it was made
  double interstitialCloseAfterSec = 3.0;  // countdown before the interstitial's close button appears
  bool rewardedAvailable = true;           // false: no rewarded video is ever available
  double rewardedLoadSec = 2.0;            // a rewarded video loads this long after start and after each close
  double rewardedDurationSec = 5.0;        // watching this long earns the reward
  double fillRate = 1.0;                   // share of loads that bring an advertisement, 0..1
  uint64_t seed = 1;                       // the fill draws are reproducible for a seed
  int sortingOrder = 30000;                // canvas order: above every screen and popup

  // Reads `file`. A missing or unreadable file, malformed JSON or a member of the wrong type or out of
  // range logs one line and keeps the value above for what could not be read.
  static HouseAdsConfig Load(const std::filesystem::path& file);
  // The same from JSON text; `source` names it in log lines.
  static HouseAdsConfig Parse(const std::string& jsonText, const std::string& source);
};

}  // namespace engine::services
