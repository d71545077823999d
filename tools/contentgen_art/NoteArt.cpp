/*
 * Paints the arrows, hold tails and hit effects of the four lanes and packs the animated ones into
 * an atlas with its XML and JSON descriptions. A skin number is turned into a shape, a colour
 * scheme and a hue, and both arrows and tails take their colours from that, so they match. An
 * effect number is split the same way into a kind of motion and a palette. Frames are drawn around
 * the canvas centre, then named, packed and encoded; the state names must agree between the atlas
 * frames and the description. The same number and seed give the same pictures again.
 */
#include "NoteArt.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <vector>

#include "Atlas.h"
#include "Describe.h"
#include "Palette.h"
#include "Rng.h"

namespace contentgen::art {
namespace {

// Arrows have a half-size of up to 72 and grow by up to 1.12 when pressed, which reaches about 81
// of the 100 pixels from centre to border; the rest is room for the outline.
constexpr int kNoteCanvas = 200;
constexpr int kEffectCanvas = 320;
constexpr int kClickFrames = 3;
constexpr int kEffectFrames = 8;  // plus one empty closing frame

// Indexed by lane in the order of LaneAngle: purple, cyan, green, red.
const std::array<Rgb, 4>& LaneColors() {
  static const std::array<Rgb, 4> c = {Hex(0xc24bd9), Hex(0x00c8f0), Hex(0x3ee05a), Hex(0xf9393f)};
  return c;
}

// Arrows are drawn pointing up and turned per lane: 0 left, 1 down, 2 up, 3 right.
double LaneAngle(int lane) {
  // With y pointing down a positive angle turns clockwise, so pi / 2 takes "up" to "right". The
  // mask below wraps other lane numbers, for example 5 to 1.
  static constexpr double a[] = {-M_PI / 2, M_PI, 0, M_PI / 2};
  return a[lane & 3];
}

// Adds a closed path and paints nothing. Each corner is replaced by a curve between two points at
// distance r along its edges, with the corner itself as both control points.
void RoundedPolygon(cairo_t* cr, const std::vector<std::array<double, 2>>& pts, double r) {
  const size_t n = pts.size();
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting keeps the unsigned index from wrapping below zero at the first
    // point.
    const auto& prev = pts[(i + n - 1) % n];
    const auto& cur = pts[i];
    const auto& next = pts[(i + 1) % n];
    auto towards = [&](const std::array<double, 2>& to) {
      const double dx = to[0] - cur[0], dy = to[1] - cur[1];
      const double len = std::sqrt(dx * dx + dy * dy);
      // Cutting r to half the edge keeps the curves of neighbouring corners from overlapping on
      // short edges. The lower bound on the length avoids a division by zero when two points
      // coincide.
      const double k = std::min(r, len / 2) / std::max(len, 1e-9);
      return std::array<double, 2>{cur[0] + dx * k, cur[1] + dy * k};
    };
    const auto a = towards(prev), b = towards(next);
    if (i == 0) cairo_move_to(cr, a[0], a[1]);
    else cairo_line_to(cr, a[0], a[1]);
    cairo_curve_to(cr, cur[0], cur[1], cur[0], cur[1], b[0], b[1]);
  }
  cairo_close_path(cr);
}

void ArrowGlyph(cairo_t* cr, double s) {
  RoundedPolygon(cr,
                 {{0, -s},
                  {s * 0.95, -s * 0.02},
                  {s * 0.4, -s * 0.02},
                  {s * 0.4, s * 0.9},
                  {-s * 0.4, s * 0.9},
                  {-s * 0.4, -s * 0.02},
                  {-s * 0.95, -s * 0.02}},
                 s * 0.16);
}

// The defaults describe skin 0: the plain arrow in the classic lane colours.
struct SkinLook {
  int shape = 0;
  int scheme = 0;
  double hue = 0;
};

// Spreads skin numbers over 8 shapes and 7 schemes. Skin 8 has shape 0 again, but scheme (1 + 24)
// % 7 = 4, so it is a golden arrow and not a copy of skin 0. The 56 pairs come round once before
// repeating, so skins 56 apart share shape and scheme. Changing either formula redraws existing
// skins.
SkinLook LookOf(int skin, uint64_t seed) {
  SkinLook l;
  if (skin == 0) return l;
  l.shape = skin % 8;
  l.scheme = (skin / 8 + skin * 3) % 7;
  l.hue = Rng(Hash(fmt::format("noteskin{}", skin), seed)).Range(0, 360);
  return l;
}

// Scheme 3 returns the classic colour because its neon look is made in PaintArrow. Scheme 2 keeps
// one hue and only brightens from 0.75 to 0.93 across the lanes; scheme 5 spaces the lanes a
// quarter of the colour wheel apart.
Rgb SkinLaneColor(const SkinLook& l, int lane) {
  const Rgb classic = LaneColors()[static_cast<size_t>(lane & 3)];
  switch (l.scheme) {
    case 1:
      return Tone(classic, 0.35);
    case 2:
      return Hsv(l.hue, 0.75, 0.75 + 0.06 * lane);
    case 3:
      return classic;
    case 4:
      return Hsv(44 + lane * 3, 0.8, 1.0);
    case 5:
      return Hsv(l.hue + lane * 90, 0.75, 0.95);
    case 6:
      return Hsv(l.hue + lane * 25, 0.65, 0.9);
    default:
      return classic;
  }
}

// A blocky arrow for the pixel skins, 8 x 8 cells.
constexpr const char* kPixelArrow[8] = {"...##...", "..####..", ".######.", "########",
                                        "..####..", "..####..", "..####..", "..####.."};

// Cells outside the grid count as empty, so border cells get lit and shaded edges; the range
// checks must come before the array access.
bool PixelFilled(int x, int y) { return x >= 0 && y >= 0 && x < 8 && y < 8 && kPixelArrow[y][x] == '#'; }

// Pixel skins get a blocky outline (cells grown in ink) instead of outlines around every cell.
void PaintPixelArrow(cairo_t* cr, double s, Rgb fill, double flash) {
  // Eight cells span 2 s, so a cell is s / 4: for s = 72 it is 18 pixels, and the ink grows 7.2
  // pixels beyond it. All grown cells are filled first in one go, so ink never lands on a coloured
  // cell.
  const double u = s / 4, o = u * 0.4;
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  SetColor(cr, InkStyle{}.ink);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (PixelFilled(x, y)) cairo_rectangle(cr, -s + x * u - o, -s + y * u - o, u + 2 * o, u + 2 * o);
  cairo_fill(cr);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      if (!PixelFilled(x, y)) continue;
      // Light comes from the top left of the unturned grid, so it turns with the lane. A cell open
      // on both kinds of side counts as lit. The flash brightens lit and inner cells but leaves
      // shaded ones as they are.
      const bool lit = !PixelFilled(x, y - 1) || !PixelFilled(x - 1, y);
      const bool shaded = !PixelFilled(x, y + 1) || !PixelFilled(x + 1, y);
      SetColor(cr, Tone(fill, lit ? 0.35 + 0.4 * flash : (shaded ? -0.25 : 0.5 * flash)));
      cairo_rectangle(cr, -s + x * u, -s + y * u, u, u);
      cairo_fill(cr);
    }
}

