/*
 * Keeps sprites in a two-level ordered map, category first and label second. Lookups hand string
 * views straight to the transparent comparators, so Add builds a key string when it inserts an
 * entry and not when it replaces one.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/render/TextureAtlas.h"

namespace engine::render {

void SpriteLibrary::Add(std::string_view category, std::string_view label, Sprite sprite) {
  auto cat = sprites_.find(category);
  if (cat == sprites_.end())
    cat = sprites_.emplace(std::string(category), std::map<std::string, Sprite, std::less<>>{}).first;
  auto it = cat->second.find(label);
  // Assigning into the existing node keeps its address, so a pointer Find answered earlier now
  // shows the new sprite.
  if (it == cat->second.end()) cat->second.emplace(std::string(label), std::move(sprite));
  else it->second = std::move(sprite);
}

void SpriteLibrary::AddAtlas(std::string_view category, const TextureAtlas& atlas) {
  // The sprite is copied but its texture is shared, so the entry stays usable after the atlas is
  // gone.
  for (const Sprite& s : atlas.Frames()) Add(category, s.name, s);
}

const Sprite* SpriteLibrary::Find(std::string_view category, std::string_view label) const {
  auto cat = sprites_.find(category);
  if (cat == sprites_.end()) return nullptr;
  auto it = cat->second.find(label);
  return it == cat->second.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::Categories() const {
  std::vector<std::string> out;
  for (const auto& [name, labels] : sprites_) out.push_back(name);
  return out;
}

std::vector<std::string> SpriteLibrary::Labels(std::string_view category) const {
  std::vector<std::string> out;
  auto cat = sprites_.find(category);
  if (cat == sprites_.end()) return out;
  for (const auto& [label, sprite] : cat->second) out.push_back(label);
  return out;
}

}  // namespace engine::render
