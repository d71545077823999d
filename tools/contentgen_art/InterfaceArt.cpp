/*
 * Paints interface pictures onto cairo canvases and hands them out by resource path. One table
 * maps a path to a painter without arguments; the list of names and the lookup by name both read
 * it, so a new entry shows up in both at once. The painters share a few families of helpers
 * (words, buttons, panels, bars) that stack shapes from back to front, so later shapes cover
 * earlier ones. Table pictures use fixed sizes and colours and come out the same for any seed.
 * Character and mod icons bypass the table: their look comes from a key and the seed.
 */
#include "InterfaceArt.h"

#include <cmath>
#include <functional>
#include <map>

#include "CharacterPainter.h"
#include "CharacterStyle.h"
#include "Rng.h"

namespace contentgen::art {
namespace {

// Taken from the default InkStyle, so that edges stroked by hand here match the ink of shapes
// drawn with that style.
const Rgb kInk = InkStyle{}.ink;

// Draws the text twice around the canvas centre, the first time in solid ink as the shadow.
// Nothing here measures the text against w and h, so a longer word or a larger size needs a larger
// canvas in the table; "GO!" at size 170 gets 460 x 240.
Image Word(const std::string& text, int w, int h, Rgb fill, double size, double slant = 0.0) {
  Image img(w, h);
  Ctx cr(img);
  // a soft drop shadow, then outlined glossy letters
  cairo_save(cr);
  // The shift lasts only until the restore below; without that pair the coloured word would move
  // along with its shadow and hide it.
  cairo_translate(cr, 6, 8);
  InkText(cr, text, w / 2.0, h / 2.0, size, kInk, kInk, size * 0.09, slant);
  cairo_restore(cr);
  InkText(cr, text, w / 2.0, h / 2.0, size, fill, kInk, size * 0.08, slant);
  return img;
}

// Builds the button from the back: a darker lip, the body, a pale gloss, then icon and label. For
// h = 160 the lip ends at y = 156 and the body at y = 146, so 10 pixels of lip stay visible below.
// Icon and label are centred on (h - 14) / 2, which keeps them on the raised body and not on the
// middle of the canvas.
Image Button(int w, int h, Rgb color, const std::function<void(cairo_t*, double, double)>& icon,
             const std::string& label) {
  Image img(w, h);
  Ctx cr(img);
  const double r = h * 0.32;
  // base (darker lip), body, gloss
  InkShape(
      cr, [&](cairo_t* c) { RoundedRect(c, 4, 10, w - 8, h - 14, r); }, Tone(color, -0.35), InkStyle{5, 0, 0, 0, 0});
  InkShape(
      cr, [&](cairo_t* c) { RoundedRect(c, 4, 4, w - 8, h - 18, r); }, color, InkStyle{5, 0.18, 0, 0.18, 0});
  SetColor(cr, Rgb{1, 1, 1}, 0.28);
  RoundedRect(cr, 16, 10, w - 32, (h - 18) * 0.38, r * 0.7);
  cairo_fill(cr);
  double textX = w / 2.0;
  // An empty std::function throws when called, and the table passes nullptr for buttons without an
  // icon, hence the test.
  if (icon) {
    // With a label the icon sits near the left end and the text moves right to make room. For 440
    // x 160 the icon is centred at x = 99.2 and the text at (440 + 144) / 2 = 292, where without
    // an icon it would be at 220.
    const double ix = label.empty() ? w / 2.0 : h * 0.62;
    icon(cr, ix, (h - 14) / 2.0);
    textX = label.empty() ? textX : (w + h * 0.9) / 2.0;
  }
  // With neither icon nor label the button stays a blank coloured face, as "UI/ButtonOk" does.
  if (!label.empty()) InkText(cr, label, textX, (h - 14) / 2.0, h * 0.36, Hex(0xffffff), kInk, h * 0.035);
  return img;
}

// The triangle runs from 0.5 s left of x to 0.65 s right of it, yet its centre of mass lies about
// 0.12 s to the left. The round resume button therefore passes x = 0.1 r to make the triangle look
// centred.
void PlayIcon(cairo_t* cr, double x, double y, double s) {
  InkShape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, x - s * 0.5, y - s * 0.6);
        cairo_line_to(c, x + s * 0.65, y);
        cairo_line_to(c, x - s * 0.5, y + s * 0.6);
        cairo_close_path(c);
      },
      Hex(0xffffff), InkStyle{4, 0.1, 0.1, 0.1, 0});
}

