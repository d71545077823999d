#pragma once
// A sprite library of the built-in resources (engine/assets/Resources.h), such as "icon" for
// icon.lib.json: {"categories": {"Icon": {"BF": "icon/BF", ...}}}. Unlike Resources::LoadSpriteLibrary,
// which reads every picture at once, a picture is read (through the resources' cache) the first time
// its label is asked for and kept from then on: the icon library names hundreds of pictures and a
// screen shows a few.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::render {
struct Sprite;
}

class SpriteLibraryFile {
 public:
  // Reads the description of the library at that resource path; nullptr and one log line when it is
  // missing or malformed.
  static std::shared_ptr<SpriteLibraryFile> Open(std::string_view resourcePath);

  // True when the description names that label in that category.
  bool Has(std::string_view category, std::string_view label) const;
  // The sprite (read on first use); nullptr when unknown, or when its picture cannot be read (logged once).
  std::shared_ptr<const engine::render::Sprite> Find(std::string_view category, std::string_view label);
  // Number of labels described over all categories.
  size_t Size() const;

 private:
  struct Entry {
    std::string picture;  // resource path
    std::shared_ptr<const engine::render::Sprite> sprite;
    bool tried = false;
  };
  std::map<std::string, std::map<std::string, Entry, std::less<>>, std::less<>> categories_;
};
