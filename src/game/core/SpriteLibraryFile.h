#pragma once
// A sprite library described by a JSON file of the built-in resources,
//   {"categories": {"Icon": {"BF": "icon/BF", ...}}}
// (picture paths relative to the file's folder, without ".png"), whose pictures are read the first
// time a label is asked for and kept from then on: the icon library names hundreds of pictures and a
// screen shows a few.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::render {
struct Sprite;
}

class SpriteLibraryFile {
 public:
  // Reads the description; nullptr and one log line when it is missing or malformed.
  static std::shared_ptr<SpriteLibraryFile> Open(const std::filesystem::path& file);

  // True when the description names that label in that category.
  bool Has(std::string_view category, std::string_view label) const;
  // The sprite (read on first use); nullptr when unknown, or when its picture cannot be read (logged once).
  std::shared_ptr<const engine::render::Sprite> Find(std::string_view category, std::string_view label);
  // Number of labels described over all categories.
  size_t Size() const;

 private:
  struct Entry {
    std::filesystem::path picture;
    std::shared_ptr<const engine::render::Sprite> sprite;
    bool tried = false;
  };
  std::map<std::string, std::map<std::string, Entry, std::less<>>, std::less<>> categories_;
};
