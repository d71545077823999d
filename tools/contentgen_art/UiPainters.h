#pragma once
// The painters of the interface pictures that are not drawn with Cairo: rounded panels, discs, light
// rays, a coin and a music note, and pictures shaded pixel by pixel. Each answers premultiplied RGBA
// pixels; edges are antialiased over one pixel. The game shows these pictures from the interface
// sheets (UiSheets.h) and draws none of them itself.
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace contentgen::art::ui {

using engine::Color;
using engine::Vec2;

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // premultiplied, top row first
};

struct PanelLook {
  int width = 400, height = 200;  // pixels (one pixel per canvas unit at the native size)
  float radius = 40;
  Color top{1, 1, 1, 1};  // vertical gradient of the fill
  Color bottom{0.86f, 0.86f, 0.9f, 1};
  Color border{0.1f, 0.07f, 0.2f, 1};
  float borderWidth = 8;
  float gloss = 0.12f;  // opacity of the light band along the top edge
};
// A rounded rectangle with a gradient fill and a border.
Pixels RoundedPanel(const PanelLook& look);
// The same from PanelLook's fields in their order.
Pixels RoundedPanel(int width, int height, float radius, Color top, Color bottom, Color border, float borderWidth = 8,
                    float gloss = 0.12f);
// A filled circle of `diameter` pixels with a border.
Pixels Disc(int diameter, Color fill, Color border, float borderWidth);
// Soft light rays around a centre (white, for tinting), `rays` beams.
Pixels LightRays(int size, int rays);
// A gold coin with a rim and a star.
Pixels CoinPicture(int size);
// A music note on a round badge.
Pixels MusicPicture(int size);
// A picture painted pixel by pixel: `shade(x, y)` answers the straight-alpha colour at a pixel centre
// (x right, y down, in pixels); the caller antialiases its edges.
Pixels PaintedPicture(int width, int height, const std::function<Color(float x, float y)>& shade);
// Antialiased coverage of a shape at a pixel from its signed distance in pixels (negative inside).
float Coverage(float signedDistance);
// Straight-alpha mix of two colours.
Color Mix(Color a, Color b, float t);

}  // namespace contentgen::art::ui
