/*
 * Builds one advertisement per catalog mod and hands the list to the ad provider if a cast shows
 * it to be the house-ads one.
 */
#include "game/economy/HouseAdList.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/services/AdService.h"
#include "game/core/ModsConfig.h"

std::vector<engine::services::HouseAd> HouseAdList::FromCatalog() {
  auto& resources = engine::assets::Resources::Instance();
  std::vector<engine::services::HouseAd> withPicture, titles;
  for (const ModEntry& mod : ModsConfig::Mods()) {
    const std::string title(mod.key);
    auto picture = resources.FileOf("ModBackground/" + title, engine::assets::ResourceKind::Picture);
    if (!picture.empty()) withPicture.push_back({title, std::move(picture)});
    titles.push_back({title, {}});
  }
  // The lists are not mixed: with three mods and two pictures the answer is two advertisements;
  // with no pictures it is three that carry only names.
  return withPicture.empty() ? titles : withPicture;
}

bool HouseAdList::Offer() {
  auto* house = dynamic_cast<engine::services::HouseAds*>(&engine::services::GetAdMediation());
  if (!house) return false;
  auto ads = FromCatalog();
  engine::log::Info("house ads: {} mod advertisement(s)", ads.size());
  house->SetAds(std::move(ads));
  return true;
}