// The outer shape of a skin, pointing up, centred on (0, 0), half-size s.
void SkinShape(cairo_t* cr, int shape, double s) {
  // Only adds to the path, so the same shape can be filled, stroked or passed on as a callback.
  // Half-size s is the limit on each axis; going beyond it eats into the canvas margin.
  switch (shape) {
    case 1:
      Ellipse(cr, 0, 0, s * 0.92, s * 0.92);
      break;
    case 2:
      RoundedPolygon(cr, {{0, -s}, {s, 0}, {0, s}, {-s, 0}}, s * 0.18);
      break;
    case 3:
      RoundedPolygon(
          cr, {{0, -s}, {s, s * 0.05}, {s * 0.55, s * 0.45}, {0, -s * 0.15}, {-s * 0.55, s * 0.45}, {-s, s * 0.05}},
          s * 0.12);
      // A second chevron below the first, as a separate closed outline in the same path.
      RoundedPolygon(
          cr, {{0, -s * 0.1}, {s, s * 0.75}, {s * 0.55, s * 1.0}, {0, s * 0.55}, {-s * 0.55, s * 1.0}, {-s, s * 0.75}},
          s * 0.12);
      break;
    case 4:
      RoundedPolygon(cr, {{0, -s}, {s * 0.95, s * 0.75}, {-s * 0.95, s * 0.75}}, s * 0.22);
      break;
    case 5: {
      std::vector<std::array<double, 2>> hex;
      for (int i = 0; i < 6; ++i)
        hex.push_back({s * 0.95 * std::cos(-M_PI / 2 + i * M_PI / 3), s * 0.95 * std::sin(-M_PI / 2 + i * M_PI / 3)});
      RoundedPolygon(cr, hex, s * 0.15);
      break;
    }
    case 6: {
      const double u = s / 4;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          if (kPixelArrow[y][x] == '#') cairo_rectangle(cr, -s + x * u, -s + y * u, u, u);
      break;
    }
    case 7:  // an arrowhead with a notch in its tail, so that it never passes for the plain arrow
      RoundedPolygon(cr, {{0, -s}, {s * 0.95, s * 0.85}, {0, s * 0.3}, {-s * 0.95, s * 0.85}}, s * 0.14);
      break;
    default:
      ArrowGlyph(cr, s);
      break;
  }
}

