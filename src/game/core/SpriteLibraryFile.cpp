#include "game/core/SpriteLibraryFile.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

std::shared_ptr<SpriteLibraryFile> SpriteLibraryFile::Open(const std::filesystem::path& file) {
  std::string text;
  if (!engine::paths::ReadFile(file, text)) {
    engine::log::Error("sprite library {} cannot be read", file.string());
    return nullptr;
  }
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json* categories = doc.is_object() && doc.contains("categories") ? &doc["categories"] : nullptr;
  if (!categories || !categories->is_object()) {
    engine::log::Error("sprite library {} is not a library description ({{\"categories\": {{...}}}})", file.string());
    return nullptr;
  }
  auto library = std::make_shared<SpriteLibraryFile>();
  const std::filesystem::path folder = file.parent_path();
  int skipped = 0;
  for (auto c = categories->begin(); c != categories->end(); ++c) {
    if (!c->is_object()) {
      ++skipped;
      continue;
    }
    auto& labels = library->categories_[c.key()];
    for (auto l = c->begin(); l != c->end(); ++l) {
      // A path that climbs out of the resources is not a picture of this library.
      const std::string rel = l->is_string() ? l->get<std::string>() : std::string();
      const std::filesystem::path p = std::filesystem::path(rel).lexically_normal();
      if (rel.empty() || p.is_absolute() || (!p.empty() && *p.begin() == "..")) {
        ++skipped;
        continue;
      }
      labels[l.key()].picture = folder / (rel + ".png");
    }
  }
  if (skipped > 0) engine::log::Warn("sprite library {}: {} entries are not picture paths and were skipped", file.string(), skipped);
  return library;
}

bool SpriteLibraryFile::Has(std::string_view category, std::string_view label) const {
  auto c = categories_.find(category);
  return c != categories_.end() && c->second.find(label) != c->second.end();
}

std::shared_ptr<const engine::render::Sprite> SpriteLibraryFile::Find(std::string_view category, std::string_view label) {
  auto c = categories_.find(category);
  if (c == categories_.end()) return nullptr;
  auto l = c->second.find(label);
  if (l == c->second.end()) return nullptr;
  Entry& e = l->second;
  if (!e.tried) {
    e.tried = true;
    if (auto texture = engine::render::Texture::Load(e.picture))  // logs the reason when it fails
      e.sprite = std::make_shared<engine::render::Sprite>(engine::render::Sprite::FromTexture(texture));
  }
  return e.sprite;
}

size_t SpriteLibraryFile::Size() const {
  size_t n = 0;
  for (const auto& [name, labels] : categories_) n += labels.size();
  return n;
}
