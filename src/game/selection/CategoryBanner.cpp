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

// The drawn banner's colours: top and bottom of its gradient.
gameui::PanelLook DrawnLook(std::string_view category) {
  gameui::PanelLook look;
  look.width = 740;
  look.height = 180;
  look.radius = 60;
  look.borderWidth = 8;
  look.border = {0.12f, 0.07f, 0.24f, 1};
  look.gloss = 0.18f;
  if (category == "TRENDING") {
    look.top = {1, 0.50f, 0.78f, 1};
    look.bottom = {0.80f, 0.12f, 0.52f, 1};
  } else if (category == "POPULAR") {
    look.top = {1, 0.80f, 0.32f, 1};
    look.bottom = {0.95f, 0.45f, 0.08f, 1};
  } else if (category == "VANILLA") {
    look.top = {0.55f, 0.85f, 1, 1};
    look.bottom = {0.22f, 0.48f, 0.95f, 1};
  } else if (category == "GAME") {
    look.top = {0.55f, 0.95f, 0.55f, 1};
    look.bottom = {0.16f, 0.66f, 0.30f, 1};
  } else {
    look.top = {0.75f, 0.70f, 0.95f, 1};
    look.bottom = {0.45f, 0.35f, 0.80f, 1};
  }
  return look;
}

}  // namespace

std::shared_ptr<const engine::render::Sprite> CategoryBannerPicture(std::string_view category) {
  Library& library = Banners();
  auto& res = engine::assets::Resources::Instance();
  if (!library.opened || library.root != res.Root()) {
    library = {true, res.Root(), nullptr};
    if (!res.Root().empty() && res.Exists("category", engine::assets::ResourceKind::SpriteLibrary))
      library.file = SpriteLibraryFile::Open("category");
  }
  if (library.file && library.file->Has("category", category))
    if (auto sprite = library.file->Find("category", category)) return sprite;
  return gameui::RoundedPanel(DrawnLook(category));
}