// Camera body and lens are separate shapes, from x - 0.7 s to x + 0.3 s and from x + 0.35 s to x +
// 0.75 s. The whole reaches slightly further right of x than left, which matters when choosing x
// and s for a narrow canvas.
void VideoIcon(cairo_t* cr, double x, double y, double s) {
  InkShape(
      cr, [&](cairo_t* c) { RoundedRect(c, x - s * 0.7, y - s * 0.45, s * 1.0, s * 0.9, s * 0.15); }, Hex(0xffffff),
      InkStyle{4, 0.1, 0.1, 0.1, 0});
  InkShape(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, x + s * 0.35, y - s * 0.1);
        cairo_line_to(c, x + s * 0.75, y - s * 0.4);
        cairo_line_to(c, x + s * 0.75, y + s * 0.4);
        cairo_line_to(c, x + s * 0.35, y + s * 0.1);
        cairo_close_path(c);
      },
      Hex(0xffffff), InkStyle{4, 0.1, 0.1, 0.1, 0});
}

// The canvas is 8 pixels taller than wide because the darker disc behind the face is the same
// circle moved down by 8. For size 140 the radius is 65, the face ends at y = 135 and the lip at y
// = 143. Unlike Button, this calls the icon without testing it, so the icon must not be empty.
Image RoundButton(int size, Rgb color, const std::function<void(cairo_t*, double)>& icon) {
  Image img(size, size + 8);
  Ctx cr(img);
  const double r = size / 2.0 - 5;
  InkShape(
      cr, [&](cairo_t* c) { Ellipse(c, size / 2.0, size / 2.0 + 8, r, r); }, Tone(color, -0.35),
      InkStyle{5, 0, 0, 0, 0});
  InkShape(
      cr, [&](cairo_t* c) { Ellipse(c, size / 2.0, size / 2.0, r, r); }, color, InkStyle{5, 0.2, 0.1, 0.15, 0.35});
  // The icon painter gets the face's centre as its origin and the radius as its unit, so one icon
  // fits any button size. The shift is never undone, so anything added after the icon would be
  // drawn in moved coordinates.
  cairo_translate(cr, size / 2.0, size / 2.0);
  icon(cr, r);
  return img;
}

// Three nested shapes around one centre: rim, inner disc at 0.72 of the radius, and a star
// reaching half the radius. The star starts at -90 degrees, which points up because y grows
// downwards.
Image Coin(int size) {
  Image img(size, size);
  Ctx cr(img);
  const double c = size / 2.0, r = size / 2.0 - 5;
  InkShape(
      cr, [&](cairo_t* x) { Ellipse(x, c, c, r, r); }, Hex(0xf5b400), InkStyle{5, 0.25, 0.12, 0.12, 0.4});
  InkShape(
      cr, [&](cairo_t* x) { Ellipse(x, c, c, r * 0.72, r * 0.72); }, Hex(0xffd23f), InkStyle{3, 0.15, -0.1, -0.1, 0});
  InkShape(
      cr, [&](cairo_t* x) { Star(x, c, c, 5, r * 0.22, r * 0.5, -M_PI / 2); }, Hex(0xfff3b0),
      InkStyle{3, 0.1, 0, 0, 0});
  return img;
}

// Coordinates are written on a 100 x 100 grid and multiplied by s, so a size of 160 gives s = 1.6.
// Two heads, two stems and the slanted beam go into a single path and are painted as one shape.
Image MusicNote(int size) {
  Image img(size, size);
  Ctx cr(img);
  const double s = size / 100.0;
  InkShape(
      cr,
      [&](cairo_t* c) {
        Ellipse(c, 30 * s, 76 * s, 17 * s, 13 * s);
        Ellipse(c, 74 * s, 66 * s, 17 * s, 13 * s);
        cairo_new_sub_path(c);
        cairo_rectangle(c, 41 * s, 18 * s, 8 * s, 58 * s);
        cairo_rectangle(c, 85 * s, 10 * s, 8 * s, 56 * s);
        cairo_move_to(c, 41 * s, 18 * s);
        cairo_line_to(c, 93 * s, 8 * s);
        cairo_line_to(c, 93 * s, 22 * s);
        cairo_line_to(c, 41 * s, 32 * s);
        cairo_close_path(c);
      },
      Hex(0x34c6ff), InkStyle{5 * s, 0.2, 0.1, 0.1, 0.35});
  return img;
}

