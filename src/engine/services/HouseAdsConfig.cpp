/*
 * Turns a JSON settings text into a HouseAdsConfig, starting from the built-in values and
 * replacing each one only when its member passes a check. Load reads the file and hands the text
 * to Parse, which sends the numbers through ReadNumber, so one bad member does not cost the
 * others.
 */
#include "engine/services/HouseAdsConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine::services {
namespace {

// Reads doc[key] into `out` when it is a number within [lo, hi]; logs and keeps `out` otherwise.
void ReadNumber(const nlohmann::json& doc, const char* key, double lo, double hi, double& out,
                const std::string& source) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  // The type test comes first, so get is not called on a string or an object. Both bounds are
  // allowed values.
  if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
    log::Error("ads settings {}: \"{}\" should be a number from {} to {}; keeping {}", source, key, lo, hi, out);
    return;
  }
  out = it->get<double>();
}

}  // namespace

HouseAdsConfig HouseAdsConfig::Load(const std::filesystem::path& file) {
  std::string text;
  if (!paths::ReadFile(file, text)) {
    log::Warn("ads settings {} cannot be read; using the built-in values", file.string());
    return {};
  }
  return Parse(text, file.string());
}

HouseAdsConfig HouseAdsConfig::Parse(const std::string& jsonText, const std::string& source) {
  HouseAdsConfig c;
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches.
  nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::Error("ads settings {} is not a JSON object; using the built-in values", source);
    return c;
  }
  constexpr double kDay = 86400;
  ReadNumber(doc, "interstitialLoadSec", 0, kDay, c.interstitialLoadSec, source);
  ReadNumber(doc, "interstitialCloseAfterSec", 0, kDay, c.interstitialCloseAfterSec, source);
  ReadNumber(doc, "rewardedLoadSec", 0, kDay, c.rewardedLoadSec, source);
  ReadNumber(doc, "rewardedDurationSec", 0, kDay, c.rewardedDurationSec, source);
  ReadNumber(doc, "fillRate", 0, 1, c.fillRate, source);
  // ReadNumber writes doubles, so these two pass through one and are converted back below.
  double seed = static_cast<double>(c.seed), order = c.sortingOrder;
  // Up to 2^53 a double holds each whole number exactly.
  ReadNumber(doc, "seed", 0, 9007199254740992.0, seed, source);
  ReadNumber(doc, "sortingOrder", -1e9, 1e9, order, source);
  c.seed = static_cast<uint64_t>(seed);
  // The cast drops the fraction, so 2.7 becomes 2; the range above fits a 32-bit int.
  c.sortingOrder = static_cast<int>(order);
  if (auto it = doc.find("rewardedAvailable"); it != doc.end()) {
    if (it->is_boolean()) c.rewardedAvailable = it->get<bool>();
    else
      log::Error("ads settings {}: \"rewardedAvailable\" should be true or false; keeping {}", source,
                 c.rewardedAvailable);
  }
  return c;
}

}  // namespace engine::services
