/*
 * Turns a library description into a map from category and label to a picture path, and loads the
 * sprites behind it on demand. Open does all the parsing and validating and hands out a library
 * only when the categories object is usable. Find then fills each Entry in place, which is why it
 * is not const while Has and Size are.
 */
#include "game/core/SpriteLibraryFile.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

std::shared_ptr<SpriteLibraryFile> SpriteLibraryFile::Open(std::string_view resourcePath) {
  auto& resources = engine::assets::Resources::Instance();
  const auto file = resources.FileOf(resourcePath, engine::assets::ResourceKind::SpriteLibrary);
  std::string text;
  if (file.empty() || !engine::paths::ReadFile(file, text)) {
    engine::log::Error("sprite library \"{}\" is not in the built-in resources ({})", resourcePath,
                       resources.Root().string());
    return nullptr;
  }
  // With exceptions turned off, malformed text yields a discarded value instead of a throw. Its
  // is_object() is false, so it ends in the same error branch as a document without categories.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json* categories = doc.is_object() && doc.contains("categories") ? &doc["categories"] : nullptr;
  if (!categories || !categories->is_object()) {
    engine::log::Error("sprite library {} is not a library description ({{\"categories\": {{...}}}})", file.string());
    return nullptr;
  }
  auto library = std::make_shared<SpriteLibraryFile>();
  int skipped = 0;
  for (auto c = categories->begin(); c != categories->end(); ++c) {
    if (!c->is_object()) {
      ++skipped;
      continue;
    }
    // The category is created before its labels are checked, so one whose labels are all skipped
    // stays as an empty map and adds 0 to Size().
    auto& labels = library->categories_[c.key()];
    for (auto l = c->begin(); l != c->end(); ++l) {
      if (!l->is_string() || !engine::assets::Resources::IsAllowedPath(l->get<std::string>())) {
        ++skipped;  // not a resource path (or one that climbs out of the resources)
        continue;
      }
      labels[l.key()].picture = l->get<std::string>();
    }
  }
  if (skipped > 0)
    engine::log::Warn("sprite library {}: {} entries are not picture paths and were skipped", file.string(), skipped);
  return library;
}

bool SpriteLibraryFile::Has(std::string_view category, std::string_view label) const {
  auto c = categories_.find(category);
  return c != categories_.end() && c->second.find(label) != c->second.end();
}

std::shared_ptr<const engine::render::Sprite> SpriteLibraryFile::Find(std::string_view category,
                                                                      std::string_view label) {
  auto c = categories_.find(category);
  if (c == categories_.end()) return nullptr;
  auto l = c->second.find(label);
  if (l == c->second.end()) return nullptr;
  Entry& e = l->second;
  // The flag, not the pointer, marks a load as done: a picture that failed keeps a null sprite,
  // and testing the pointer would read it again on every call.
  if (!e.tried) {
    e.tried = true;
    e.sprite = engine::assets::Resources::Instance().LoadSprite(e.picture);  // logs the reason when it fails
  }
  return e.sprite;
}

size_t SpriteLibraryFile::Size() const {
  size_t n = 0;
  for (const auto& [name, labels] : categories_) n += labels.size();
  return n;
}
