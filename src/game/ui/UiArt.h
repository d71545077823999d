#pragma once
// Pictures of the interface, all from the generated content: the interface sheets (the content
// generator paints every panel, badge and button and packs them by screen, so a screen draws from a
// few textures) and the pictures beside them. Picture(path) answers the picture at that resource path
// ("UI/Coin", "UI/Hub/SongRow"); one the content lacks shows as a placeholder, noted once in the log.
// Frame thread only.
#include "engine/render/Sprite.h"

#include <memory>
#include <string_view>

namespace gameui {

using SpritePtr = std::shared_ptr<const engine::render::Sprite>;

// The built-in picture at `path`, or the placeholder (with one log line per path) when the content
// does not have it.
SpritePtr Picture(std::string_view path);
// The built-in picture at `path`; nullptr (without a log line) when the content does not have it.
SpritePtr FindPicture(std::string_view path);
// What a missing picture shows: a small half see-through magenta square.
SpritePtr Placeholder();
// A fully transparent picture: what an animated image shows before its first frame.
SpritePtr ClearPicture();

}  // namespace gameui
