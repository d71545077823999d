/*
 * Draws the playground's pictures in two ways: rounded panels described by a few parameters, and
 * painters that work out a colour for each pixel. A painter describes a shape as a distance that
 * is negative inside and positive outside, turns it into an edge cover with Coverage, and layers
 * colours from back to front with Over. Painted pictures are cached under a key, so the key must
 * name each input that changes the result. The icons ask for generated content first and bring a
 * drawn picture for when there is none.
 */
#include "game/playground/PlaygroundArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace playground::art {
namespace {

using engine::Color;
using gameui::Coverage;

constexpr Color kInk{0.12f, 0.08f, 0.22f, 1};

// Linear blend of all four channels: t = 0 gives a, t = 1 gives b. t is not clamped here, so
// callers keep it in range.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Lays one colour over another with alpha kept separate from the colour channels, hence the
// division by the resulting alpha. White at cover 0.5 over opaque black gives opaque mid grey;
// over a transparent pixel it stays white with alpha 0.5, so soft edges do not darken.
Color Over(Color under, Color over, float cover) {
  const float a = over.a * cover;
  const float outA = a + under.a * (1 - a);
  // Both layers are fully transparent here, and the division below would be by zero.
  if (outA <= 0) return {0, 0, 0, 0};
  return {(over.r * a + under.r * under.a * (1 - a)) / outA, (over.g * a + under.g * under.a * (1 - a)) / outA,
          (over.b * a + under.b * under.a * (1 - a)) / outA, outA};
}
// Three decimals per channel: colours that round to the same values share a key, and so a picture.
std::string Key(const char* what, Color c) { return fmt::format("{}-{:.3f}-{:.3f}-{:.3f}-{:.3f}", what, c.r, c.g, c.b, c.a); }

}  // namespace

SpritePtr Tile(int w, int h, Color top, Color bottom, float radius) {
  return gameui::RoundedPanel(
      {.width = w, .height = h, .radius = radius, .top = top, .bottom = bottom, .border = kInk, .borderWidth = 7});
}

SpritePtr Cover(int w, int h) {
  return gameui::RoundedPanel({.width = w,
                               .height = h,
                               .radius = 40,
                               .top = {0.06f, 0.03f, 0.12f, 0.78f},
                               .bottom = {0.10f, 0.05f, 0.18f, 0.86f},
                               .border = {1, 1, 1, 0.55f},
                               .borderWidth = 5});
}

SpritePtr SolidCover(int w, int h) {
  return gameui::RoundedPanel({.width = w,
                               .height = h,
                               .radius = 40,
                               .top = {0.16f, 0.11f, 0.27f, 1},
                               .bottom = {0.10f, 0.06f, 0.19f, 1},
                               .border = {1, 1, 1, 0.55f},
                               .borderWidth = 5});
}

SpritePtr Tab(int w, int h, bool on) {
  // A radius just under half the height gives the pill ends: 45 for a tab 100 high.
  return on ? Tile(w, h, {1.0f, 0.86f, 0.30f, 1}, {1.0f, 0.56f, 0.12f, 1}, h * 0.45f)
            : Tile(w, h, {0.36f, 0.30f, 0.56f, 1}, {0.22f, 0.17f, 0.38f, 1}, h * 0.45f);
}

SpritePtr PlayBadge(int size, Color colour) {
  const float s = static_cast<float>(size);
  return gameui::PaintedPicture(Key("play-badge", colour) + std::to_string(size), size, size, [s, colour](float x, float y) {
    // The disc stops 2 short of the picture's edge, leaving room for its softened rim.
    const float cx = s / 2, cy = s / 2, r = s / 2 - 2;
    const float d = std::hypot(x - cx, y - cy);
    Color c{0, 0, 0, 0};
    c = Over(c, kInk, Coverage(d - r));
    // Painted 7 smaller than the ink disc, which leaves the dark ring. y grows downwards, so the
    // white share is 0.2 at the centre, rises to its limit of 0.5 towards the top and falls to 0
    // below.
    c = Over(c, Mix(colour, Color{1, 1, 1, 1}, std::clamp((cy - y) / s + 0.2f, 0.f, 0.5f)), Coverage(d - (r - 7)));
    // A play triangle, a little right of centre.
    const float tx = x - cx - s * 0.05f, ty = y - cy, k = s * 0.26f;
    // The largest of the edge distances is negative only inside all edges; abs(ty) covers both
    // slanted ones at once. At size 100, k is 26, so the triangle runs from 15.6 left of its
    // origin to a tip 28.6 right of it.
    const float edge = std::max({-tx - k * 0.6f, (tx * 0.5f + std::abs(ty) * 0.866f) - k * 0.55f});
    c = Over(c, Color{1, 1, 1, 1}, Coverage(edge));
    return c;
  });
}

