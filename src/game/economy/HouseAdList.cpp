#include "game/economy/HouseAdList.h"

#include "engine/core/Log.h"
#include "engine/services/AdService.h"
#include "game/core/ModsConfig.h"

std::vector<engine::services::HouseAd> HouseAdList::FromCatalog(const std::filesystem::path& builtinFolder) {
  std::vector<engine::services::HouseAd> withPicture, titles;
  std::error_code ec;
  for (const ModEntry& mod : ModsConfig::Mods()) {
    const std::string title(mod.key);
    const auto picture = builtinFolder / "ModBackground" / (title + ".png");
    if (!builtinFolder.empty() && std::filesystem::exists(picture, ec)) withPicture.push_back({title, picture});
    titles.push_back({title, {}});
  }
  return withPicture.empty() ? titles : withPicture;
}

bool HouseAdList::Offer(const std::filesystem::path& builtinFolder) {
  auto* house = dynamic_cast<engine::services::HouseAds*>(&engine::services::GetAdMediation());
  if (!house) return false;
  auto ads = FromCatalog(builtinFolder);
  engine::log::Info("house ads: {} mod advertisement(s)", ads.size());
  house->SetAds(std::move(ads));
  return true;
}