// A disc and a diamond look the same after a quarter turn, and a hexagon after a half turn, so
// these shapes need an arrow inside to show the lane's direction.
bool HasInnerArrow(int shape) { return shape == 1 || shape == 2 || shape == 5; }

// Paints one arrow around the origin, turned to its lane. The receptor is the grey resting form
// and ignores both lane colour and flash; the others go from back to front through glow, rim, body
// and inner arrow. The outer save and restore undo the rotation, so each early return has to
// restore too.
void PaintArrow(cairo_t* cr, const SkinLook& l, int lane, double s, bool receptor, double flash) {
  cairo_save(cr);
  cairo_rotate(cr, LaneAngle(lane));
  const Rgb laneColor = SkinLaneColor(l, lane);
  InkStyle st;
  // The line scales with the arrow but never drops below 3 pixels: s = 72 gives 7.2.
  st.outline = std::max(3.0, s * 0.1);
  if (l.shape == 6) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  auto shape = [&](cairo_t* c) { SkinShape(c, l.shape, s); };
  if (l.shape == 6) {
    // Pixel skins end here, so the glow, the neon style and the rim do not apply to them; their
    // flash only brightens the cells.
    PaintPixelArrow(cr, s, receptor ? Hex(0x8fa7b3) : laneColor, receptor ? 0.0 : flash);
    cairo_restore(cr);
    return;
  }
  if (receptor) {
    st.shade = 0.12;
    st.highlight = 0.12;
    const Rgb grey = l.scheme == 3 ? Hex(0x2a2d3a) : Hex(0x8fa7b3);
    InkShape(cr, shape, grey, st);
    if (HasInnerArrow(l.shape)) {
      InkStyle in = st;
      in.outline = st.outline * 0.6;
      InkShape(
          cr, [&](cairo_t* c) { ArrowGlyph(c, s * 0.5); }, Hex(0x5f7480), in);
    }
    cairo_restore(cr);
    return;
  }
  if (flash > 0) {
    // white glow around a freshly pressed arrow
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, s * 0.3, 0, 0, s * 1.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.8 * flash);
    cairo_pattern_add_color_stop_rgba(g, 1, laneColor.r, laneColor.g, laneColor.b, 0);
    cairo_set_source(cr, g);
    // Paints the whole canvas, yet the gradient ends with zero alpha at 1.5 s and stays clear
    // beyond, so no edge shows. It comes first so that the arrow covers its middle.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
  const Rgb fill = Tone(laneColor, 0.55 * flash);
  if (l.scheme == 3) {
    // neon: dark body, glowing coloured rim
    cairo_save(cr);
    // One path is kept through three paints, and the order makes the look: the wide soft halo,
    // then the dark body over the halo's inner half, then the thin bright rim. For s = 72 the halo
    // is 23 pixels wide and the rim 8.6.
    shape(cr);
    SetColor(cr, laneColor, 0.45);
    cairo_set_line_width(cr, st.outline * 3.2);
    cairo_stroke_preserve(cr);
    SetColor(cr, Tone(Hex(0x15121f), 0.2 * flash));
    cairo_fill_preserve(cr);
    SetColor(cr, Tone(laneColor, 0.4 + 0.4 * flash));
    cairo_set_line_width(cr, st.outline * 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
  } else {
    // dark outline, white rim, coloured body
    cairo_save(cr);
    // Strokes are centred on the edge, so half of each lies inside and is covered by the body
    // afterwards. With an outline of 7.2 about 4.3 pixels of rim stay visible, and as much ink
    // outside it. The body gets no outline of its own, which would hide the rim.
    shape(cr);
    SetColor(cr, st.ink);
    cairo_set_line_width(cr, st.outline * 2.4);
    cairo_stroke_preserve(cr);
    // Scheme 6 replaces the white rim with a darker tone of the lane's own colour.
    SetColor(cr, l.scheme == 6 ? Tone(laneColor, -0.35) : Hex(0xffffff));
    cairo_set_line_width(cr, st.outline * 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    InkStyle body = st;
    body.outline = 0;
    body.shade = 0.25;
    body.highlight = 0.45;
    InkFill(cr, shape, fill, body);
  }
  if (HasInnerArrow(l.shape)) {
    InkStyle in = st;
    in.outline = st.outline * 0.7;
    in.shade = 0.1;
    InkShape(
        cr, [&](cairo_t* c) { ArrowGlyph(c, s * 0.5); }, Hex(0xffffff), in);
  }
  cairo_restore(cr);
}

// Scales the finished drawing, so outlines and glow grow with the arrow. Moving the origin to the
// centre must come before scaling, or the arrow would drift off centre as it pops.
Image NoteFrame(const SkinLook& l, int lane, double s, bool receptor, double flash, double scale) {
  Image img(kNoteCanvas, kNoteCanvas);
  Ctx cr(img);
  cairo_translate(cr, kNoteCanvas / 2.0, kNoteCanvas / 2.0);
  cairo_scale(cr, scale, scale);
  PaintArrow(cr, l, lane, s, receptor, flash);
  return img;
}

}  // namespace

// Gives for example "Note12 2 click". The result names both the state and its atlas frames, so
// build it only here.
std::string NoteStateName(int skin, int lane, bool click) {
  return click ? fmt::format("Note{} {} click", skin, lane) : fmt::format("Note{} {}", skin, lane);
}

std::string EffectStateName(int effect, int lane) { return fmt::format("effect{} {}", effect, lane); }

// Larger values mean the art is drawn smaller: GenerateNoteSkin divides the half-size by this, so
// 1.4 gives 51.4 pixels, which is 72 again once enlarged. Tails divide their width the same way,
// so a change here needs skins and tails regenerated.
double NoteSkinDisplayScale(int skin) {
  if (skin == 4 || skin == 12 || skin == 13 || skin == 21) return 1.4;
  if (skin == 11) return 1.6;
  if (skin == 20 || skin == 24) return 1.3;
  return 1.0;
}

// Yields 16 frames in 8 states: one resting receptor per lane, then three click frames per lane.
AnimFiles GenerateNoteSkin(int skin, uint64_t seed, const std::string& baseName) {
  const SkinLook look = LookOf(skin, seed);
  const double s = 72.0 / NoteSkinDisplayScale(skin);
  std::vector<AtlasFrame> frames;
  std::vector<StateDesc> states;
  for (int lane = 0; lane < 4; ++lane) {
    const std::string rest = NoteStateName(skin, lane, false);
    frames.push_back({FrameName(rest, 0), NoteFrame(look, lane, s, true, 0, 1.0)});
    states.push_back({rest, rest, 24, false, 0, 0});
  }
  for (int lane = 0; lane < 4; ++lane) {
    const std::string click = NoteStateName(skin, lane, true);
    // Flash and size fall together, from a bright arrow 12 percent too large to the plain coloured
    // one. Both lists must keep kClickFrames entries.
    static constexpr double kFlash[kClickFrames] = {1.0, 0.45, 0.0};
    static constexpr double kPop[kClickFrames] = {1.12, 1.05, 1.0};
    for (int f = 0; f < kClickFrames; ++f)
      frames.push_back({FrameName(click, f), NoteFrame(look, lane, s, false, kFlash[f], kPop[f])});
    states.push_back({click, click, 24, false, 0, 0});
  }
  // The frames are moved away here and must not be used afterwards. The XML names the picture
  // baseName + ".png", so the PNG has to be saved under that name.
  const Atlas atlas = PackAtlas(std::move(frames));
  return {EncodePalettePng(atlas.image), AtlasXml(atlas, baseName + ".png"), DescriptionJson(baseName, 1.0, states)};
}

// Each row is identical, so the strip can be stretched or repeated along its length without a
// seam. The width is 44 divided by the skin's display scale, plus a fixed 12: 56 pixels at 1.0 and
// 43 at 1.4.
Image PaintNoteTail(int skin, int lane, uint64_t seed) {
  const SkinLook look = LookOf(skin, seed);
  const Rgb c = SkinLaneColor(look, lane);
  const int w = static_cast<int>(std::lround(44 / NoteSkinDisplayScale(skin))) + 12, h = 128;
  Image img(w, h);
  Ctx cr(img);
  // horizontal profile only: dark edge, coloured body, light core
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
  const Rgb ink = InkStyle{}.ink, light = Tone(c, 0.55), dark = Tone(c, -0.2);
  cairo_pattern_add_color_stop_rgba(g, 0.0, ink.r, ink.g, ink.b, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.14, dark.r, dark.g, dark.b, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.4, c.r, c.g, c.b, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.5, light.r, light.g, light.b, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.86, dark.r, dark.g, dark.b, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 1.0, ink.r, ink.g, ink.b, 0.95);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  return img;
}

namespace {

// The quotient by 7 picks the palette and EffectFrame takes the remainder as the motion, so effect
// 16 is palette 2, gold, with motion 2, bubbles. Both must divide by the same number. Numbers from
// 35 up fall back to the lane colours.
Rgb EffectColor(int effect, int lane, double hue) {
  switch (effect / 7) {
    case 1:
      return Hsv(hue, 0.8, 1.0);
    case 2:
      return Hsv(46, 0.8, 1.0);
    case 3:
      return Hsv(hue + lane * 90, 0.8, 1.0);
    case 4:
      return Hsv(200, 0.35, 1.0);
    default:
      return LaneColors()[static_cast<size_t>(lane & 3)];
  }
}

// Starts at the lower tip, goes up the left side to the notch and back down the mirrored right
// side; it only builds the path.
void Heart(cairo_t* cr, double x, double y, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y + s * 0.9);
  cairo_curve_to(cr, x - s * 1.4, y - s * 0.1, x - s * 0.7, y - s * 1.2, x, y - s * 0.45);
  cairo_curve_to(cr, x + s * 0.7, y - s * 1.2, x + s * 1.4, y - s * 0.1, x, y + s * 0.9);
  cairo_close_path(cr);
}

void EffectFrame(cairo_t* cr, int effect, int lane, int f, uint64_t seed) {
  // t runs from 0 on the first frame to 1 on the eighth. For f = 3 it is 0.43, e is already 0.67
  // and fade still 0.82: particles rush out early and vanish late. At t = 1 fade is 0.
  const double t = static_cast<double>(f) / (kEffectFrames - 1);
  const double e = 1 - (1 - t) * (1 - t);  // ease out
  const double fade = 1 - t * t;
  // The frame number is left out of the seed on purpose of continuity: each frame replays the same
  // random sequence, so a particle keeps its direction while t moves it. Adding a draw whose count
  // depends on f would make later particles jump between frames.
  Rng rng(Hash(fmt::format("effect{}:{}", effect, lane), seed));
  const double hue = rng.Range(0, 360);
  const Rgb c = EffectColor(effect, lane, hue);
  const Rgb light = Tone(c, 0.6);
  const int type = effect % 7;
  // every effect opens with a bright flash in its own colour at its centre
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 40 + 50 * e);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95 * (1 - t));
  cairo_pattern_add_color_stop_rgba(g, 0.35, light.r, light.g, light.b, 0.7 * (1 - t));
  cairo_pattern_add_color_stop_rgba(g, 1, light.r, light.g, light.b, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Drawn before any particle, so moving this line would change the random numbers of the whole
  // effect.
  const int n = 8 + rng.Int(0, 4);
  switch (type) {
    case 0: {
      SetColor(cr, light, fade);
      cairo_set_line_width(cr, 18 * (1 - t) + 2);
      Ellipse(cr, 0, 0, 30 + 110 * e, 30 + 110 * e);
      cairo_stroke(cr);
      for (int i = 0; i < n; ++i) {
        const double a = i * 2 * M_PI / n + rng.Range(-0.2, 0.2);
        // Spokes move outwards with the ring while shrinking from 38 to 8 pixels.
        const double r0 = 40 + 80 * e, r1 = r0 + 30 * (1 - t) + 8;
        SetColor(cr, c, fade);
        cairo_set_line_width(cr, 9 * (1 - t) + 2);
        cairo_move_to(cr, r0 * std::cos(a), r0 * std::sin(a));
        cairo_line_to(cr, r1 * std::cos(a), r1 * std::sin(a));
        cairo_stroke(cr);
      }
      break;
    }
    case 1: {
      cairo_save(cr);
      cairo_rotate(cr, t * 1.2);
      InkStyle st;
      st.outline = 4;
      // Outline and fill are grouped so that they fade as one picture; fading them separately
      // would let the ink show through the fill.
      cairo_push_group(cr);
      InkShape(
          cr, [&](cairo_t* c2) { Star(c2, 0, 0, 5, 25 + 35 * e, 60 + 70 * e, -M_PI / 2); }, c, st);
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, fade);
      cairo_restore(cr);
      for (int i = 0; i < 6; ++i) {
        const double a = rng.Range(0, 2 * M_PI), r = 70 + 70 * e * rng.Range(0.7, 1.1);
        SetColor(cr, light, fade);
        Star(cr, r * std::cos(a), r * std::sin(a), 4, 4, 12 * (1 - t) + 3, 0);
        cairo_fill(cr);
      }
      break;
    }
    case 2: {
      for (int i = 0; i < n + 4; ++i) {
        // A speed of its own per bubble spreads them over a disc; with equal speeds they would
        // form a ring.
        const double a = rng.Range(0, 2 * M_PI), sp = rng.Range(0.6, 1.0);
        const double r = 20 + 130 * e * sp, sz = (16 - 12 * t) * rng.Range(0.6, 1.2);
        InkStyle st;
        st.outline = 3;
        st.ink = Tone(c, -0.5);
        cairo_push_group(cr);
        InkShape(
            cr, [&](cairo_t* c2) { Ellipse(c2, r * std::cos(a), r * std::sin(a), sz, sz); }, i % 3 ? c : light, st);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
      }
      break;
    }
    case 3: {
      for (int i = 0; i < n + 4; ++i) {
        const double a = i * 2 * M_PI / (n + 4);
        // The trail shortens from 70 to 10 pixels as the head flies out. The lower bound matters
        // at the start, where 30 - 70 would put the tail on the far side of the centre.
        const double r1 = 30 + 120 * e, r0 = std::max(10.0, r1 - 60 * (1 - t) - 10);
        SetColor(cr, i % 2 ? c : light, fade);
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, r0 * std::cos(a), r0 * std::sin(a));
        cairo_line_to(cr, r1 * std::cos(a), r1 * std::sin(a));
        cairo_stroke(cr);
        Ellipse(cr, r1 * std::cos(a), r1 * std::sin(a), 7 * (1 - t) + 2, 7 * (1 - t) + 2);
        cairo_fill(cr);
      }
      break;
    }
    case 4: {
      for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7 + rng.Range(-0.3, 0.3);
        const double r = 25 + 110 * e;
        InkStyle st;
        st.outline = 3.5;
        cairo_push_group(cr);
        InkShape(
            cr, [&](cairo_t* c2) { Heart(c2, r * std::cos(a), r * std::sin(a), 18 * (1 - 0.5 * t)); }, c, st);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
      }
      break;
    }
    case 5: {
      for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + rng.Range(-0.3, 0.3);
        SetColor(cr, light, fade);
        cairo_set_line_width(cr, 6 * (1 - t) + 2);
        double r = 20;
        cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        // The bolt grows in steps of 22 until it passes the limit: one segment on the first frame,
        // six on the last. More steps use more random numbers, so the later bolts change shape
        // from frame to frame.
        while (r < 40 + 110 * e) {
          r += 22;
          const double j = rng.Range(-0.25, 0.25);
          cairo_line_to(cr, r * std::cos(a + j), r * std::sin(a + j));
        }
        cairo_stroke(cr);
      }
      SetColor(cr, c, fade * 0.8);
      cairo_set_line_width(cr, 10 * (1 - t));
      Ellipse(cr, 0, 0, 24 + 40 * e, 24 + 40 * e);
      cairo_stroke(cr);
      break;
    }
    default: {
      for (int i = 0; i < n + 8; ++i) {
        const double a = rng.Range(0, 2 * M_PI), r = 20 + 120 * e * rng.Range(0.6, 1.1);
        // The term in t squared pulls the paper down as it flies, since y grows downwards.
        const double x = r * std::cos(a), y = r * std::sin(a) + 40 * t * t;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Range(0, M_PI) + t * 3);
        // The paper has its own mix of hues; the effect's palette shows only in the opening flash.
        SetColor(cr, Hsv(hue + i * 47, 0.75, 1.0), fade);
        cairo_rectangle(cr, -8, -4, 16, 8);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      break;
    }
  }
}

}  // namespace

