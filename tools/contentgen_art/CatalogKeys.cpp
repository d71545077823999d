/*
 * Reads the mod table and the swap list of the game and turns them into the lists the art jobs are
 * planned from. Repeated keys are dropped while the first-seen order is kept, so the plan does not
 * change from run to run.
 */
#include "CatalogKeys.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"

namespace contentgen::art {
namespace {
// A linear search instead of a set, because a set would lose the order of first appearance.
void AddDistinct(std::vector<std::string>& out, const std::string& key) {
  if (!key.empty() && std::find(out.begin(), out.end(), key) == out.end()) out.push_back(key);
}
}  // namespace

std::vector<std::string> CatalogCharacterKeys() {
  std::vector<std::string> keys;
  for (const ModEntry& mod : ModsConfig::Mods()) {
    for (const std::string& k : mod.dads) AddDistinct(keys, k);
    for (const std::string& k : mod.bfs) AddDistinct(keys, k);
    for (const std::string& k : mod.gfs) AddDistinct(keys, k);
  }
  for (const std::string& k : GameConfig::listCharToSwap) AddDistinct(keys, k);
  return keys;
}

std::vector<ModArt> CatalogMods() {
  std::vector<ModArt> mods;
  // A mod without opponents gets "BF" as its face.
  for (const ModEntry& mod : ModsConfig::Mods())
    mods.push_back({std::string(mod.key), mod.dads.empty() ? std::string("BF") : mod.dads.front()});
  return mods;
}

std::vector<std::pair<std::string, std::vector<std::string>>> CatalogModOpponents() {
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  for (const ModEntry& mod : ModsConfig::Mods()) {
    // Distinct within one mod only; the same opponent may appear under several mods.
    std::vector<std::string> dads;
    for (const std::string& k : mod.dads) AddDistinct(dads, k);
    out.emplace_back(std::string(mod.key), std::move(dads));
  }
  return out;
}

// Compares the exact spelling, so "bf" is not built in.
bool IsBuiltInCharacter(const std::string& key) {
  static constexpr std::array<std::string_view, 4> kLocal = {"BF", "BanBan", "Rush", "F"};
  return std::find(kLocal.begin(), kLocal.end(), key) != kLocal.end();
}

}  // namespace contentgen::art