// Uses the same 100-unit grid as MusicNote. The shackle must come before the body: its legs reach
// down to y = 52 while the body starts at y = 46, so the body hides their ends.
Image Lock(int size) {
  Image img(size, size);
  Ctx cr(img);
  const double s = size / 100.0;
  cairo_save(cr);
  SetColor(cr, kInk);
  cairo_set_line_width(cr, 20 * s);
  // From pi to 2 pi the arc passes over the top, as y grows downwards, and ends at the right,
  // where the line goes on as the right leg. The left leg needs its own sub-path.
  cairo_arc(cr, 50 * s, 42 * s, 22 * s, M_PI, 2 * M_PI);
  cairo_line_to(cr, 72 * s, 52 * s);
  cairo_move_to(cr, 28 * s, 52 * s);
  cairo_line_to(cr, 28 * s, 42 * s);
  cairo_stroke(cr);
  SetColor(cr, Hex(0xb8c2d0));
  cairo_set_line_width(cr, 10 * s);
  // The stroke above used up the path, so it is built again. At half the width this pass leaves 5
  // units of ink on either side of the metal.
  cairo_arc(cr, 50 * s, 42 * s, 22 * s, M_PI, 2 * M_PI);
  cairo_line_to(cr, 72 * s, 52 * s);
  cairo_move_to(cr, 28 * s, 52 * s);
  cairo_line_to(cr, 28 * s, 42 * s);
  cairo_stroke(cr);
  cairo_restore(cr);
  InkShape(
      cr, [&](cairo_t* c) { RoundedRect(c, 16 * s, 46 * s, 68 * s, 48 * s, 10 * s); }, Hex(0xffc83d),
      InkStyle{5 * s, 0.25, 0.1, 0.15, 0.35});
  InkShape(
      cr,
      [&](cairo_t* c) {
        Ellipse(c, 50 * s, 64 * s, 7 * s, 7 * s);
        cairo_new_sub_path(c);
        cairo_rectangle(c, 47 * s, 64 * s, 6 * s, 16 * s);
      },
      kInk, InkStyle{0, 0, 0, 0, 0});
  return img;
}

// The radii follow the shorter side, so the star fits canvases that are not square. For 130 x 130
// the points reach 62.4 of the 65 pixels available, which leaves just enough for the outline.
Image Badge(const std::string& text, int w, int h, Rgb color) {
  Image img(w, h);
  Ctx cr(img);
  InkShape(
      cr, [&](cairo_t* c) { Star(c, w / 2.0, h / 2.0, 12, std::min(w, h) * 0.38, std::min(w, h) * 0.48, 0); }, color,
      InkStyle{4, 0.2, 0.1, 0.1, 0.3});
  InkText(cr, text, w / 2.0, h / 2.0, h * 0.3, Hex(0xffffff), kInk, h * 0.03, -0.1);
  return img;
}

