// The playground's pictures: tiles, covers, tabs, the play badges, the speech bubble and the deck.
#include <algorithm>
#include <cmath>

#include "UiSheets.h"

namespace contentgen::art {
namespace {

using namespace ui;

// Describes the playground's pictures as names paired with paint callbacks, which do their work
// only when they are run. Most are rounded panels made through a few helpers that fix the border
// and the radius, so related pictures differ only in size and colour. The play badge, the bubble
// and the slash are computed pixel by pixel: a signed distance, negative inside, becomes alpha
// through Coverage, and Over stacks the layers. Pictures meant to lie on one another agree through
// equal sizes written at each entry, so a new tile size has to be repeated in its frame, ring and
// cover.
constexpr Color kInk{0.12f, 0.08f, 0.22f, 1};

Color Over(Color under, Color over, float cover) {
  const float a = over.a * cover;
  const float outA = a + under.a * (1 - a);
  // Nothing visible in either layer means no alpha to divide by, so the result is plain
  // transparent black.
  if (outA <= 0) return {0, 0, 0, 0};
  return {(over.r * a + under.r * under.a * (1 - a)) / outA, (over.g * a + under.g * under.a * (1 - a)) / outA,
          (over.b * a + under.b * under.a * (1 - a)) / outA, outA};
}

// The shared look of tiles and buttons: a gradient inside a 7-pixel ink border. With transparent
// gradient colours only the border is left, which is how NoteTileFrame is made.
Pixels Tile(int w, int h, Color top, Color bottom, float radius = 40) {
  return RoundedPanel(
      {.width = w, .height = h, .radius = radius, .top = top, .bottom = bottom, .border = kInk, .borderWidth = 7});
}

// Its fill has alpha 0.78 at the top and 0.86 at the bottom, so the tile underneath still shows
// faintly.
Pixels Cover(int w, int h) {
  return RoundedPanel({.width = w,
                       .height = h,
                       .radius = 40,
                       .top = {0.06f, 0.03f, 0.12f, 0.78f},
                       .bottom = {0.10f, 0.05f, 0.18f, 0.86f},
                       .border = {1, 1, 1, 0.55f},
                       .borderWidth = 5});
}

// The same border and radius as Cover but with an opaque fill, which hides what it is laid on.
Pixels SolidCover(int w, int h) {
  return RoundedPanel({.width = w,
                       .height = h,
                       .radius = 40,
                       .top = {0.16f, 0.11f, 0.27f, 1},
                       .bottom = {0.10f, 0.06f, 0.19f, 1},
                       .border = {1, 1, 1, 0.55f},
                       .borderWidth = 5});
}

// Both states get the same shape and differ only in their gradient. A radius of 0.45 of the
// height, 43.2 for a 96-pixel tab, stops just short of fully round ends.
Pixels Tab(int w, int h, bool on) {
  return on ? Tile(w, h, {1.0f, 0.86f, 0.30f, 1}, {1.0f, 0.56f, 0.12f, 1}, h * 0.45f)
            : Tile(w, h, {0.36f, 0.30f, 0.56f, 1}, {0.22f, 0.17f, 0.38f, 1}, h * 0.45f);
}

Pixels PlayBadge(int size, Color colour) {
  const float s = static_cast<float>(size);
  return PaintedPicture(size, size, [s, colour](float x, float y) {
    // The 2 pixels taken off the radius leave room for the soft edge inside the picture.
    const float cx = s / 2, cy = s / 2, r = s / 2 - 2;
    const float d = std::hypot(x - cx, y - cy);
    Color c{0, 0, 0, 0};
    // The ink disc lies under a coloured one 7 pixels smaller, so a 7-pixel rim stays visible. For
    // size 120 the radii are 58 and 51.
    c = Over(c, kInk, Coverage(d - r));
    // The highlight amount grows towards the top and is held between 0 and 0.5. At size 120 it is
    // 0.5 from y = 24 upwards, 0.2 at the centre and 0 from y = 84 down.
    c = Over(c, Mix(colour, Color{1, 1, 1, 1}, std::clamp((cy - y) / s + 0.2f, 0.f, 0.5f)), Coverage(d - (r - 7)));
    // A play triangle, a little right of centre.
    const float tx = x - cx - s * 0.05f, ty = y - cy, k = s * 0.26f;
    // The triangle is the overlap of a left edge and two slanted edges, which abs(ty) folds into
    // one. The factors 0.5 and 0.866 form a unit normal, so the distance is in pixels. At size
    // 120, k is 31.2: the left edge lies at tx = -18.7 and the tip at tx = 0.55k / 0.5 = 34.3.
    const float edge = std::max({-tx - k * 0.6f, (tx * 0.5f + std::abs(ty) * 0.866f) - k * 0.55f});
    c = Over(c, Color{1, 1, 1, 1}, Coverage(edge));
    return c;
  });
}

// Builds the silhouette from a rounded body and a tail that takes the lowest 34 pixels of the
// height. At 440 x 150 the body's box is 116 high, and its edge is inset 4 pixels from that box.
Pixels Bubble(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), tail = 34;
  return PaintedPicture(w, h, [fw, fh, tail](float x, float y) {
    const float bodyH = fh - tail, r = 34;
    // Rounded body on top, a small triangle below its middle.
    const float qx = std::abs(x - fw / 2) - (fw / 2 - r - 4), qy = std::abs(y - bodyH / 2) - (bodyH / 2 - r - 4);
    const float body = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
    // Tail coordinates: ty counts down from 6 pixels above the body box's lower end, which is 2
    // pixels inside the body's edge, so the two shapes overlap. abs makes the tail symmetric.
    const float ty = y - (bodyH - 6), tx = std::abs(x - fw / 2);
    // The half width shrinks by 0.8 per pixel, from 27.2 at ty = 0 to 3.2 at ty = 30, where the
    // tail is cut off flat. In the 150-pixel bubble that is y = 140.
    const float tri = std::max(tx - (tail - ty) * 0.8f, std::max(-ty, ty - tail + 4));
    const float shape = std::min(body, tri);
    Color c = Over(Color{0, 0, 0, 0}, kInk, Coverage(shape));
    // Adding 5 to the distance pulls the edge inwards, so the white fill leaves ink showing round
    // the outside.
    return Over(c, Color{1, 1, 1, 1}, Coverage(shape + 5));
  });
}

Pixels Slash(int size) {
  const float s = static_cast<float>(size);
  return PaintedPicture(size, size, [s](float x, float y) {
    // The distance from the diagonal that runs from top left to bottom right. `along` measures the
    // other way, from the centre along that diagonal. Dividing by the root of 2 turns both into
    // pixels.
    const float d = std::abs((x - s / 2) - (y - s / 2)) / 1.4142f;
    const float along = std::abs((x - s / 2) + (y - s / 2)) / 1.4142f;
    // Limits the bar to 9 pixels either side of the diagonal and to 0.42 of the size each way
    // along it, so at 130 it is 18 wide and about 109 long.
    const float shape = std::max(d - 9, along - s * 0.42f);
    // Subtracting 4 enlarges the bar for a white rim. It must be painted before the red, which
    // would otherwise be covered.
    Color c = Over(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, Coverage(shape - 4));
    return Over(c, Color{1, 0.2f, 0.25f, 1}, Coverage(shape));
  });
}

Pixels Deck(int w, int h) {
  return RoundedPanel({.width = w,
                       .height = h,
                       .radius = 60,
                       .top = {0.20f, 0.12f, 0.36f, 0.94f},
                       .bottom = {0.08f, 0.05f, 0.16f, 0.97f},
                       .border = {1, 0.85f, 0.35f, 0.9f},
                       .borderWidth = 6});
}

}  // namespace

