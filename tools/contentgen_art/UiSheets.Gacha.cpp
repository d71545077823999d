// The gacha's pictures: the Cairo-drawn cabinet parts and the ones shaded pixel by pixel (backdrop,
// glass, cable, shadow, home button, bulbs, sparkles, puffs, prize cards and the machine's panels).
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include <fmt/format.h>

#include "GachaArt.h"
#include "UiSheets.h"

namespace contentgen::art {
namespace {

using namespace ui;

// Dark outline colour shared by the buttons, panels and frames below.
constexpr Color kInk{0.12f, 0.07f, 0.24f, 1};
constexpr float kPi = 3.14159265f;

// Hides ui::Mix inside this unnamed namespace, because the using directive offers that one only at
// the enclosing level; calls here are not ambiguous.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Straight-alpha source-over. The colour is divided by the combined alpha, so two fully
// transparent inputs return early instead of dividing by zero.
Color Over(Color top, Color under) {
  const float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}
// With r = 0 this is the plain distance to a point, which the home button uses for its highlight.
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// Signed distance to a rounded box centred at (cx, cy) with half sizes hx, hy.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r) {
  // Corner radius r must not exceed hx or hy. Both values turn positive only beyond the straight
  // part of a side, where the corner arc takes over.
  const float qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

Pixels BackdropPicture() {
  return PaintedPicture(270, 480, [](float x, float y) {
    const float t = y / 480.f;
    Color c = Mix({0.36f, 0.10f, 0.52f, 1}, {0.08f, 0.03f, 0.20f, 1}, t);
    // Soft diagonal stripes.
    const float stripe = std::sin((x + y) * 0.09f) * 0.5f + 0.5f;
    // The stripes are at most 12% strong at the top and fade to nothing at the bottom. They follow
    // lines of equal x + y and repeat about every 70 units of that sum.
    return Mix(c, {0.55f, 0.20f, 0.70f, 1}, stripe * 0.12f * (1 - t));
  });
}

Pixels GlassBackPicture() {
  return PaintedPicture(420, 410, [](float x, float y) {
    const float t = y / 410.f;
    Color c = Mix({0.55f, 0.85f, 1.0f, 1}, {0.25f, 0.45f, 0.85f, 1}, t);
    // Three pixels in each 28 belong to a line, and the "or" keeps crossings as faint as the lines
    // themselves.
    const float dots = (std::fmod(x, 28.f) < 3 || std::fmod(y, 28.f) < 3) ? 0.06f : 0.f;  // a faint grid
    return Mix(c, {1, 1, 1, 1}, dots);
  });
}

Pixels GlassShinePicture() {
  return PaintedPicture(420, 410, [](float x, float y) {
    // Two diagonal reflections across the glass.
    const float d = x - (410 - y) * 0.55f;
    // Bands of 48 to 92 and 112 to 128 along d do not overlap, so the alpha is 0.16, 0.12 or 0.
    // The d = 70 line leans from x = 70 at the bottom to 295.5 at the top.
    const float a = (std::abs(d - 70) < 22 ? 0.16f : 0.f) + (std::abs(d - 120) < 8 ? 0.12f : 0.f);
    return Color{1, 1, 1, a};
  });
}

Pixels CablePicture() {
  return PaintedPicture(16, 64, [](float x, float y) {
    // The twist repeats every 16 pixels down, and the height of 64 holds four repeats, so copies
    // stacked end to end join without a seam. Change the height only in steps of 16.
    const float twist = std::fmod(y + x * 1.5f, 16.f) < 8 ? 0.1f : 0.f;
    Color c = Mix({0.35f, 0.36f, 0.45f, 1}, {0.8f, 0.8f, 0.9f, 1}, 1 - std::abs(x - 8) / 8.f - twist);
    // Leaves the middle 12 columns opaque and two clear ones on each side. The mix factor can dip
    // below 0 only in the columns this hides.
    c.a = Coverage(std::abs(x - 8) - 6);
    return c;
  });
}

// A round button with a little house on it (back to the song list).
Pixels HomeButtonPicture() {
  // Layers are composed over an opaque disc colour, and the round outline is cut last.
  return PaintedPicture(140, 140, [](float x, float y) {
    const float d = Circle(x, y, 70, 70, 64);
    // The highlight is strongest at (50, 40), up and left of the centre, and runs out 120 pixels
    // away; the mix below uses half of it.
    const float light = std::clamp(1 - Circle(x, y, 50, 40, 0) / 120.f, 0.f, 1.f);
    Color c = Mix({0.25f, 0.6f, 1, 1}, {0.75f, 0.9f, 1, 1}, light * 0.5f);
    // The house: a roof triangle over a body with a door.
    const float roof = std::max(std::abs(x - 70) * 0.8f + (y - 66) * 1.0f - 0.f, -(y - 36));
    const float roofD = std::max(std::abs(x - 70) + (y - 70) * 1.15f, 38.f - y) - 4;
    // The body spans y 64 to 108, and the door's lower edge is also at 108, so the door reaches
    // the ground.
    const float body = Box(x, y, 70, 86, 26, 22, 3);
    const float door = Box(x, y, 70, 96, 8, 12, 2);
    (void)roof;
    // The smaller of two distances is the union of the shapes, so roof and body are painted as one
    // piece with no seam.
    c = Over(Color{1, 1, 1, Coverage(std::min(roofD, body))}, c);
    c = Over(Color{0.25f, 0.5f, 0.95f, Coverage(door)}, c);
    // Shifting d by 4 centres the ring inside the edge: it covers the outermost 8 pixels of the
    // disc.
    c = Over(Color{kInk.r, kInk.g, kInk.b, Coverage(std::abs(d + 4) - 4)}, c);
    // Must come last: the layers above leave the alpha at 1, and this trims the whole square to
    // the disc.
    c.a = Coverage(d);
    return c;
  });
}

Pixels BulbPicture() { return Disc(40, {1, 0.95f, 0.6f, 1}, {0.85f, 0.45f, 0.1f, 1}, 4); }

Pixels ShadowPicture() {
  return PaintedPicture(200, 60, [](float x, float y) {
    // Dividing by each half size makes r equal 1 on an ellipse touching all four sides; darkness
    // falls evenly from 0.6 at the centre to 0 there.
    const float r = std::hypot((x - 100) / 100.f, (y - 30) / 30.f);
    return Color{0, 0, 0, std::clamp(1 - r, 0.f, 1.f) * 0.6f};
  });
}

// RoundedPanel caps the radius of 50 at 49, which gives a pill shape.
Pixels HintPicture() { return RoundedPanel(300, 100, 50, {1, 1, 1, 1}, {0.9f, 0.88f, 1, 1}, kInk, 6); }

Pixels SparklePicture() {
  return PaintedPicture(64, 64, [](float x, float y) {
    const float dx = std::abs(x - 32), dy = std::abs(y - 32);
    // The union of two thin diamonds: along an axis the shape reaches 24 pixels (24 * 0.25 = 6),
    // on the diagonal only 4.8 each way.
    const float star = std::min(dx * 0.25f + dy, dx + dy * 0.25f);  // a four-pointed star
    // The factor 1.6 lifts the alpha above 1 within 12 pixels of the centre. PixelBytes clamps it,
    // so the core is solid and only the tips fade.
    return Color{1, 0.97f, 0.8f, Coverage(star - 6) * std::clamp(1 - std::hypot(dx, dy) / 32.f, 0.f, 1.f) * 1.6f};
  });
}

Pixels PuffPicture() {
  return PaintedPicture(64, 64, [](float x, float y) {
    const float r = std::hypot(x - 32, y - 32) / 32.f;
    return Color{1, 1, 1, std::clamp(1 - r, 0.f, 1.f)};
  });
}

// Card frames per line of prizes: background, effect, note, Test1 line, Test2 line.
Pixels CardPicture(int kind) {
  // Top and bottom gradient colours, indexed by kind.
  static const std::array<std::pair<Color, Color>, 5> looks = {{{{1, 0.84f, 0.3f, 1}, {0.95f, 0.55f, 0.1f, 1}},
                                                                {{0.85f, 0.5f, 1, 1}, {0.55f, 0.2f, 0.9f, 1}},
                                                                {{0.4f, 0.9f, 1, 1}, {0.15f, 0.55f, 0.95f, 1}},
                                                                {{0.55f, 0.95f, 0.5f, 1}, {0.2f, 0.7f, 0.3f, 1}},
                                                                {{1, 0.55f, 0.65f, 1}, {0.9f, 0.25f, 0.4f, 1}}}};
  // The index is not checked, so kind must be 0 to 4.
  const auto& [top, bottom] = looks[static_cast<size_t>(kind)];
  return RoundedPanel(300, 380, 48, top, bottom, {1, 1, 1, 1}, 10);
}

}  // namespace

// Appends name and painter pairs to `out` and keeps what is already there. The painters shaded
// here run only when an entry's function is called; the seed goes to GachaPictures alone.
void AddGachaPictures(std::vector<UiPicture>& out, uint64_t seed) {
  // Each painter is copied into its lambda, since the entry outlives this loop's list.
  for (auto& [name, paint] : GachaPictures(seed))
    out.push_back({"Gacha/" + name, [paint = paint] { return FromImage(paint()); }});
  out.push_back({"Gacha/Backdrop", BackdropPicture});
  out.push_back({"Gacha/GlassBack", GlassBackPicture});
  out.push_back({"Gacha/Glass", GlassShinePicture});
  out.push_back({"Gacha/Cable", CablePicture});
  out.push_back({"Gacha/Shadow", ShadowPicture});
  out.push_back({"UI/ButtonHome", HomeButtonPicture});
  out.push_back({"UI/Gacha/Hint", HintPicture});
  // The bound must match the number of colour pairs in CardPicture, and the number in the name is
  // the kind.
  for (int kind = 0; kind < 5; ++kind)
    out.push_back({fmt::format("UI/Gacha/Card{}", kind), [kind] { return CardPicture(kind); }});
  // With a border width of 0 the border colour is not used and the window stays translucent: alpha
  // 0.9, or 0.912 under the default gloss of 0.12.
  out.push_back({"UI/Gacha/CardWindow", [] {
                   return RoundedPanel(250, 250, 34, {1, 1, 1, 0.9f}, {0.9f, 0.9f, 1, 0.9f}, {0, 0, 0, 0}, 0);
                 }});
  out.push_back({"UI/Gacha/Rays", [] { return LightRays(500, 14); }});
  out.push_back({"UI/Gacha/Rays2", [] { return LightRays(380, 9); }});
  out.push_back({"UI/Gacha/Puff", PuffPicture});
  out.push_back({"UI/Gacha/Sparkle", SparklePicture});
  // The three big buttons share size, radius and the default border of 8, and differ only in their
  // gradient.
  out.push_back({"UI/Gacha/ButtonGreen", [] {
                   return RoundedPanel(460, 150, 70, {0.45f, 0.92f, 0.45f, 1}, {0.15f, 0.65f, 0.25f, 1}, kInk);
                 }});
  out.push_back({"UI/Gacha/ButtonYellow", [] {
                   return RoundedPanel(460, 150, 70, {1, 0.88f, 0.3f, 1}, {0.95f, 0.6f, 0.05f, 1}, kInk);
                 }});
  out.push_back({"UI/Gacha/ButtonBlue", [] {
                   return RoundedPanel(460, 150, 70, {0.45f, 0.8f, 1, 1}, {0.15f, 0.45f, 0.95f, 1}, kInk);
                 }});
  out.push_back({"UI/Gacha/CheckBox", [] {
                   return RoundedPanel(90, 90, 22, {1, 1, 1, 1}, {0.85f, 0.85f, 0.92f, 1}, kInk, 6);
                 }});
  out.push_back({"UI/Gacha/GlassFrame", [] {
                   return RoundedPanel(880, 860, 44, {0.24f, 0.12f, 0.4f, 1}, {0.16f, 0.08f, 0.3f, 1}, kInk, 8);
                 }});
  out.push_back({"UI/Gacha/Rail", [] {
                   return RoundedPanel(840, 36, 14, {0.75f, 0.76f, 0.88f, 1}, {0.45f, 0.46f, 0.6f, 1}, kInk, 5);
                 }});
  out.push_back({"UI/Gacha/Bulb", BulbPicture});
  out.push_back({"UI/Gacha/ControlPanel", [] {
                   return RoundedPanel(880, 300, 50, {0.3f, 0.2f, 0.5f, 1}, {0.18f, 0.1f, 0.34f, 1}, kInk, 8);
                 }});
  // Radius 40 is below the cap of 47 for this height, so short straight sides remain.
  out.push_back(
      {"UI/Gacha/CostPlate", [] {
         return RoundedPanel(250, 96, 40, {0.1f, 0.05f, 0.2f, 1}, {0.05f, 0.02f, 0.12f, 1}, {1, 0.8f, 0.3f, 1}, 5);
       }});
  // Here the radius of 48 is capped at 47, and the ends become half circles.
  out.push_back(
      {"UI/Gacha/CoinChip", [] {
         return RoundedPanel(290, 96, 48, {0.22f, 0.14f, 0.40f, 1}, {0.12f, 0.07f, 0.24f, 1}, {1, 0.8f, 0.2f, 1}, 5);
       }});
  // Paints the plain disc only, with no sign on it.
  out.push_back({"UI/Gacha/MoreCoins", [] { return Disc(80, {0.35f, 0.9f, 0.4f, 1}, kInk, 6); }});
}

}  // namespace contentgen::art