Image Panel(int w, int h, double radius, Rgb fill, double alpha, bool header) {
  Image img(w, h);
  Ctx cr(img);
  // The panel is painted opaque into a group, and the finished group is laid down once with alpha.
  // Applying alpha to each shape instead would let the fill show through the outline and the
  // header wherever they overlap.
  cairo_push_group(cr);
  InkShape(
      cr, [&](cairo_t* c) { RoundedRect(c, 5, 5, w - 10, h - 10, radius); }, fill, InkStyle{7, 0.1, 0, 0.04, 0});
  // The header band has a fixed height of 130 from y = 22 and does not shrink with h, so only tall
  // panels should ask for it. The pale inner frame comes with it.
  if (header) {
    InkFill(
        cr, [&](cairo_t* c) { RoundedRect(c, 24, 22, w - 48, 130, radius * 0.6); }, Tone(fill, -0.12),
        InkStyle{0, 0.08, 0, 0.1, 0.15});
    SetColor(cr, Rgb{1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 6);
    RoundedRect(cr, 22, 22, w - 44, h - 44, radius * 0.8);
    cairo_stroke(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  return img;
}

// Twelve wedges of 15 degrees start every 30 degrees, so rays and gaps are equally wide. The
// gradient reaches zero alpha at half the canvas size, so the rays fade out before the border cuts
// them.
Image LightRays(int size) {
  Image img(size, size);
  Ctx cr(img);
  const double c = size / 2.0;
  for (int i = 0; i < 12; ++i) {
    const double a0 = i * M_PI / 6, a1 = a0 + M_PI / 12;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0.0);
    cairo_set_source(cr, g);
    // Starting at the centre makes cairo join it to the arc's first point, which gives the wedge
    // its first straight side; closing the path gives the second.
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, c, a0, a1);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so dropping ours here is fine; without
    // this call each ray would leak one.
    cairo_pattern_destroy(g);
  }
  return img;
}

// With frameOnly the fill argument is ignored, which is why the table passes Hex(0). That variant
// is still a filled dark pill and not a hollow ring, so it would cover a coloured fill lying under
// it. At 760 x 44 against 740 x 28 it leaves 10 pixels at the ends and 8 above and below a centred
// fill.
Image Bar(int w, int h, Rgb fill, bool frameOnly) {
  Image img(w, h);
  Ctx cr(img);
  if (frameOnly) {
    InkShape(
        cr, [&](cairo_t* c) { RoundedRect(c, 3, 3, w - 6, h - 6, h / 2.0 - 3); }, Hex(0x2b2533),
        InkStyle{6, 0, 0, 0, 0});
  } else {
    InkFill(
        cr, [&](cairo_t* c) { RoundedRect(c, 0, 0, w, h, h / 2.0); }, fill, InkStyle{0, 0.2, 0, 0.3, 0.4});
  }
  return img;
}

// Any number other than 1 gives the violet card with a "2".
Image PlayPicture(int which) {
  Image img(260, 200);
  Ctx cr(img);
  const Rgb color = which == 1 ? Hex(0x35c94a) : Hex(0x9b59ff);
  InkShape(
      cr, [&](cairo_t* c) { RoundedRect(c, 8, 8, 244, 184, 40); }, color, InkStyle{6, 0.2, 0.05, 0.15, 0.3});
  PlayIcon(cr, 100, 100, 70);
  InkText(cr, which == 1 ? "1" : "2", 190, 130, 70, Hex(0xffd23f), kInk, 6);
  return img;
}

// A category's banner (the hub's header and the category popup): a glossy band in the category's
// colours with soft diagonal stripes, a few sparkles and the category's emblem near its left end.
// The words are written over it by the game.
Image CategoryBanner(const std::string& category) {
  constexpr int w = 740, h = 180;
  // This violet stays for a category not named below; such a banner also gets no emblem, since the
  // chain at the end has no fallback.
  Rgb base = Hex(0x9b7bff);
  if (category == "TRENDING") base = Hex(0xff4fa3);
  if (category == "POPULAR") base = Hex(0xffa51f);
  if (category == "VANILLA") base = Hex(0x3f9dff);
  if (category == "GAME") base = Hex(0x35c94a);
  Image img(w, h);
  Ctx cr(img);
  const double r = 62;
  // One path serves the fill, the clip and the final outline, so their edges coincide. It has to
  // be called again before each use because cairo clears the path after filling, clipping or
  // stroking.
  auto body = [&](cairo_t* c) { RoundedRect(c, 5, 5, w - 10, h - 14, r); };
  InkShape(
      cr, [&](cairo_t* c) { RoundedRect(c, 5, 12, w - 10, h - 17, r); }, Tone(base, -0.38), InkStyle{6, 0, 0, 0, 0});
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  const Rgb top = Tone(base, 0.28), bottom = Tone(base, -0.12);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  body(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // stripes and sparkles, kept inside the band
  cairo_save(cr);
  body(cr);
  cairo_clip(cr);
  SetColor(cr, Rgb{1, 1, 1}, 0.10);
  // Stripes lean right by h on their way up, so the first starts at x = -180 to reach the top edge
  // at x = 0; starting at 0 would leave the upper left corner bare.
  for (double x = -h; x < w; x += 70) {
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + 30, h);
    cairo_line_to(cr, x + 30 + h, 0);
    cairo_line_to(cr, x + h, 0);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  // Each row is x, y and size; size 9 gives a four-pointed star with radii 3.15 and 14.4. They
  // start at x = 250, clear of the emblem around x = 74.
  const double sparkles[][3] = {{560, 48, 9}, {640, 120, 6}, {250, 140, 5}, {470, 30, 5}, {690, 58, 4}};
  for (const auto& s : sparkles) {
    Star(cr, s[0], s[1], 4, s[2] * 0.35, s[2] * 1.6, 0);
    SetColor(cr, Rgb{1, 1, 1}, 0.7);
    cairo_fill(cr);
  }
  SetColor(cr, Rgb{1, 1, 1}, 0.26);
  RoundedRect(cr, 26, 14, w - 52, (h - 14) * 0.36, r * 0.6);
  cairo_fill(cr);
  cairo_restore(cr);
  // Stroked only after the restore has lifted the clip, which would otherwise cut away the outer
  // half of the 8-pixel line.
  body(cr);
  SetColor(cr, kInk);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);

  // the emblem
  const double ex = 74, ey = (h - 9) / 2.0, s = 50;
  const Rgb light = Hex(0xfff3b0), white = Hex(0xffffff);
  if (category == "TRENDING") {  // a flame
    // The first two curves run down the right side and up the left; the third bends back to the
    // tip and cuts the notch between the flame's two tongues.
    InkShape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, ex, ey - s);
          cairo_curve_to(c, ex + s * 0.9, ey - s * 0.2, ex + s * 0.8, ey + s * 0.9, ex, ey + s * 0.9);
          cairo_curve_to(c, ex - s * 0.8, ey + s * 0.9, ex - s * 0.9, ey + s * 0.1, ex - s * 0.35, ey - s * 0.35);
          cairo_curve_to(c, ex - s * 0.3, ey - s * 0.05, ex - s * 0.1, ey + s * 0.05, ex, ey - s);
          cairo_close_path(c);
        },
        Hex(0xffd23f), InkStyle{5, 0.2, 0.1, 0.1, 0.3});
    InkFill(
        cr, [&](cairo_t* c) { Ellipse(c, ex, ey + s * 0.45, s * 0.32, s * 0.4); }, Hex(0xff7a2f),
        InkStyle{0, 0, 0, 0, 0});
  } else if (category == "POPULAR") {  // a star
    InkShape(
        cr, [&](cairo_t* c) { Star(c, ex, ey + 4, 5, s * 0.45, s, -M_PI / 2); }, light,
        InkStyle{5, 0.2, 0.1, 0.1, 0.35});
  } else if (category == "VANILLA") {  // an ice-cream cone
    // The cone goes first so that the scoop covers its flat top: the cone starts at ey - 0.05 s
    // and the scoop reaches down to ey + 0.2 s.
    InkShape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, ex - s * 0.55, ey - s * 0.05);
          cairo_line_to(c, ex + s * 0.55, ey - s * 0.05);
          cairo_line_to(c, ex, ey + s);
          cairo_close_path(c);
        },
        Hex(0xe0a050), InkStyle{5, 0.2, 0.1, 0.1, 0.2});
    InkShape(
        cr, [&](cairo_t* c) { Ellipse(c, ex, ey - s * 0.3, s * 0.62, s * 0.5); }, Hex(0xfff6dc),
        InkStyle{5, 0.15, 0.1, 0.1, 0.4});
  } else if (category == "GAME") {  // a game pad
    InkShape(
        cr, [&](cairo_t* c) { RoundedRect(c, ex - s, ey - s * 0.5, s * 2, s * 1.1, s * 0.5); }, white,
        InkStyle{5, 0.18, 0.1, 0.1, 0.3});
    InkFill(
        cr,
        [&](cairo_t* c) {
          // The two bars cross at (ex - 0.43 s, ey + 0.02 s); move both together or the cross goes
          // lopsided.
          cairo_rectangle(c, ex - s * 0.68, ey - s * 0.06, s * 0.5, s * 0.16);
          cairo_rectangle(c, ex - s * 0.51, ey - s * 0.23, s * 0.16, s * 0.5);
        },
        kInk, InkStyle{0, 0, 0, 0, 0});
    InkFill(
        cr, [&](cairo_t* c) { Ellipse(c, ex + s * 0.45, ey - s * 0.12, s * 0.12, s * 0.12); }, Hex(0xff4f6d),
        InkStyle{0, 0, 0, 0, 0});
    InkFill(
        cr, [&](cairo_t* c) { Ellipse(c, ex + s * 0.7, ey + s * 0.12, s * 0.12, s * 0.12); }, Hex(0x3f9dff),
        InkStyle{0, 0, 0, 0, 0});
  }
  return img;
}

