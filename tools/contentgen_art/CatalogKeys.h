#pragma once
// What the art is generated for, read from the game's content catalog: every distinct character
// key (opponents, player characters and side characters of every mod, then the swap characters)
// and every mod with the opponent of its first song (the mod's face in icons and backgrounds).
#include <string>
#include <utility>
#include <vector>

namespace contentgen::art {

struct ModArt {
  std::string key;
  std::string firstOpponent;
};

// Distinct, non-empty, in first-seen order: per mod (table order) its opponents, player
// characters and side characters, then listCharToSwap.
std::vector<std::string> CatalogCharacterKeys();
std::vector<ModArt> CatalogMods();
// Per mod (table order), its opponents: the characters its song rows show the icons of.
std::vector<std::pair<std::string, std::vector<std::string>>> CatalogModOpponents();
// The characters shipped inside the application ("Prefabs/Characters/" + name).
bool IsBuiltInCharacter(const std::string& key);

}  // namespace contentgen::art
