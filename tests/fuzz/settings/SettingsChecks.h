#pragma once
// What the settings readers must keep for any text (shared by the fuzz target and the unit test that
// replays its seeds). The same bytes go to each reader of settings: the shipped files'
// (resources/settings/*.json, and its ads settings) and the switches and tables the player's files
// hold. None throws; the ads settings stay within their bounds; a stored object that was read is
// written again as text that reads back to the same object. Answers "" or what went wrong.
#include "engine/services/HouseAdsConfig.h"
#include "game/framework/Audio.h"
#include "game/framework/PlayerPrefs.h"
#include "game/framework/Settings.h"

#include <string>
#include <string_view>

namespace settings_checks {

// Read, written and read again: the second text must equal the first.
template <typename T>
std::string CheckRoundTrip(std::string_view text, const char* what) {
  T first;
  std::string error;
  if (!first.FromJson(text, error)) return "";
  const std::string written = first.ToJson();
  T second;
  if (!second.FromJson(written, error))
    return std::string(what) + " read, but what it writes does not read back: " + error;
  if (second.ToJson() != written) return std::string(what) + " changes when written and read again";
  return "";
}

inline std::string CheckSettings(std::string_view bytes) {
  const std::string text(bytes);
  const Vask::Settings s = Vask::Settings::Parse(text, "fuzz.json");
  for (const char* key : {"switchUrl", "enabled", "seconds", "", "sound.volume"}) {
    (void)s.GetString(key, "x");
    (void)s.GetNumber(key, 1);
    (void)s.GetBool(key, true);
  }
  const auto ads = engine::services::HouseAdsConfig::Parse(text, "fuzz.json");
  for (double v :
       {ads.interstitialLoadSec, ads.interstitialCloseAfterSec, ads.rewardedLoadSec, ads.rewardedDurationSec})
    if (!(v >= 0 && v <= 86400)) return "an ads duration out of its bounds: " + std::to_string(v);
  if (!(ads.fillRate >= 0 && ads.fillRate <= 1)) return "an ads fill rate out of its bounds";
  if (std::string why = CheckRoundTrip<Vask::Audio::Data>(text, "the audio switches"); !why.empty()) return why;
  return CheckRoundTrip<Vask::PlayerPrefs>(text, "the player's tables");
}

}  // namespace settings_checks
