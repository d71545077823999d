#pragma once
// The game's own advertisements for the house-ads provider: one per mod of the catalog, with the
// mod's picture from the built-in resources ("ModBackground/<mod key>") and its name.
#include "engine/services/HouseAds.h"

#include <vector>

class HouseAdList {
 public:
  HouseAdList() = delete;
  // The mods whose picture is in the built-in resources, in catalog order; every mod without a picture
  // when none is (the content is not generated yet).
  static std::vector<engine::services::HouseAd> FromCatalog();
  // Hands that list to the process-wide ad-mediation provider when it shows house ads; answers false
  // (nothing done) for any other provider.
  static bool Offer();
};