// Yields nine frames per lane, eight painted and one blank, with one state per lane.
AnimFiles GenerateEffect(int effect, uint64_t seed, const std::string& baseName) {
  std::vector<AtlasFrame> frames;
  std::vector<StateDesc> states;
  for (int lane = 0; lane < 4; ++lane) {
    const std::string name = EffectStateName(effect, lane);
    for (int f = 0; f < kEffectFrames; ++f) {
      Image img(kEffectCanvas, kEffectCanvas);
      {
        // The inner block ends the drawing context before the image is moved into the list.
        Ctx cr(img);
        cairo_translate(cr, kEffectCanvas / 2.0, kEffectCanvas / 2.0);
        EffectFrame(cr, effect, lane, f, seed);
      }
      frames.push_back({FrameName(name, f), std::move(img)});
    }
    // Closes the animation on a blank picture, so nothing stays visible if the last frame is held.
    frames.push_back({FrameName(name, kEffectFrames), Image(kEffectCanvas, kEffectCanvas)});
    states.push_back({name, name, 24, false, 0, 0});
  }
  const Atlas atlas = PackAtlas(std::move(frames));
  return {EncodePalettePng(atlas.image), AtlasXml(atlas, baseName + ".png"), DescriptionJson(baseName, 1.0, states)};
}

}  // namespace contentgen::art
