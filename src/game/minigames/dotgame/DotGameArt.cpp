#include "game/minigames/dotgame/DotGameArt.h"

#include "game/ui/UiArt.h"

#include <glm/geometric.hpp>
#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace dotart {
namespace {

using engine::Color;
using engine::Vec2;

// The same picture as a world sprite `units` wide.
SpritePtr InWorld(const SpritePtr& picture, float units) {
  if (!picture) return nullptr;
  auto s = std::make_shared<engine::render::Sprite>(*picture);
  s->pixelsPerUnit = s->FrameSize().x / units;
  return s;
}

float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

Color Over(Color under, Color top, float a) {
  a *= top.a;
  const float out = a + under.a * (1 - a);
  if (out <= 0) return {0, 0, 0, 0};
  auto mix = [&](float u, float t) { return (t * a + u * under.a * (1 - a)) / out; };
  return {mix(under.r, top.r), mix(under.g, top.g), mix(under.b, top.b), out};
}

}  // namespace

SpritePtr CellTile(bool dot) {
  static SpritePtr tiles[2];
  SpritePtr& t = tiles[dot ? 1 : 0];
  if (!t) {
    gameui::PanelLook look;
    look.width = look.height = 120;
    look.radius = 28;
    look.borderWidth = dot ? 4 : 3;
    look.gloss = dot ? 0.08f : 0;
    look.top = dot ? Color{0.22f, 0.16f, 0.40f, 1} : Color{1, 1, 1, 0.05f};
    look.bottom = dot ? Color{0.16f, 0.11f, 0.30f, 1} : Color{1, 1, 1, 0.03f};
    look.border = dot ? Color{0.36f, 0.30f, 0.58f, 1} : Color{1, 1, 1, 0.08f};
    t = InWorld(gameui::RoundedPanel(look), 0.92f);
  }
  return t;
}

SpritePtr Dot() {
  static SpritePtr s = InWorld(gameui::Disc(128, Color::White(), Color{0.82f, 0.82f, 0.86f, 1}, 8), 0.56f);
  return s;
}

SpritePtr StartDot() {
  static SpritePtr s = InWorld(gameui::PaintedPicture("dot-start", 128, 128,
                                                      [](float x, float y) {
                                                        const float d = std::hypot(x - 64, y - 64);
                                                        const float disc = gameui::Coverage(d - 50);
                                                        const float ring = gameui::Coverage(std::abs(d - 58) - 4);
                                                        const float hole = gameui::Coverage(std::abs(d - 38) - 5);
                                                        Color c{1, 1, 1, std::max(disc, ring)};
                                                        return Over(c, {0.95f, 0.95f, 1, 1}, hole * 0.85f);
                                                      }),
                               0.76f);
  return s;
}

SpritePtr Chest(bool open, int size) {
  const std::string key = std::string("dot-chest-") + (open ? "open-" : "closed-") + std::to_string(size);
  return gameui::PaintedPicture(key, size, size, [size, open](float x, float y) {
    const float u = static_cast<float>(size) / 100.f;
    const Vec2 p{x / u, y / u};  // a 100 x 100 design
    Color c{0, 0, 0, 0};
    const Color wood{0.62f, 0.33f, 0.13f, 1}, dark{0.35f, 0.17f, 0.06f, 1}, gold{1, 0.80f, 0.22f, 1};
    if (open) {
      // The lid stands up behind, coins glow in the box.
      c = Over(c, dark, gameui::Coverage((RoundedBox(p, {50, 30}, {38, 14}, 8)) * u));
      c = Over(c, wood, gameui::Coverage((RoundedBox(p, {50, 30}, {34, 10}, 6)) * u));
      for (int i = 0; i < 5; ++i) {
        const Vec2 at{26.f + 12.f * i, 48.f - 5.f * static_cast<float>(i % 2)};
        c = Over(c, Color{1, 0.65f, 0.1f, 1}, gameui::Coverage((glm::length(p - at) - 9) * u));
        c = Over(c, gold, gameui::Coverage((glm::length(p - at) - 7) * u));
      }
    } else {
      c = Over(c, dark, gameui::Coverage((RoundedBox(p, {50, 40}, {38, 16}, 12)) * u));
      c = Over(c, wood, gameui::Coverage((RoundedBox(p, {50, 40}, {34, 12}, 10)) * u));
    }
    c = Over(c, dark, gameui::Coverage((RoundedBox(p, {50, 68}, {40, 22}, 6)) * u));
    c = Over(c, wood, gameui::Coverage((RoundedBox(p, {50, 68}, {36, 18}, 4)) * u));
    c = Over(c, gold, gameui::Coverage((RoundedBox(p, {50, 60}, {40, 4}, 2)) * u));
    c = Over(c, gold, gameui::Coverage((RoundedBox(p, {50, 64}, {7, 9}, 3)) * u));
    c = Over(c, dark, gameui::Coverage((glm::length(p - Vec2{50, 64}) - 2.5f) * u));
    return c;
  });
}

SpritePtr Hand(int size) {
  return gameui::PaintedPicture("dot-hand-" + std::to_string(size), size, size, [size](float x, float y) {
    const float u = static_cast<float>(size) / 100.f;
    const Vec2 p{x / u, y / u};
    // A finger pointing up-left, over a palm; white with a dark outline.
    auto shape = [&](float grow) {
      float d = RoundedBox(p, {58, 70}, {22 + grow, 20 + grow}, 14 + grow);                    // palm
      d = std::min(d, RoundedBox(p, {40, 36}, {8 + grow, 30 + grow}, 8 + grow));             // finger
      d = std::min(d, RoundedBox(p, {79, 62}, {9 + grow, 12 + grow}, 8 + grow));             // thumb side
      return d;
    };
    Color c{0, 0, 0, 0};
    c = Over(c, Color{0.12f, 0.08f, 0.22f, 1}, gameui::Coverage(shape(4) * u));
    c = Over(c, Color{1, 0.93f, 0.84f, 1}, gameui::Coverage(shape(0) * u));
    return c;
  });
}

const std::vector<Color>& LineColors() {
  static const std::vector<Color> colors = {
      {0.16f, 0.78f, 1.00f, 1}, {1.00f, 0.36f, 0.56f, 1}, {0.40f, 0.90f, 0.38f, 1}, {1.00f, 0.72f, 0.16f, 1},
      {0.70f, 0.46f, 1.00f, 1}, {1.00f, 0.52f, 0.24f, 1}, {0.20f, 0.92f, 0.78f, 1}};
  return colors;
}

const std::vector<Color>& LevelColors() {
  static const std::vector<Color> colors = {
      {1, 1, 1, 1}, {0.55f, 0.90f, 1, 1}, {0.60f, 1, 0.55f, 1}, {1, 0.88f, 0.35f, 1}, {1, 0.55f, 0.70f, 1}};
  return colors;
}

}  // namespace dotart
