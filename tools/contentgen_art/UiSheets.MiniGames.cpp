// The mini-games' pictures: the alphabet game's cells and buttons, the dot game's board, pills,
// chests and hand, and the prize wheel's disc, pointer and lamps.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "UiSheets.h"

namespace contentgen::art {
namespace {

using namespace ui;

// Describes the mini-games' pictures as pairs of a name and a paint callback, appended to a list
// the caller owns. Registering paints nothing, since the pixels come only when a callback is run.
// Plain cells and buttons go straight to RoundedPanel and Disc, while the chest, the hand and the
// start marker are built from signed distances, negative inside a shape, which Coverage turns into
// alpha and Over stacks from back to front. The callbacks share no changing state, so they don't
// depend on the order in which they run.
constexpr Color kAlphabetInk{0.1f, 0.07f, 0.2f, 1};
constexpr Color kDotsInk{0.10f, 0.06f, 0.18f, 1};

// Signed distance from p to a rounded box: negative inside, zero on the edge, positive outside.
// `half` includes the rounded corners, so the radius must not exceed the smaller half extent. With
// centre (50, 40), half (38, 16) and radius 12, the centre gives q = (-26, -4), so 0 - 4 - 12 =
// -16, the distance to the top edge. The point (50, 20) gives q.y = 16, so 16 - 12 = 4 outside.
float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// Lays `top` over `under` in straight alpha, with `a` as the share of the pixel that the shape
// covers. Over an empty pixel the colour keeps its full strength and only the alpha drops:
// half-covered gold stays gold at alpha 0.5, so soft edges don't darken.
Color Over(Color under, Color top, float a) {
  a *= top.a;
  const float out = a + under.a * (1 - a);
  // Two fully transparent layers would make mix divide zero by zero.
  if (out <= 0) return {0, 0, 0, 0};
  // Each channel is weighted by its layer's alpha and then divided by the combined alpha, which
  // brings the result back to straight alpha for the next Over call.
  auto mix = [&](float u, float t) { return (t * a + u * under.a * (1 - a)) / out; };
  return {mix(under.r, top.r), mix(under.g, top.g), mix(under.b, top.b), out};
}

// Paints from back to front: lid, coins, box, gold band, clasp, keyhole. Both states share the box
// and its fittings, and `open` changes only what is drawn behind them. Each wooden part is a dark
// shape with a wood one 4 units smaller on top, which leaves the dark outline.
Pixels Chest(bool open, int size) {
  return PaintedPicture(size, size, [size, open](float x, float y) {
    // Pixels per design unit, 1.2 for a 120-pixel chest. Distances are measured in design units
    // and multiplied by u before Coverage, so the edges are equally soft at each picture size.
    const float u = static_cast<float>(size) / 100.f;
    const Vec2 p{x / u, y / u};  // a 100 x 100 design
    Color c{0, 0, 0, 0};
    const Color wood{0.62f, 0.33f, 0.13f, 1}, dark{0.35f, 0.17f, 0.06f, 1}, gold{1, 0.80f, 0.22f, 1};
    if (open) {
      // The lid stands up behind, coins glow in the box.
      c = Over(c, dark, Coverage((RoundedBox(p, {50, 30}, {38, 14}, 8)) * u));
      c = Over(c, wood, Coverage((RoundedBox(p, {50, 30}, {34, 10}, 6)) * u));
      for (int i = 0; i < 5; ++i) {
        // The coin centres run x = 26, 38, 50, 62, 74 with y alternating 48 and 43. At 12 units
        // apart and 9 in radius they overlap, and later coins lie over earlier ones. The face has
        // radius 7, so a 2-unit orange rim remains.
        const Vec2 at{26.f + 12.f * i, 48.f - 5.f * static_cast<float>(i % 2)};
        c = Over(c, Color{1, 0.65f, 0.1f, 1}, Coverage((glm::length(p - at) - 9) * u));
        c = Over(c, gold, Coverage((glm::length(p - at) - 7) * u));
      }
    } else {
      // The closed lid reaches from y = 24 down to 56, past the box's top at 46. The box drawn
      // afterwards hides the overlap, so no gap shows between them.
      c = Over(c, dark, Coverage((RoundedBox(p, {50, 40}, {38, 16}, 12)) * u));
      c = Over(c, wood, Coverage((RoundedBox(p, {50, 40}, {34, 12}, 10)) * u));
    }
    // The box has to come after the lid and the coins: its top edge at y = 46 cuts off the coins'
    // lower parts, which makes them appear to sit inside.
    c = Over(c, dark, Coverage((RoundedBox(p, {50, 68}, {40, 22}, 6)) * u));
    c = Over(c, wood, Coverage((RoundedBox(p, {50, 68}, {36, 18}, 4)) * u));
    // The band is as wide as the dark box, 40 units each way, so it crosses the outline at both
    // sides. The clasp and keyhole follow it because they lie on top.
    c = Over(c, gold, Coverage((RoundedBox(p, {50, 60}, {40, 4}, 2)) * u));
    c = Over(c, gold, Coverage((RoundedBox(p, {50, 64}, {7, 9}, 3)) * u));
    c = Over(c, dark, Coverage((glm::length(p - Vec2{50, 64}) - 2.5f) * u));
    return c;
  });
}

// Joins three rounded boxes into one silhouette and paints it twice, a larger dark one and then
// the light one. In the 100-unit design the grown shape stays between 2 and 94 from top to bottom,
// so the outline isn't cut off by the picture's edge.
Pixels Hand(int size) {
  return PaintedPicture(size, size, [size](float x, float y) {
    const float u = static_cast<float>(size) / 100.f;
    const Vec2 p{x / u, y / u};
    // A finger pointing up-left, over a palm; white with a dark outline.
    auto shape = [&](float grow) {
      // Adding `grow` to the half extents and the radius alike cancels out in RoundedBox's q and
      // leaves the distance smaller by exactly `grow`. The outline is therefore equally thick
      // along straight sides and corners.
      float d = RoundedBox(p, {58, 70}, {22 + grow, 20 + grow}, 14 + grow);       // palm
      // The smallest distance wins, which unites the parts. The finger's radius equals its half
      // width, so its ends are full half circles.
      d = std::min(d, RoundedBox(p, {40, 36}, {8 + grow, 30 + grow}, 8 + grow));  // finger
      d = std::min(d, RoundedBox(p, {79, 62}, {9 + grow, 12 + grow}, 8 + grow));  // thumb side
      return d;
    };
    Color c{0, 0, 0, 0};
    // Dark goes first, 4 units larger. The light fill then covers the whole inner shape, including
    // the places where palm, finger and thumb overlap, so no dark lines remain between them.
    c = Over(c, Color{0.12f, 0.08f, 0.22f, 1}, Coverage(shape(4) * u));
    c = Over(c, Color{1, 0.93f, 0.84f, 1}, Coverage(shape(0) * u));
    return c;
  });
}

// A panel whose radius is half its height, so the short ends become half circles. The pills share
// one border, and callers choose only size and gradient.
Pixels Pill(int w, int h, Color top, Color bottom) {
  PanelLook look;
  look.width = w;
  look.height = h;
  look.radius = static_cast<float>(h) / 2;
  look.top = top;
  look.bottom = bottom;
  look.border = kDotsInk;
  look.borderWidth = 7;
  return RoundedPanel(look);
}

// The board's two cell states at the same size and radius, so either fits in the other's place.
// The dot cell is opaque. The empty one is white at alpha 0.03 to 0.08, so it barely tints what is
// drawn beneath it.
Pixels CellTile(bool dot) {
  PanelLook look;
  look.width = look.height = 120;
  look.radius = 28;
  look.borderWidth = dot ? 4 : 3;
  look.gloss = dot ? 0.08f : 0;
  look.top = dot ? Color{0.22f, 0.16f, 0.40f, 1} : Color{1, 1, 1, 0.05f};
  look.bottom = dot ? Color{0.16f, 0.11f, 0.30f, 1} : Color{1, 1, 1, 0.03f};
  look.border = dot ? Color{0.36f, 0.30f, 0.58f, 1} : Color{1, 1, 1, 0.08f};
  return RoundedPanel(look);
}

}  // namespace

// Appends to `out` and leaves entries already there alone. The callbacks hold their sizes and
// colours themselves, so they stay valid after this function returns.
void AddMiniGamePictures(std::vector<UiPicture>& out) {
  out.push_back({"UI/Alphabet/Cell", [] {
                   return RoundedPanel(230, 230, 40, {1, 1, 1, 1}, {0.9f, 0.88f, 0.96f, 1}, kAlphabetInk, 7);
                 }});
  out.push_back(
      {"UI/Alphabet/CellSelected", [] {
         return RoundedPanel(230, 230, 40, {1, 0.86f, 0.93f, 1}, {1, 0.62f, 0.8f, 1}, {0.95f, 0.25f, 0.55f, 1}, 10);
       }});
  out.push_back({"UI/Alphabet/SelectedMark", [] { return Disc(64, {0.2f, 0.8f, 0.4f, 1}, kAlphabetInk, 6); }});
  out.push_back({"UI/Alphabet/View", [] {
                   return RoundedPanel(190, 110, 50, {0.55f, 0.85f, 1, 1}, {0.2f, 0.5f, 0.95f, 1}, kAlphabetInk);
                 }});
  out.push_back({"UI/Alphabet/Share", [] {
                   return RoundedPanel(190, 110, 50, {0.55f, 0.95f, 0.55f, 1}, {0.2f, 0.7f, 0.3f, 1}, kAlphabetInk);
                 }});
  out.push_back({"UI/Alphabet/Arrow", [] {
                   return RoundedPanel(130, 170, 50, {1, 0.8f, 0.35f, 1}, {1, 0.55f, 0.1f, 1}, kAlphabetInk);
                 }});
  out.push_back(
      {"UI/Alphabet/Sheet", [] {
         return RoundedPanel(1080, 760, 70, {0.99f, 0.97f, 1, 0.97f}, {0.9f, 0.86f, 0.98f, 0.97f}, kAlphabetInk, 8);
       }});
  out.push_back({"UI/Alphabet/Unlock", [] {
                   return RoundedPanel(400, 120, 50, {1, 0.82f, 0.3f, 1}, {0.95f, 0.6f, 0.05f, 1}, kAlphabetInk);
                 }});
  out.push_back({"UI/Alphabet/Spinner", [] { return LightRays(170, 8); }});
  out.push_back({"UI/Alphabet/Background", [] {
                   return PaintedPicture(270, 480, [](float x, float y) {
                     // Runs from 0 at the top to 1 at the bottom. Red falls from 1 to 0.88 and
                     // green from 0.86 to 0.80 while blue stays put.
                     const float t = y / 480.f;
                     Color c{1.f - 0.12f * t, 0.86f - 0.06f * t, 0.95f, 1};
                     // Folds the picture into 30-pixel squares with the origin at each centre. Odd
                     // rows are shifted by 15 to stagger the dots: at y = 45 the row is 1, so x =
                     // 30 gives fmod(45, 30) - 15 = 0, a dot's centre, while in row 0 the centres
                     // are at 15, 45 and so on.
                     const float dx = std::fmod(x + (static_cast<int>(y / 30) % 2) * 15.f, 30.f) - 15.f,
                                 dy = std::fmod(y, 30.f) - 15.f;
                     const float dot = Coverage(std::sqrt(dx * dx + dy * dy) - 2.5f) * 0.6f;
                     // Moves the background 60% of the way to white inside a dot, so green 0.86
                     // becomes 0.86 + 0.14 * 0.6 = 0.944. Alpha stays 1.
                     return Color{c.r + (1 - c.r) * dot, c.g + (1 - c.g) * dot, c.b + (1 - c.b) * dot, 1};
                   });
                 }});
  out.push_back({"UI/Alphabet/CostBadge", [] {
                   return RoundedPanel(90, 40, 20, {1, 1, 1, 1}, {0.85f, 0.85f, 0.9f, 1}, kAlphabetInk, 4);
                 }});
  out.push_back(
      {"UI/Alphabet/CoinChip", [] {
         return RoundedPanel(240, 90, 45, {0.2f, 0.12f, 0.38f, 1}, {0.12f, 0.06f, 0.26f, 1}, {1, 0.8f, 0.2f, 1}, 5);
       }});
  out.push_back({"UI/Alphabet/Sfx", [] {
                   return RoundedPanel(150, 100, 45, {0.55f, 0.95f, 0.55f, 1}, {0.2f, 0.7f, 0.3f, 1}, kAlphabetInk, 7);
                 }});
  out.push_back({"UI/Alphabet/Music", [] {
                   return RoundedPanel(150, 100, 45, {0.55f, 0.85f, 1, 1}, {0.2f, 0.5f, 0.95f, 1}, kAlphabetInk, 7);
                 }});
  out.push_back(
      {"UI/Alphabet/Board", [] {
         return RoundedPanel(1080, 600, 60, {0.99f, 0.97f, 1, 0.95f}, {0.88f, 0.9f, 1, 0.95f}, kAlphabetInk, 7);
       }});
  // Matches Cell150 in size and radius, with a border of 8 instead of 5. The 118 pair below
  // follows the same pattern.
  out.push_back(
      {"UI/Alphabet/CellSelected150", [] {
         return RoundedPanel(150, 150, 26, {1, 0.95f, 0.55f, 1}, {1, 0.78f, 0.2f, 1}, {0.95f, 0.45f, 0.1f, 1}, 8);
       }});
  out.push_back(
      {"UI/Alphabet/CellSelected118", [] {
         return RoundedPanel(118, 118, 26, {1, 0.95f, 0.55f, 1}, {1, 0.78f, 0.2f, 1}, {0.95f, 0.45f, 0.1f, 1}, 8);
       }});
  out.push_back({"UI/Alphabet/Cell150", [] {
                   return RoundedPanel(150, 150, 26, {1, 1, 1, 1}, {0.88f, 0.86f, 0.95f, 1}, kAlphabetInk, 5);
                 }});
  out.push_back({"UI/Alphabet/Cell118", [] {
                   return RoundedPanel(118, 118, 26, {1, 1, 1, 1}, {0.88f, 0.86f, 0.95f, 1}, kAlphabetInk, 5);
                 }});

  // The alphabet scenes' home button (the label is the game's).
  out.push_back({"UI/Alphabet/Home", [] { return Disc(130, {1, 0.55f, 0.3f, 1}, kAlphabetInk, 8); }});
  out.push_back({"UI/Dots/Cell", [] { return CellTile(true); }});
  out.push_back({"UI/Dots/CellEmpty", [] { return CellTile(false); }});
  out.push_back({"UI/Dots/Dot", [] { return Disc(128, Color::White(), Color{0.82f, 0.82f, 0.86f, 1}, 8); }});
  out.push_back({"UI/Dots/Start", [] {
                   return PaintedPicture(128, 128, [](float x, float y) {
                     const float d = std::hypot(x - 64, y - 64);
                     // A disc of radius 50, then a clear gap, then a ring from 54 to 62, which
                     // fits within the 64 pixels from centre to edge.
                     const float disc = Coverage(d - 50);
                     const float ring = Coverage(std::abs(d - 58) - 4);
                     const float hole = Coverage(std::abs(d - 38) - 5);
                     Color c{1, 1, 1, std::max(disc, ring)};
                     // `hole` cuts nothing out: it tints a band from radius 33 to 43 slightly
                     // grey, and the disc beneath keeps the alpha at 1.
                     return Over(c, {0.95f, 0.95f, 1, 1}, hole * 0.85f);
                   });
                 }});
  out.push_back({"UI/Dots/Chest", [] { return Chest(false, 120); }});
  out.push_back({"UI/Dots/ChestOpen", [] { return Chest(true, 140); }});
  out.push_back({"UI/Dots/Hand", [] { return Hand(160); }});
  // The width and height in each pill's name are those passed to Pill, so a change of size
  // concerns both.
  out.push_back({"UI/Dots/Pill250x90Dark", [] {
                   return Pill(250, 90, {0.20f, 0.12f, 0.38f, 1}, {0.12f, 0.06f, 0.26f, 1});
                 }});
  out.push_back({"UI/Dots/Pill300x140Violet", [] {
                   return Pill(300, 140, {0.62f, 0.50f, 1, 1}, {0.40f, 0.26f, 0.85f, 1});
                 }});
  out.push_back({"UI/Dots/Pill330x140Gold", [] {
                   return Pill(330, 140, {1, 0.86f, 0.35f, 1}, {0.98f, 0.58f, 0.1f, 1});
                 }});
  out.push_back({"UI/Dots/Pill400x130Blue", [] {
                   return Pill(400, 130, {0.55f, 0.85f, 1, 1}, {0.2f, 0.5f, 0.95f, 1});
                 }});
  out.push_back({"UI/Dots/Pill400x130Green", [] {
                   return Pill(400, 130, {0.45f, 0.9f, 0.45f, 1}, {0.16f, 0.66f, 0.24f, 1});
                 }});
  out.push_back({"UI/Dots/Pill440x140Gold", [] {
                   return Pill(440, 140, {1, 0.86f, 0.35f, 1}, {0.98f, 0.58f, 0.1f, 1});
                 }});
  out.push_back({"UI/Dots/Pill440x140Red", [] {
                   return Pill(440, 140, {1, 0.55f, 0.6f, 1}, {0.85f, 0.2f, 0.35f, 1});
                 }});
  out.push_back({"UI/Dots/Pill440x140Violet", [] {
                   return Pill(440, 140, {0.62f, 0.50f, 1, 1}, {0.40f, 0.26f, 0.85f, 1});
                 }});
  out.push_back({"UI/Dots/Pill460x150Green", [] {
                   return Pill(460, 150, {0.45f, 0.9f, 0.45f, 1}, {0.16f, 0.66f, 0.24f, 1});
                 }});
  out.push_back({"UI/Dots/Pill460x170Green", [] {
                   return Pill(460, 170, {0.45f, 0.9f, 0.45f, 1}, {0.16f, 0.66f, 0.24f, 1});
                 }});
  out.push_back({"UI/Dots/Pill560x190Green", [] {
                   return Pill(560, 190, {0.45f, 0.9f, 0.45f, 1}, {0.16f, 0.66f, 0.24f, 1});
                 }});
  out.push_back({"UI/Dots/Pill620x130Grey", [] {
                   return Pill(620, 130, {0.9f, 0.9f, 0.95f, 1}, {0.7f, 0.7f, 0.8f, 1});
                 }});
  out.push_back({"UI/Dots/Pill620x150Blue", [] {
                   return Pill(620, 150, {0.55f, 0.85f, 1, 1}, {0.2f, 0.5f, 0.95f, 1});
                 }});
  out.push_back({"UI/Dots/Slot", [] { return Disc(64, {0.05f, 0.03f, 0.12f, 0.8f}, {1, 1, 1, 0.35f}, 4); }});
  // The level colours of the progress row, as dotart::LevelColors lists them.
  const Color levels[] = {
      {1, 1, 1, 1}, {0.55f, 0.90f, 1, 1}, {0.60f, 1, 0.55f, 1}, {1, 0.88f, 0.35f, 1}, {1, 0.55f, 0.70f, 1}};
  // The bound must match the number of entries in `levels`. Each callback copies its colour
  // because the array is gone once this function returns, while the callback lives on in `out`.
  for (int i = 0; i < 5; ++i)
    out.push_back({fmt::format("UI/Dots/Level{}", i), [c = levels[i]] { return Disc(44, c, kDotsInk, 3); }});
  out.push_back(
      {"UI/Dots/Dialog", [] {
         // These values go by position: width, height, radius, top, bottom, border, border width,
         // gloss. Reordering PanelLook's members would change their meaning here.
         return RoundedPanel(PanelLook{
             900, 700, 60, {0.30f, 0.16f, 0.50f, 0.98f}, {0.14f, 0.08f, 0.28f, 0.98f}, {1, 0.82f, 0.25f, 1}, 8, 0.12f});
       }});
  out.push_back({"UI/Dots/Key", [] { return Disc(86, {0.9f, 0.9f, 0.95f, 1}, kDotsInk, 5); }});
  // The level creator's fields (drawn at the board's cell size).
  out.push_back({"UI/Dots/Field", [] { return Disc(128, {0.9f, 0.9f, 0.95f, 1}, {0.1f, 0.06f, 0.18f, 1}, 5); }});
}

}  // namespace contentgen::art