SpritePtr Bubble(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), tail = 34;
  return gameui::PaintedPicture(fmt::format("bubble-{}x{}", w, h), w, h, [fw, fh, tail](float x, float y) {
    const float bodyH = fh - tail, r = 34;
    // Rounded body on top, a small triangle below its middle.
    const float qx = std::abs(x - fw / 2) - (fw / 2 - r - 4), qy = std::abs(y - bodyH / 2) - (bodyH / 2 - r - 4);
    // Distance to a rounded box: the hypot part measures outside the corners, the min part inside.
    // The box keeps 4 clear of the picture's sides.
    const float body = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
    const float ty = y - (bodyH - 6), tx = std::abs(x - fw / 2);
    // The tail starts 2 above the body's lower edge so that the two overlap. It narrows from a
    // half-width of 27.2 to 3.2 and ends 30 further down, 10 short of the picture's bottom.
    const float tri = std::max(tx - (tail - ty) * 0.8f, std::max(-ty, ty - tail + 4));
    const float shape = std::min(body, tri);
    Color c = Over(Color{0, 0, 0, 0}, kInk, Coverage(shape));
    // Shifting the distance by 5 shrinks the white shape, leaving an ink rim of that width.
    return Over(c, Color{1, 1, 1, 1}, Coverage(shape + 5));
  });
}

SpritePtr Slash(int size) {
  const float s = static_cast<float>(size);
  return gameui::PaintedPicture(fmt::format("slash-{}", size), size, size, [s](float x, float y) {
    // Distance from the diagonal running from top left to bottom right; the next value is the
    // distance from the centre along it.
    const float d = std::abs((x - s / 2) - (y - s / 2)) / 1.4142f;
    const float along = std::abs((x - s / 2) + (y - s / 2)) / 1.4142f;
    const float shape = std::max(d - 9, along - s * 0.42f);
    // White goes first and 4 larger, so it shows as a rim around the red bar drawn over it.
    Color c = Over(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, Coverage(shape - 4));
    return Over(c, Color{1, 0.2f, 0.25f, 1}, Coverage(shape));
  });
}

SpritePtr Deck(int w, int h) {
  return gameui::RoundedPanel({.width = w,
                               .height = h,
                               .radius = 60,
                               .top = {0.20f, 0.12f, 0.36f, 0.94f},
                               .bottom = {0.08f, 0.05f, 0.16f, 0.97f},
                               .border = {1, 0.85f, 0.35f, 0.9f},
                               .borderWidth = 6});
}

SpritePtr Clear() {
  return gameui::PaintedPicture("clear-1x1", 1, 1, [](float, float) { return Color{0, 0, 0, 0}; });
}

SpritePtr LockIcon() {
  return gameui::PictureOr("UI/Lock", [] { return gameui::Disc(120, {0.95f, 0.75f, 0.2f, 1}, kInk, 8); });
}
// The drawn icon shares PlayBadge with the battle button; colour and size are in its key, so the
// two do not replace each other.
SpritePtr VideoIcon() {
  return gameui::PictureOr("UI/VideoIcon", [] { return PlayBadge(110, {1, 0.7f, 0.15f, 1}); });
}
SpritePtr MusicIcon() {
  return gameui::PictureOr("UI/Music", [] { return gameui::MusicPicture(150); });
}
SpritePtr CoinIcon() {
  return gameui::PictureOr("UI/Coin", [] { return gameui::CoinPicture(96); });
}

}  // namespace playground::art
