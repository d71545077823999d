// The prize wheel's pictures (the spin popup): its disc of eight sectors, the pointer, the hub, the
// lamps and the item glow, and the side character where the content has no icon of it.
#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "UiSheets.h"

namespace contentgen::art {
namespace {

using namespace ui;
constexpr int kItems = 8;
constexpr float kPi = 3.14159265f;

// Sector colours, clockwise from the top; the 25-coin sector (5) is gold.
constexpr std::array<Color, kItems> kSectorColors = {{{0.98f, 0.33f, 0.55f, 1},
                                                      {0.31f, 0.70f, 1.00f, 1},
                                                      {0.49f, 0.36f, 1.00f, 1},
                                                      {0.21f, 0.79f, 0.45f, 1},
                                                      {1.00f, 0.48f, 0.10f, 1},
                                                      {1.00f, 0.82f, 0.16f, 1},
                                                      {0.36f, 0.88f, 0.90f, 1},
                                                      {0.77f, 0.31f, 1.00f, 1}}};

Color OverWheel(Color top, Color under) {
  float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

// Degrees clockwise from the top of the picture, 0..360 (y grows downwards in pictures).
float ClockwiseFromTop(float dx, float dy) {
  float a = std::atan2(dx, -dy) * 180.f / kPi;
  return a < 0 ? a + 360.f : a;
}

Pixels DiscPicture(int size) {
  return PaintedPicture(size, size, [size](float x, float y) {
    const float c = size / 2.f, r = c - 2;
    const float dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy);
    const float angle = ClockwiseFromTop(dx, dy);
    const int sector = std::min(kItems - 1, static_cast<int>(angle / 45.f));
    // Sectors darken towards the rim; white spokes and a white inner ring separate them.
    Color fill = Mix(kSectorColors[static_cast<size_t>(sector)], Color{0.15f, 0.05f, 0.25f, 1}, 0.35f * d / r);
    const float spoke = std::abs(std::fmod(angle + 22.5f, 45.f) - 22.5f) * kPi / 180.f * d;  // px to the spoke
    Color out = OverWheel(Color{1, 1, 1, Coverage(spoke - 3.f) * (d > r * 0.16f ? 1.f : 0.f)}, fill);
    const float rim = r * 0.06f;
    out = OverWheel(Color{0.22f, 0.08f, 0.32f, Coverage((r - rim) - d)}, out);  // the rim band
    out = OverWheel(Color{1.0f, 0.80f, 0.25f, Coverage(std::abs(d - (r - rim)) - 3.f)}, out);
    out.a *= Coverage(d - r);
    return out;
  });
}

Pixels PointerPicture(int w, int h) {
  return PaintedPicture(w, h, [w, h](float x, float y) {
    // A downward triangle: distance to its three edges (inside: all negative).
    const Vec2 a(w * 0.08f, h * 0.08f), b(w * 0.92f, h * 0.08f), c(w * 0.5f, h * 0.94f);
    auto edge = [](Vec2 p, Vec2 from, Vec2 to) {
      Vec2 e = to - from, n = glm::normalize(Vec2(e.y, -e.x));
      return glm::dot(p - from, n);
    };
    const Vec2 p(x, y);
    const float d = std::max({edge(p, a, b), edge(p, b, c), edge(p, c, a)});
    Color out{1, 1, 1, Coverage(d - 5)};
    out = OverWheel(Color{0.95f, 0.18f, 0.30f, Coverage(d + 4)}, out);
    return out;
  });
}

Pixels SideCharacterFallback(int size) {
  return PaintedPicture(size, size, [size](float x, float y) {
    const float s = static_cast<float>(size);
    auto circle = [](float px, float py, float cx, float cy, float r) {
      return std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r;
    };
    Color out{0, 0, 0, 0};
    out = OverWheel(Color{0.85f, 0.10f, 0.25f, Coverage(circle(x, y, s * 0.5f, s * 0.98f, s * 0.42f))}, out);   // dress
    out = OverWheel(Color{0.62f, 0.12f, 0.22f, Coverage(circle(x, y, s * 0.5f, s * 0.42f, s * 0.34f))}, out);   // hair
    out = OverWheel(Color{1.0f, 0.86f, 0.74f, Coverage(circle(x, y, s * 0.5f, s * 0.47f, s * 0.25f))}, out);    // face
    out = OverWheel(Color{0.12f, 0.08f, 0.2f, Coverage(circle(x, y, s * 0.41f, s * 0.45f, s * 0.035f))}, out);  // eyes
    out = OverWheel(Color{0.12f, 0.08f, 0.2f, Coverage(circle(x, y, s * 0.59f, s * 0.45f, s * 0.035f))}, out);
    out = OverWheel(Color{0.95f, 0.35f, 0.45f, Coverage(circle(x, y, s * 0.5f, s * 0.57f, s * 0.05f))}, out);  // mouth
    out = OverWheel(Color{0.9f, 0.1f, 0.15f, Coverage(circle(x, y, s * 0.5f, s * 0.16f, s * 0.16f))}, out);    // hat
    out = OverWheel(
        Color{1, 1, 1, Coverage(std::abs(y - s * 0.24f) - s * 0.035f) * Coverage(std::abs(x - s * 0.5f) - s * 0.22f)},
        out);  // hat rim
    return out;
  });
}

}  // namespace

void AddWheelPictures(std::vector<UiPicture>& out) {
  out.push_back({"UI/Wheel/Disc", [] { return DiscPicture(860); }});
  out.push_back({"UI/Wheel/Pointer", [] { return PointerPicture(110, 120); }});
  out.push_back({"UI/Wheel/SideCharacter", [] { return SideCharacterFallback(320); }});
  out.push_back({"UI/Wheel/Glow", [] { return Disc(160, Color{1, 1, 1, 1}, Color{1, 1, 1, 0}, 0); }});
  out.push_back({"UI/Wheel/Lamp", [] { return Disc(40, Color{1, 1, 1, 1}, Color{0.3f, 0.1f, 0.1f, 1}, 4); }});
  out.push_back({"UI/Wheel/Hub", [] {
                   return Disc(140, Color{1.0f, 0.82f, 0.25f, 1}, Color{0.3f, 0.1f, 0.3f, 1}, 10);
                 }});
}

}  // namespace contentgen::art