using Painter = std::function<Image()>;

// Built on the first call and kept for the whole run. It stores painters and not pictures, so
// nothing is drawn until a painter is called. The map sorts by path, so the order of the entries
// below has no effect on the list of names.
const std::map<std::string, Painter>& Table() {
  static const std::map<std::string, Painter> table = {
      {"UI/Countdown/ready", [] { return Word("READY?", 620, 220, Hex(0x4fd1ff), 120, -0.15); }},
      {"UI/Countdown/set", [] { return Word("SET...", 520, 220, Hex(0xffd23f), 130, -0.15); }},
      {"UI/Countdown/go", [] { return Word("GO!", 460, 240, Hex(0xff4f6d), 170, -0.15); }},
      {"UI/Judgement/SICK", [] { return Word("SICK!!", 460, 170, Hex(0xff4fd8), 100, -0.18); }},
      {"UI/Judgement/GOOD", [] { return Word("GOOD!", 440, 170, Hex(0x4fe06b), 100, -0.18); }},
      {"UI/Judgement/BAD", [] { return Word("BAD", 340, 170, Hex(0xffa23f), 100, -0.18); }},
      {"UI/Judgement/SHIT", [] { return Word("SHIT", 380, 170, Hex(0x9a7b5a), 100, -0.18); }},
      {"UI/Judgement/MISS", [] { return Word("MISS", 380, 170, Hex(0xff3b3b), 100, -0.18); }},
      {"UI/PopupFrame", [] { return Panel(900, 1100, 70, Hex(0xffffff), 1.0, true); }},
      {"UI/Panel", [] { return Panel(820, 240, 60, Hex(0xffffff), 1.0, false); }},
      {"UI/PanelDark", [] { return Panel(980, 420, 50, Hex(0x1c1630), 0.8, false); }},
      {"UI/PausePanel", [] { return Panel(880, 900, 70, Hex(0x2a2250), 0.95, true); }},
      {"UI/ButtonPlay",
       [] {
         return Button(
             440, 160, Hex(0x35c94a), [](cairo_t* cr, double x, double y) { PlayIcon(cr, x, y, 62); }, "PLAY");
       }},
      {"UI/ButtonUnlockAd",
       [] {
         return Button(
             480, 160, Hex(0xffb21f), [](cairo_t* cr, double x, double y) { VideoIcon(cr, x, y, 64); }, "UNLOCK");
       }},
      {"UI/ButtonClaimAd",
       [] {
         return Button(
             440, 150, Hex(0x35c94a), [](cairo_t* cr, double x, double y) { VideoIcon(cr, x, y, 60); }, "CLAIM");
       }},
      {"UI/ButtonOk", [] { return Button(400, 150, Hex(0x35c94a), nullptr, ""); }},
      {"UI/ButtonNo", [] { return Button(300, 120, Hex(0x9aa3b5), nullptr, "NO"); }},
      {"UI/ButtonGacha", [] { return Button(360, 150, Hex(0xff4fa3), nullptr, "GACHA"); }},
      {"UI/ButtonShop", [] { return Button(360, 150, Hex(0x9b59ff), nullptr, "SHOP"); }},
      {"UI/ButtonPause",
       [] {
         return RoundButton(140, Hex(0x4f7dff), [](cairo_t* cr, double r) {
           InkShape(
               cr,
               [&](cairo_t* c) {
                 // The bars span -0.4 r to -0.12 r and 0.12 r to 0.4 r, mirrored about the origin
                 // that RoundButton put at the face's centre.
                 RoundedRect(c, -r * 0.4, -r * 0.45, r * 0.28, r * 0.9, r * 0.08);
                 RoundedRect(c, r * 0.12, -r * 0.45, r * 0.28, r * 0.9, r * 0.08);
               },
               Hex(0xffffff), InkStyle{4, 0, 0, 0, 0});
         });
       }},
      {"UI/ButtonBack",
       [] {
         return RoundButton(140, Hex(0xff6f3f), [](cairo_t* cr, double r) {
           InkShape(
               cr,
               [&](cairo_t* c) {
                 cairo_move_to(c, -r * 0.55, 0);
                 cairo_line_to(c, -r * 0.05, -r * 0.45);
                 cairo_line_to(c, -r * 0.05, -r * 0.18);
                 cairo_line_to(c, r * 0.5, -r * 0.18);
                 cairo_line_to(c, r * 0.5, r * 0.18);
                 cairo_line_to(c, -r * 0.05, r * 0.18);
                 cairo_line_to(c, -r * 0.05, r * 0.45);
                 cairo_close_path(c);
               },
               Hex(0xffffff), InkStyle{4, 0, 0, 0, 0});
         });
       }},
      {"UI/ButtonResume",
       [] { return RoundButton(180, Hex(0x35c94a), [](cairo_t* cr, double r) { PlayIcon(cr, r * 0.1, 0, r); }); }},
      {"UI/ButtonRetry",
       [] {
         return RoundButton(180, Hex(0xffb21f), [](cairo_t* cr, double r) {
           cairo_save(cr);
           SetColor(cr, kInk);
           cairo_set_line_width(cr, r * 0.3);
           // The arc sweeps 306 degrees, from -54 to 252, and leaves its gap at the top. The ink
           // pass is 0.3 r wide and the white one 0.16 r, so 0.07 r of ink shows on each side. The
           // arrowhead below covers the arc's starting end.
           cairo_arc(cr, 0, 0, r * 0.45, -M_PI * 0.3, M_PI * 1.4);
           cairo_stroke(cr);
           SetColor(cr, Hex(0xffffff));
           cairo_set_line_width(cr, r * 0.16);
           cairo_arc(cr, 0, 0, r * 0.45, -M_PI * 0.3, M_PI * 1.4);
           cairo_stroke(cr);
           cairo_restore(cr);
           InkShape(
               cr,
               [&](cairo_t* c) {
                 cairo_move_to(c, r * 0.2, -r * 0.6);
                 cairo_line_to(c, r * 0.62, -r * 0.5);
                 cairo_line_to(c, r * 0.35, -r * 0.12);
                 cairo_close_path(c);
               },
               Hex(0xffffff), InkStyle{3, 0, 0, 0, 0});
         });
       }},
      {"UI/ButtonClose",
       [] {
         return RoundButton(110, Hex(0xff3b3b), [](cairo_t* cr, double r) {
           // Each pass draws one diagonal through the centre, 0.45 r to either side.
           for (double a : {M_PI / 4, -M_PI / 4})
             InkStroke(
                 cr,
                 [&](cairo_t* c) {
                   cairo_move_to(c, -r * 0.45 * std::cos(a), -r * 0.45 * std::sin(a));
                   cairo_line_to(c, r * 0.45 * std::cos(a), r * 0.45 * std::sin(a));
                 },
                 r * 0.22, Hex(0xffffff), 3);
         });
       }},
      {"UI/Check",
       [] {
         return RoundButton(90, Hex(0x35c94a), [](cairo_t* cr, double r) {
           InkStroke(
               cr,
               [&](cairo_t* c) {
                 cairo_move_to(c, -r * 0.45, 0);
                 cairo_line_to(c, -r * 0.1, r * 0.35);
                 cairo_line_to(c, r * 0.5, -r * 0.35);
               },
               r * 0.2, Hex(0xffffff), 3);
         });
       }},
      {"UI/Lock", [] { return Lock(160); }},
      {"UI/BadgeNew", [] { return Badge("NEW", 130, 130, Hex(0xff3b5c)); }},
      {"UI/Coin", [] { return Coin(128); }},
      {"UI/Music", [] { return MusicNote(160); }},
      {"UI/PlayTest1", [] { return PlayPicture(1); }},
      {"UI/PlayTest2", [] { return PlayPicture(2); }},
      {"UI/LightRays", [] { return LightRays(640); }},
      {"UI/HealthBarFrame", [] { return Bar(760, 44, Hex(0), true); }},
      {"UI/BarFillRed", [] { return Bar(740, 28, Hex(0xff3b4f), false); }},
      {"UI/BarFillGreen", [] { return Bar(740, 28, Hex(0x4fe06b), false); }},
      {"UI/BarFillYellow", [] { return Bar(740, 28, Hex(0xffd23f), false); }},
      {"UI/Category/TRENDING", [] { return CategoryBanner("TRENDING"); }},
      {"UI/Category/POPULAR", [] { return CategoryBanner("POPULAR"); }},
      {"UI/Category/VANILLA", [] { return CategoryBanner("VANILLA"); }},
      {"UI/Category/GAME", [] { return CategoryBanner("GAME"); }},
      {"UI/VideoIcon",
       [] {
         Image img(120, 100);
         Ctx cr(img);
         VideoIcon(cr, 55, 50, 80);
         return img;
       }},
  };
  return table;
}

}  // namespace

