#pragma once
// Sprites filed by (category, label), for pictures swapped by name at run time (skins, icons,
// letters). Pointers answered by Find stay valid while the library lives; Add replaces a label's
// sprite in place.
#include "engine/render/Sprite.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

class TextureAtlas;

class SpriteLibrary {
 public:
  // Files `sprite` under category/label, replacing what was there.
  void Add(std::string_view category, std::string_view label, Sprite sprite);
  // Files every frame of the atlas under `category`, labelled by frame name.
  void AddAtlas(std::string_view category, const TextureAtlas& atlas);
  // The sprite, or nullptr when the category or the label is unknown.
  const Sprite* Find(std::string_view category, std::string_view label) const;
  std::vector<std::string> Categories() const;
  // Labels of one category in name order (empty for an unknown category).
  std::vector<std::string> Labels(std::string_view category) const;

 private:
  std::map<std::string, std::map<std::string, Sprite, std::less<>>, std::less<>> sprites_;
};

}  // namespace engine::render
