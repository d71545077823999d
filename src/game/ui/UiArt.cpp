/*
 * Finds interface pictures in the content and falls back to tiny textures built in memory. Picture
 * asks FindPicture first; on null it warns once for that path and answers Placeholder. Placeholder
 * and ClearPicture each build their square through Solid on first use and then share that one
 * sprite with every caller.
 */
#include "game/ui/UiArt.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <array>
#include <set>
#include <string>

namespace gameui {
namespace {

// Four equal pixels, 2 x 2, make the square; null when the texture cannot be made.
SpritePtr Solid(const std::array<uint8_t, 4>& premultiplied, const char* name) {
  const std::array<uint8_t, 16> px = {premultiplied[0], premultiplied[1], premultiplied[2], premultiplied[3],
                                      premultiplied[0], premultiplied[1], premultiplied[2], premultiplied[3],
                                      premultiplied[0], premultiplied[1], premultiplied[2], premultiplied[3],
                                      premultiplied[0], premultiplied[1], premultiplied[2], premultiplied[3]};
  auto tex = engine::render::Texture::FromRgba(2, 2, px, name, true);
  return tex ? std::make_shared<engine::render::Sprite>(engine::render::Sprite::FromTexture(tex)) : nullptr;
}

}  // namespace

SpritePtr FindPicture(std::string_view path) {
  auto& res = engine::assets::Resources::Instance();
  // An empty root means no content to search, so the lookup ends before Exists is asked.
  if (res.Root().empty() || !res.Exists(path, engine::assets::ResourceKind::Picture)) return nullptr;
  return res.LoadSprite(path);
}

SpritePtr Picture(std::string_view path) {
  if (SpritePtr s = FindPicture(path)) return s;
  static std::set<std::string, std::less<>> noted;
  if (noted.insert(std::string(path)).second)
    engine::log::Warn("picture {} is not in the content; a placeholder shows", path);
  return Placeholder();
}

SpritePtr Placeholder() {
  // The colour is already multiplied by its alpha: 153 / 255 is 0.6, so full magenta at 60 % is
  // stored as 153, 0, 153, 153. A null result would be kept too, not tried again.
  static const SpritePtr placeholder = Solid({153, 0, 153, 153}, "placeholder");
  return placeholder;
}

SpritePtr ClearPicture() {
  static const SpritePtr clear = Solid({0, 0, 0, 0}, "clear");
  return clear;
}

}  // namespace gameui