// Collected once from the table, in sorted order, so PaintInterfacePicture knows each name listed
// here. The reference stays valid for the whole run.
const std::vector<std::string>& InterfacePictureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, fn] : Table()) out.push_back(name);
    return out;
  }();
  return names;
}

// The name must match a table key exactly, including upper and lower case. Each call paints
// afresh, so callers that need a picture twice should keep it.
Image PaintInterfacePicture(const std::string& name, uint64_t /*seed*/) {
  const auto it = Table().find(name);
  if (it == Table().end()) return Image();
  return it->second();
}

// Uses the same key and seed for the style as PaintModIcon does, so a character looks alike in its
// own icon and on a mod's tile.
Image PaintCharacterIcon(const std::string& key, uint64_t seed) {
  return PaintCharacterPortrait(StyleForKey(key, seed), kIconSize);
}

// Layers a gradient tile, its ink border, the opponent's head and a small star. The star comes
// last because its place at (164, 36) lies within the head's square.
Image PaintModIcon(const std::string& modKey, const std::string& opponentKey, uint64_t seed) {
  // The match rests on the "modbg:" prefix, the seed and the hue being the first number drawn;
  // changing one of these here alone gives the tile another hue.
  Rng rng(Hash("modbg:" + modKey, seed));  // same hue as the mod's background
  const double hue = rng.Range(0, 360);
  Image img(kModIconSize, kModIconSize);
  Ctx cr(img);
  const double s = kModIconSize;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, s);
  const Rgb a = Hsv(hue + 40, 0.6, 1.0), b = Hsv(hue, 0.85, 0.7);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  RoundedRect(cr, 6, 6, s - 12, s - 12, 34);
  cairo_set_source(cr, g);
  // Keeps the rounded path so that the border stroke below follows exactly the same edge.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, kInk);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  // The portrait is painted at 164 pixels and placed at (18, 24), so it covers x from 18 to 182
  // and y from 24 to 188 of the 200-pixel tile.
  const Image head = PaintCharacterPortrait(StyleForKey(opponentKey, seed), static_cast<int>(s * 0.82));
  cairo_set_source_surface(cr, head.Surface(), s * 0.09, s * 0.12);
  cairo_paint(cr);
  InkShape(
      cr, [&](cairo_t* c) { Star(c, s * 0.82, s * 0.18, 5, s * 0.05, s * 0.11, -M_PI / 2); }, Hex(0xffe066),
      InkStyle{3, 0.1, 0, 0, 0.3});
  return img;
}

}  // namespace contentgen::art
