/*
 * Looks a category's picture up in a sprite library cached for the process and tied to the
 * resource root it came from, falling back to a shared picture.
 */
#include "game/selection/CategoryBanner.h"

#include "engine/assets/Resources.h"
#include "game/core/SpriteLibraryFile.h"
#include "game/ui/UiArt.h"

#include <filesystem>
#include <string>

namespace {

struct Library {
  bool opened = false;
  std::filesystem::path root;  // the resources' root it was read from
  std::shared_ptr<SpriteLibraryFile> file;
};

Library& Banners() {
  static Library library;
  return library;
}

}  // namespace

std::shared_ptr<const engine::render::Sprite> CategoryBannerPicture(std::string_view category) {
  Library& library = Banners();
  auto& res = engine::assets::Resources::Instance();
  if (!library.opened || library.root != res.Root()) {
    // Marked as opened before the attempt, so a missing library is not looked for again at each
    // call, only after the root changes.
    library = {true, res.Root(), nullptr};
    if (!res.Root().empty() && res.Exists("category", engine::assets::ResourceKind::SpriteLibrary))
      library.file = SpriteLibraryFile::Open("category");
  }
  if (library.file && library.file->Has("category", category))
    if (auto sprite = library.file->Find("category", category)) return sprite;
  return gameui::Picture("UI/Hub/CategoryOther");  // a category without a banner of its own
}
