#pragma once
// Pictures of the interface. Generated content comes first: Picture(path) answers the built-in picture at
// that resource path ("UI/Coin", "Background/week3"), or nullptr when the content has none. Where the
// content has no picture, the game draws a clean one in code (PictureOr): rounded panels, discs, light
// rays, a coin and a music note, antialiased and cached by their parameters, so a screen looks finished
// with or without generated art. Frame thread only.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace gameui {

using SpritePtr = std::shared_ptr<const engine::render::Sprite>;

// The built-in picture at `path`; nullptr (without an error line) when the content does not have it.
SpritePtr Picture(std::string_view path);
// The built-in picture, or `fallback()` when the content does not have it (noted once in the log).
SpritePtr PictureOr(std::string_view path, const std::function<SpritePtr()>& fallback);

struct PanelLook {
  int width = 400, height = 200;  // pixels (one pixel per canvas unit at the native size)
  float radius = 40;
  engine::Color top{1, 1, 1, 1};  // vertical gradient of the fill
  engine::Color bottom{0.86f, 0.86f, 0.9f, 1};
  engine::Color border{0.1f, 0.07f, 0.2f, 1};
  float borderWidth = 8;
  float gloss = 0.12f;  // opacity of the light band along the top edge
};
// A rounded rectangle with a gradient fill and a border.
SpritePtr RoundedPanel(const PanelLook& look);
// The same from PanelLook's fields in their order (the usual call of a scene's builder).
SpritePtr RoundedPanel(int width, int height, float radius, engine::Color top, engine::Color bottom,
                       engine::Color border, float borderWidth = 8, float gloss = 0.12f);
// A filled circle of `diameter` pixels with a border.
SpritePtr Disc(int diameter, engine::Color fill, engine::Color border, float borderWidth);
// Soft light rays around a centre (white, for tinting), `rays` beams.
SpritePtr LightRays(int size, int rays);
// A gold coin with a rim and a star.
SpritePtr CoinPicture(int size);
// A music note on a round badge.
SpritePtr MusicPicture(int size);

// A picture painted pixel by pixel: `shade(x, y)` answers the straight-alpha colour at a pixel centre
// (x right, y down, in pixels); the caller antialiases its edges. Cached under `key`.
SpritePtr PaintedPicture(const std::string& key, int width, int height,
                         const std::function<engine::Color(float x, float y)>& shade);
// Antialiased coverage of a shape at a pixel from its signed distance in pixels (negative inside).
float Coverage(float signedDistance);

}  // namespace gameui