// Appends the entries to `out` without painting them or touching what is already there. The
// callbacks capture nothing, so they can run after this function has returned.
void AddPlaygroundPictures(std::vector<UiPicture>& out) {
  out.push_back({"UI/Playground/NoteTile", [] { return Tile(150, 190, {1, 1, 1, 1}, {0.86f, 0.86f, 0.92f, 1}, 30); }});
  out.push_back({"UI/Playground/NoteTileFrame", [] { return Tile(150, 190, {0, 0, 0, 0}, {0, 0, 0, 0}, 30); }});
  // Has NoteTile's size and radius with a clear middle. Its border of 12 is wider than the tile's
  // 7, so laid on top it covers the ink edge.
  out.push_back({"UI/Playground/NoteRing", [] {
                   return RoundedPanel({.width = 150,
                                        .height = 190,
                                        .radius = 30,
                                        .top = {0, 0, 0, 0},
                                        .bottom = {0, 0, 0, 0},
                                        .border = {1, 0.45f, 0.05f, 1},
                                        .borderWidth = 12});
                 }});
  out.push_back({"UI/Playground/NoteCover", [] { return Cover(150, 190); }});
  out.push_back({"UI/Playground/NotePrice", [] { return Tile(124, 52, {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}, 24); }});
  out.push_back({"UI/Playground/NoteSheet", [] {
                   return Tile(1040, 340, {0.26f, 0.18f, 0.46f, 0.97f}, {0.13f, 0.08f, 0.26f, 0.97f}, 44);
                 }});
  out.push_back({"UI/Playground/NoteTab", [] { return Tab(140, 90, false); }});
  out.push_back({"UI/Playground/NoteTabOn", [] { return Tab(140, 90, true); }});
  // The size and the radius of 40 match the Control tiles further down, which rely on Tile's
  // default radius. Changing that default would leave their corners out of step with this cover.
  out.push_back({"UI/Playground/ControlCover", [] { return SolidCover(300, 190); }});
  out.push_back({"UI/Playground/Bubble", [] { return Bubble(440, 150); }});
  out.push_back({"UI/Playground/Deck", [] { return Deck(1064, 790 + 30); }});
  out.push_back({"UI/Playground/MusicOff", [] { return Slash(130); }});
  out.push_back({"UI/Playground/PlayAsDad", [] { return PlayBadge(120, {1, 0.30f, 0.45f, 1}); }});
  out.push_back({"UI/Playground/PlayAsBf", [] { return PlayBadge(120, {0.25f, 0.75f, 1, 1}); }});
  out.push_back({"UI/Playground/ChooseNotes", [] {
                   return Tile(440, 104, {0.95f, 0.55f, 1, 1}, {0.62f, 0.22f, 0.86f, 1}, 46);
                 }});
  out.push_back({"UI/Playground/AutoPlay", [] {
                   return Tile(300, 110, {0.95f, 0.55f, 1, 1}, {0.62f, 0.22f, 0.86f, 1}, 46);
                 }});
  out.push_back({"UI/Playground/Pause", [] {
                   return Tile(300, 110, {1, 0.72f, 0.30f, 1}, {0.95f, 0.38f, 0.10f, 1}, 46);
                 }});
  out.push_back({"UI/Playground/Reset", [] {
                   return Tile(300, 110, {0.35f, 0.80f, 1, 1}, {0.10f, 0.45f, 0.90f, 1}, 46);
                 }});
  out.push_back({"UI/Playground/EffectTile", [] {
                   return Tile(180, 170, {1, 1, 1, 1}, {0.86f, 0.86f, 0.92f, 1}, 30);
                 }});
  out.push_back({"UI/Playground/EffectTileOn", [] {
                   return Tile(180, 170, {0.62f, 0.52f, 0.95f, 1}, {0.40f, 0.30f, 0.78f, 1}, 30);
                 }});
  // The effect tiles' counterpart of NoteRing: it repeats their 180 x 170 size and radius 30.
  out.push_back({"UI/Playground/EffectRing", [] {
                   return RoundedPanel({.width = 180,
                                        .height = 170,
                                        .radius = 30,
                                        .top = {0, 0, 0, 0},
                                        .bottom = {0, 0, 0, 0},
                                        .border = {1, 0.45f, 0.05f, 1},
                                        .borderWidth = 12});
                 }});
  out.push_back({"UI/Playground/EffectCover", [] { return Cover(180, 170); }});
  out.push_back({"UI/Playground/EffectPrice", [] { return Tile(124, 48, {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}, 22); }});
  out.push_back({"UI/Playground/Tab", [] { return Tab(240, 96, false); }});
  out.push_back({"UI/Playground/TabOn", [] { return Tab(240, 96, true); }});
  out.push_back({"UI/Playground/CoinBadge", [] {
                   return Tile(250, 92, {0.22f, 0.14f, 0.40f, 0.95f}, {0.12f, 0.07f, 0.24f, 0.95f}, 44);
                 }});
  // Takes the 240 x 96 size of Tab and TabOn, so it spans the tab in either state.
  out.push_back({"UI/Playground/TabCover", [] { return SolidCover(240, 96); }});
  out.push_back({"UI/Playground/GachaBadge", [] { return Disc(48, {1, 0.2f, 0.3f, 1}, {1, 1, 1, 1}, 5); }});
  out.push_back({"UI/Playground/ControlBlue", [] {
                   return Tile(300, 190, {0.35f, 0.80f, 1, 1}, {0.10f, 0.45f, 0.90f, 1});
                 }});
  out.push_back({"UI/Playground/ControlOrange", [] {
                   return Tile(300, 190, {1, 0.72f, 0.30f, 1}, {0.95f, 0.38f, 0.10f, 1});
                 }});
  out.push_back({"UI/Playground/ControlGreen", [] {
                   return Tile(300, 190, {0.55f, 0.95f, 0.45f, 1}, {0.13f, 0.62f, 0.22f, 1});
                 }});
}

}  // namespace contentgen::art
