/*
 * Paints the parts of a prize machine as separate transparent pictures and wraps each in an
 * ArtJob. GachaPictures pairs names with paint functions, and AppendGachaJobs hands each pair to
 * PictureOut, whose job paints and encodes when it is run, not when it is planned. The painters
 * share no mutable state: each makes its own Image and draws back to front, so later shapes cover
 * earlier ones. The seed reaches only Prizes.
 */
#include "GachaArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "Draw.h"
#include "Palette.h"
#include "Rng.h"

namespace contentgen::art {
namespace {

// Same value as the default ink of InkStyle, for the capsule seam that is stroked directly; change
// both together.
const Rgb kInkC{0.09, 0.06, 0.13};

// The name forms both the job id and the output path, so two pictures must not share one. The path
// and the paint function are stored in the job by value, since it runs after this call has
// returned.
ArtJob PictureOut(const std::string& name, std::function<Image()> paint) {
  const std::string out = "builtin/Gacha/" + name + ".png";
  ArtJob job;
  job.id = "gacha:" + name;
  job.kind = "gacha";
  job.outputs = {out};
  job.run = [out, paint = std::move(paint)] { return std::vector<OutputFile>{{out, EncodePng(paint())}}; };
  return job;
}

Image Box() {
  const int w = 920, h = 1420;
  Image img(w, h);
  Ctx cr(img);
  // The 6-pixel inset leaves room for the outer half of the 10-pixel outline, 5 pixels, on all
  // sides.
  InkShape(
      cr, [&](cairo_t* c) { RoundedRect(c, 6, 6, w - 12, h - 12, 70); }, Hex(0xff6fb5),
      InkStyle{10, 0.2, 0.06, 0.04, 0.2});
  // Side pillars with rivets, a lower belly panel.
  for (double x : {18.0, w - 78.0}) {
    InkFill(
        cr, [&](cairo_t* c) { RoundedRect(c, x, 120, 60, h - 260, 26); }, Hex(0xd94a9a), InkStyle{0, 0.1, 0, 0, 0});
    for (int k = 0; k < 9; ++k) {
      // Rivets run from y 170 to 170 + 8 * 130 = 1210, within the pillar, which spans 120 to 1280.
      InkShape(
          cr, [&](cairo_t* c) { Ellipse(c, x + 30, 170 + k * 130, 10, 10); }, Hex(0xffd23f),
          InkStyle{3, 0.2, 0, 0, 0.4});
    }
  }
  InkShape(
      cr, [&](cairo_t* c) { RoundedRect(c, 100, h - 330, w - 200, 270, 40); }, Hex(0xb23a87),
      InkStyle{6, 0.15, 0, 0.05, 0});
  // Stars on the belly, clear of what the scene lays over it: the PRIZE label (left) and the prize
  // tray (right), in this picture's pixels.
  struct Box {
    // Left, top, right and bottom edges. Inside this function the name hides the Box function.
    double x0, y0, x1, y1;
  };
  const Box covered[] = {{70, 1245, 390, 1335}, {475, 1185, 905, 1395}};
  // Treats the star as a square reaching s in each direction. A star at (430, 1250) with s 20
  // spans 410 to 450 across, between the first area's end at 390 and the second's start at 475, so
  // it passes.
  const auto clear = [&](double x, double y, double s) {
    return std::none_of(std::begin(covered), std::end(covered),
                        [&](const Box& b) { return x + s > b.x0 && x - s < b.x1 && y + s > b.y0 && y - s < b.y1; });
  };
  // A fixed seed keeps the stars the same whatever seed the plan is given.
  Rng rng(71);
  // The limit on tries guarantees an end; if few positions pass, there are fewer than 7 stars.
  for (int placed = 0, tries = 0; placed < 7 && tries < 500; ++tries) {
    // Three numbers are drawn in this order even for a rejected star, so reordering them changes
    // the whole pattern.
    const double x = 140 + rng.Range(0, w - 280), y = h - 300 + rng.Range(0, 210), s = rng.Range(12, 26);
    if (!clear(x, y, s)) continue;
    ++placed;
    InkShape(
        cr, [&](cairo_t* c) { Star(c, x, y, 5, s * 0.45, s, -M_PI / 2); }, Hex(0xfff3b0), InkStyle{2, 0, 0, 0, 0});
  }
  return img;
}

Image Marquee() {
  const int w = 960, h = 220;
  Image img(w, h);
  Ctx cr(img);
  InkShape(
      cr, [&](cairo_t* c) { RoundedRect(c, 6, 6, w - 12, h - 12, 80); }, Hex(0xffd23f), InkStyle{8, 0.2, 0, 0.1, 0.3});
  InkShape(
      cr, [&](cairo_t* c) { RoundedRect(c, 28, 26, w - 56, h - 52, 62); }, Hex(0xff4fa3),
      InkStyle{5, 0.22, 0, 0.15, 0.35});
  // Diagonal candy stripes inside the sign.
  cairo_save(cr);
  RoundedRect(cr, 28, 26, w - 56, h - 52, 62);
  cairo_clip(cr);
  SetColor(cr, Rgb{1, 1, 1}, 0.09);
  // Starts at -h because each stripe leans right by the full height: the first runs from the
  // bottom at -220 to the top at 0, so the upper left corner is covered too. Stripes are 28 wide
  // with gaps of 28.
  for (int x = -h; x < w; x += 56) {
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + 28, h);
    cairo_line_to(cr, x + 28 + h, 0);
    cairo_line_to(cr, x + h, 0);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  return img;
}

Image Prizes(uint64_t seed) {
  const int w = 840, h = 300;
  Image img(w, h);
  Ctx cr(img);
  Rng rng(seed ^ 0x6ac4aULL);
  const Rgb palette[] = {Hex(0xff5a85), Hex(0x4fc8ff), Hex(0xffd23f), Hex(0x6be86b), Hex(0xb873ff), Hex(0xff8c33)};
  struct Capsule {
    // Centre and radius in pixels; seam is the angle of the dividing line in radians.
    double x, y, r, seam;
    int color;
  };
  std::vector<Capsule> caps;
  for (int i = 0; i < 46; ++i) {
    const double x = 30 + rng.Range(0, 780);
    // The heap is highest in the middle: its top is at 300 - 150 = 150 for x 420 and sinks towards
    // 217.5 at the sides.
    const double top = h - 150 * (0.55 + 0.45 * std::sin(x / w * M_PI));
    // Braces evaluate left to right, so the random draws keep a fixed order. The 6 must match the
    // number of palette entries. Capsules may hang over the bottom edge, where the picture cuts
    // them off.
    caps.push_back({x, top + rng.Range(0, h - top) + 20, 34 + rng.Range(0, 16), rng.Range(0, M_PI), i % 6});
  }
  // Higher capsules are drawn first so that lower ones lie in front of them.
  std::sort(caps.begin(), caps.end(), [](const Capsule& a, const Capsule& b) { return a.y < b.y; });
  for (const Capsule& c : caps) {
    InkShape(
        cr, [&](cairo_t* x) { Ellipse(x, c.x, c.y, c.r, c.r); }, Hex(0xf6f4ff), InkStyle{4, 0.2, 0.1, 0.1, 0.35});
    cairo_save(cr);
    // The 4-pixel outline reaches 2 pixels inwards, so clipping at r - 2 keeps the coloured half
    // off it.
    Ellipse(cr, c.x, c.y, c.r - 2, c.r - 2);
    cairo_clip(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, c.seam);
    // After the move and rotation, the seam is the line x = 0 and this rectangle covers one side
    // of it; the clip rounds it off.
    InkFill(
        cr, [&](cairo_t* x) { cairo_rectangle(x, 0, -c.r, c.r, 2 * c.r); }, palette[c.color],
        InkStyle{0, 0.22, 0.1, 0.1, 0.3});
    SetColor(cr, kInkC, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 0, -c.r);
    cairo_line_to(cr, 0, c.r);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  return img;
}

Image ClawHead() {
  Image img(150, 110);
  Ctx cr(img);
  // The mount ends at y 30 and the body starts at 22, so the body hides the joint.
  InkShape(
      cr, [](cairo_t* c) { RoundedRect(c, 59, 2, 32, 28, 6); }, Hex(0x8c8fa8), InkStyle{4, 0.15, 0, 0, 0});
  InkShape(
      cr, [](cairo_t* c) { RoundedRect(c, 14, 22, 122, 78, 28); }, Hex(0xe6e8f5), InkStyle{6, 0.25, 0.08, 0.1, 0.4});
  InkShape(
      cr, [](cairo_t* c) { Ellipse(c, 75, 60, 15, 15); }, Hex(0xff4d6a), InkStyle{4, 0.2, 0, 0, 0.5});
  return img;
}

Image Finger(bool left) {
  Image img(70, 170);
  Ctx cr(img);
  // The right finger is the left one mirrored: x 66 becomes 4. Shade and highlight flip as well,
  // because they are painted in the same mirrored coordinates.
  if (!left) {
    cairo_translate(cr, 70, 0);
    cairo_scale(cr, -1, 1);
  }
  InkShape(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 22, 14);
        cairo_line_to(c, 48, 14);
        cairo_line_to(c, 48, 128);
        cairo_line_to(c, 66, 140);
        cairo_line_to(c, 62, 162);
        cairo_line_to(c, 28, 156);
        cairo_line_to(c, 22, 136);
        cairo_close_path(c);
      },
      Hex(0xd3d6e8), InkStyle{5, 0.25, 0.12, 0.05, 0.3});
  InkShape(
      cr, [](cairo_t* c) { Ellipse(c, 35, 16, 13, 13); }, Hex(0xffc93f), InkStyle{4, 0.2, 0, 0, 0.4});
  return img;
}

Image Lever() {
  Image img(120, 300);
  Ctx cr(img);
  InkShape(
      cr, [](cairo_t* c) { RoundedRect(c, 49, 90, 22, 205, 10); }, Hex(0xd9dbe8), InkStyle{5, 0.3, 0.2, 0, 0.3});
  // The ball reaches down to y 110 and covers the top of the rod, which starts at 90.
  InkShape(
      cr, [](cairo_t* c) { Ellipse(c, 60, 58, 52, 52); }, Hex(0xff4d7a), InkStyle{6, 0.25, 0.12, 0.12, 0.5});
  return img;
}

Image LeverBase() {
  Image img(220, 120);
  Ctx cr(img);
  InkShape(
      cr, [](cairo_t* c) { RoundedRect(c, 6, 8, 208, 106, 53); }, Hex(0x4b4d66), InkStyle{6, 0.2, 0, 0.1, 0.2});
  InkShape(
      cr, [](cairo_t* c) { Ellipse(c, 110, 56, 28, 20); }, Hex(0x15121f), InkStyle{4, 0, 0, 0, 0});
  return img;
}

// Both states share the size and the base, so one can replace the other without a shift. Raised,
// the cap sits 18 pixels higher and shows the dark side below it; pressed, it drops to the base,
// darker and less glossy.
Image BigButton(bool pressed) {
  Image img(300, 300);
  Ctx cr(img);
  InkShape(
      cr, [](cairo_t* c) { Ellipse(c, 150, 160, 136, 132); }, Hex(0x4b4d66), InkStyle{7, 0.2, 0, 0.1, 0.2});
  const double lift = pressed ? 0 : 18;
  if (!pressed)
    InkShape(
        cr, [](cairo_t* c) { Ellipse(c, 150, 160, 108, 100); }, Hex(0x9b1028), InkStyle{5, 0, 0, 0, 0});
  InkShape(
      cr, [&](cairo_t* c) { Ellipse(c, 150, 160 - lift, 108, 100); }, pressed ? Hex(0xc41830) : Hex(0xf02038),
      InkStyle{5, 0.22, 0.1, 0.14, pressed ? 0.2 : 0.5});
  return img;
}

Image Tray() {
  Image img(420, 200);
  Ctx cr(img);
  InkShape(
      cr, [](cairo_t* c) { RoundedRect(c, 6, 6, 408, 188, 40); }, Hex(0x55577a), InkStyle{6, 0.2, 0, 0.1, 0.2});
  InkShape(
      cr, [](cairo_t* c) { RoundedRect(c, 40, 42, 340, 132, 30); }, Hex(0x140f24), InkStyle{5, 0, 0, 0, 0});
  SetColor(cr, Rgb{1, 1, 1}, 0.08);
  RoundedRect(cr, 52, 50, 316, 30, 14);
  cairo_fill(cr);
  return img;
}

}  // namespace

// The seed is captured by value, so the paint functions stay usable after this returns.
std::vector<std::pair<std::string, std::function<Image()>>> GachaPictures(uint64_t seed) {
  return {{"Box", Box},
          {"Marquee", Marquee},
          {"Prizes", [seed] { return Prizes(seed); }},
          {"Claw", ClawHead},
          {"FingerLeft", [] { return Finger(true); }},
          {"FingerRight", [] { return Finger(false); }},
          {"Lever", Lever},
          {"LeverBase", LeverBase},
          {"Button", [] { return BigButton(false); }},
          {"ButtonPressed", [] { return BigButton(true); }},
          {"Tray", Tray}};
}

void AppendGachaJobs(std::vector<ArtJob>& plan, uint64_t seed) {
  // The temporary list lives until the loop ends, so each paint function can be moved out of it.
  // Jobs already in the plan stay in front.
  for (auto& [name, paint] : GachaPictures(seed)) plan.push_back(PictureOut(name, std::move(paint)));
}

}  // namespace contentgen::art
