#pragma once
// The game's own advertisements for the house-ads provider: one per mod of the catalog, with the
// mod's picture from the built-in resources ("ModBackground/<mod key>.png") and its name.
#include "engine/services/HouseAds.h"

#include <filesystem>
#include <vector>

class HouseAdList {
 public:
  HouseAdList() = delete;
  // The mods whose picture exists under builtinFolder, in catalog order; every mod with no picture
  // when none exists (the content is not generated yet).
  static std::vector<engine::services::HouseAd> FromCatalog(const std::filesystem::path& builtinFolder);
  // Hands that list to the process-wide ad-mediation provider when it shows house ads; answers false
  // (nothing done) for any other provider.
  static bool Offer(const std::filesystem::path& builtinFolder);
};
