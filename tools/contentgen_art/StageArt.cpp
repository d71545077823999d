/*
 * Paints stage scenery as four separate layers plus a flattened composite, describes the layers as
 * JSON, and paints a portrait background with an opponent figure. PaintStage runs Sky, Back, Floor
 * and Front from back to front, each on its own full-size transparent image with its own random
 * stream, then crops the result and records where it sat. The painters switch on the stage index
 * for shapes and take most shared colours from the matching theme row. StageTemplateJson must be
 * given the paths of the layers in the order PaintStage stored them.
 */
#include "StageArt.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "CharacterPainter.h"
#include "CharacterStyle.h"
#include "Rng.h"

namespace contentgen::art {
namespace {

constexpr int W = kStageWidth, H = kStageHeight, FY = kStageFloorY;

// The colours are shared roles rather than fixed objects: backLight tints spotlight beams, the
// moon's halo and lit windows, while floorLine also draws the neon club's wall lines in Sky.
struct Theme {
  const char* name;
  uint32_t skyTop, skyBottom, back, backLight, floor, floorLine, accent;
};

// Row n goes with case n in Sky, Back, Floor and Front, so moving a row means moving its cases in
// all four painters.
constexpr Theme kThemes[kStageCount] = {
    {"concert stage", 0x1b1446, 0x6a3fa0, 0x2a2060, 0xffd36b, 0x8a5a3b, 0x5e3a24, 0xff4fa3},
    {"sunset rooftop", 0xff7e5f, 0xfeb47b, 0x5a2a4a, 0xffe08a, 0x9aa0a8, 0x6b7079, 0xffcc33},
    {"haunted hill", 0x120c26, 0x3d2466, 0x1a1030, 0xfff3b0, 0x2f5d3a, 0x1f3f27, 0xff8a1f},
    {"neon club", 0x0b0620, 0x2a0b4a, 0x1a0d3a, 0x3df2ff, 0x1c1233, 0xff3df2, 0x3df2ff},
    {"beach day", 0x3fb4ff, 0xbfeaff, 0x1f8fd0, 0xffffff, 0xf2d49b, 0xd9b877, 0xff5e5e},
    {"winter night", 0x0e1f4a, 0x3a6bb0, 0x163260, 0xffffff, 0xeaf4ff, 0xb6cde6, 0xe8303a},
    {"space station", 0x05030f, 0x2b1050, 0x1b1640, 0xa8f0ff, 0x4a5368, 0x2f3545, 0x6bffb0},
};

// Fills the whole stage width between two absolute heights. The local pattern reference can be
// dropped after the fill because the context keeps its own reference to its source.
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb a, Rgb b) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, y0, W, y1 - y0);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The outer stop keeps the same colour at alpha 0, so the tint fades out evenly and the circle
// shows no edge. Call it with no pending path, as cairo_arc would join onto it and the fill would
// include both.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Sky(cairo_t* cr, int idx, const Theme& t, Rng& rng) {
  // The gradient continues 100 below the floor line, so it runs on behind the floor, whose top
  // edge is at FY - 44.
  VerticalGradient(cr, 0, FY + 100, Hex(t.skyTop), Hex(t.skyBottom));
  const Rgb light = Hex(t.backLight);
  switch (idx) {
    case 0:
      for (int i = 0; i < 4; ++i) {
        // spotlight beams from above
        const double x = 120 + i * 280;
        // The two left beams lean right and the two right ones lean left, so they cross: tops at
        // 120, 400, 680 and 960 land centred on 340, 620, 460 and 740. Each widens from 60 to 320.
        cairo_move_to(cr, x - 30, 0);
        cairo_line_to(cr, x + 30, 0);
        cairo_line_to(cr, x + 220 * (i < 2 ? 1 : -1) + 160, FY);
        cairo_line_to(cr, x + 220 * (i < 2 ? 1 : -1) - 160, FY);
        cairo_close_path(cr);
        SetColor(cr, light, 0.12);
        cairo_fill(cr);
      }
      break;
    case 1:
      Glow(cr, 760, 700, 380, Hex(0xfff2a8), 0.8);
      InkShape(
          cr, [](cairo_t* c) { Ellipse(c, 760, 700, 150, 150); }, Hex(0xffe066), InkStyle{0, 0, 0, 0, 0});
      for (int i = 0; i < 5; ++i) {
        const double cx = rng.Range(0, W), cy = rng.Range(150, 600), s = rng.Range(0.7, 1.3);
        SetColor(cr, Hex(0xffd0c0), 0.85);
        // The four puffs are gathered in one path and filled once, so their overlaps do not become
        // more opaque than the rest of the cloud. Odd puffs sit 30 * s higher.
        for (int k = 0; k < 4; ++k) Ellipse(cr, cx + (k - 1.5) * 60 * s, cy - (k % 2) * 30 * s, 70 * s, 45 * s);
        cairo_fill(cr);
      }
      break;
    case 2:
    case 5:
      // Haunted hill and winter night share this moon and star field; only the halo takes its
      // colour from the theme. Stars stay at least 300 above the floor line.
      Glow(cr, 780, 380, 300, light, 0.35);
      InkShape(
          cr, [](cairo_t* c) { Ellipse(c, 780, 380, 130, 130); }, Hex(0xfff6d8), InkStyle{0, 0.08, 0.3, 0.1, 0});
      for (int i = 0; i < 90; ++i) {
        SetColor(cr, Hex(0xffffff), rng.Range(0.3, 0.9));
        // Drawn once and passed for both radii, so every star is round.
        const double r = rng.Range(1.5, 4);
        Ellipse(cr, rng.Range(0, W), rng.Range(0, FY - 300), r, r);
        cairo_fill(cr);
      }
      break;
    case 3:
      for (int i = 0; i < 14; ++i) {
        // The square spreads the lines with height: they sit 0, 9, 36 and 81 above the lowest,
        // giving gaps of 9, 27 and 45.
        const double y = FY - 40 - i * i * 9.0;
        SetColor(cr, Hex(t.floorLine), 0.25);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
        cairo_stroke(cr);
      }
      for (int i = 0; i < 6; ++i)
        Glow(cr, rng.Range(0, W), rng.Range(100, 900), rng.Range(150, 300), Hsv(rng.Range(0, 360), 0.8, 1), 0.35);
      break;
    case 4:
      Glow(cr, 250, 300, 300, Hex(0xfffbe0), 0.9);
      InkShape(
          cr, [](cairo_t* c) { Ellipse(c, 250, 300, 110, 110); }, Hex(0xfff17a), InkStyle{0, 0, 0, 0, 0});
      // Painted over the lower part of the sky gradient to form the sea, so it has to come before
      // the wave strokes, which run from 940 down to 1248.
      VerticalGradient(cr, 900, FY + 100, Hex(0x1f9ee8), Hex(0x7fd6ff));
      for (int i = 0; i < 12; ++i) {
        SetColor(cr, Hex(0xffffff), 0.5);
        cairo_set_line_width(cr, 4);
        const double y = 940 + i * 28, x = rng.Range(0, W);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(60, 200), y);
        cairo_stroke(cr);
      }
      break;
    case 6:
      for (int i = 0; i < 160; ++i) {
        SetColor(cr, Hex(0xffffff), rng.Range(0.2, 1.0));
        const double r = rng.Range(1, 3.5);
        Ellipse(cr, rng.Range(0, W), rng.Range(0, FY), r, r);
        cairo_fill(cr);
      }
      Glow(cr, 300, 500, 420, Hex(0xb040ff), 0.35);
      Glow(cr, 800, 300, 300, Hex(0x40c8ff), 0.3);
      InkShape(
          cr, [](cairo_t* c) { Ellipse(c, 820, 620, 140, 140); }, Hex(0xff8a5c), InkStyle{5, 0.3, 0.25, 0.2, 0.3});
      cairo_save(cr);
      SetColor(cr, Hex(0xffd0a0), 0.9);
      cairo_set_line_width(cr, 10);
      // The ring is stroked after the planet, so its whole ellipse passes in front of the disc.
      Ellipse(cr, 820, 620, 230, 50);
      cairo_stroke(cr);
      cairo_restore(cr);
      break;
  }
}

void Back(cairo_t* cr, int idx, const Theme& t, Rng& rng) {
  const Rgb back = Hex(t.back), light = Hex(t.backLight);
  InkStyle st;
  // No outline and no highlight keep the distant shapes flat. Closer objects in this painter pass
  // their own InkStyle with an outline.
  st.outline = 0;
  st.shade = 0.15;
  st.highlight = 0;
  switch (idx) {
    case 0:
    case 1: {
      // skyline with lit windows
      double x = -20;
      // Starts left of the picture and lets the last building run past the right edge, so neither
      // side shows a gap. The smallest step is 110 - 10 = 100, so the loop always ends.
      while (x < W) {
        const double bw = rng.Range(110, 200), bh = rng.Range(250, 620);
        const double top = FY - bh;
        // The extra 20 takes the wall below the floor line, where the floor layer covers its lower
        // edge.
        InkFill(
            cr, [&](cairo_t* c) { cairo_rectangle(c, x, top, bw, bh + 20); }, Tone(back, rng.Range(-0.15, 0.15)), st);
        // Windows are 18 wide and start more than 30 before the right wall, so at least 12 of wall
        // remains. A building 110 wide gets two columns, at offsets 18 and 54.
        for (double wy = top + 30; wy < FY - 40; wy += 46)
          for (double wx = x + 18; wx < x + bw - 30; wx += 36)
            if (rng.Chance(0.55)) {
              SetColor(cr, light, rng.Range(0.5, 0.95));
              cairo_rectangle(cr, wx, wy, 18, 24);
              cairo_fill(cr);
            }
        x += bw + rng.Range(-10, 20);
      }
      break;
    }
    case 2: {
      InkFill(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, 560, FY);
            cairo_line_to(c, 560, FY - 420);
            cairo_line_to(c, 700, FY - 560);
            cairo_line_to(c, 840, FY - 420);
            cairo_line_to(c, 980, FY - 480);
            cairo_line_to(c, 1040, FY - 400);
            cairo_line_to(c, 1040, FY);
            cairo_close_path(c);
          },
          back, st);
      for (int i = 0; i < 6; ++i) {
        SetColor(cr, Hex(0xffd76b), 0.85);
        // The remainder picks the column and the quotient the row: i = 4 is column 1, row 1, at x
        // 710 and FY - 240.
        cairo_rectangle(cr, 600 + (i % 3) * 110, FY - 360 + (i / 3) * 120, 40, 60);
        cairo_fill(cr);
      }
      for (int i = 0; i < 3; ++i) {
        const double bx = 80 + i * 190;
        SetColor(cr, Tone(back, -0.2));
        // Trunks get thinner from left to right: 26, 22, then 18. The branches below use a fixed
        // width and alternate sides as they climb.
        cairo_set_line_width(cr, 26 - i * 4);
        cairo_move_to(cr, bx, FY);
        cairo_curve_to(cr, bx + 10, FY - 200, bx - 30, FY - 320, bx + 20, FY - 460);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 10);
        for (int b = 0; b < 4; ++b) {
          const double by = FY - 180 - b * 70;
          cairo_move_to(cr, bx, by);
          cairo_line_to(cr, bx + (b % 2 ? -90 : 90), by - 60);
          cairo_stroke(cr);
        }
      }
      break;
    }
    case 3: {
      // disco ball and speaker towers
      InkShape(
          cr, [](cairo_t* c) { Ellipse(c, W / 2.0, 260, 90, 90); }, Hex(0xc8d2e6), InkStyle{6, 0.25, 0.2, 0.2, 0.5});
      for (int i = -3; i <= 3; ++i) {
        SetColor(cr, Hex(0x5a6478), 0.7);
        cairo_set_line_width(cr, 2);
        // The cosine narrows the ellipses like meridians on a globe: half-widths are about 90, 83,
        // 63 and 33 as i moves away from 0.
        Ellipse(cr, W / 2.0, 260, 90 * std::cos(i * 0.4), 90);
        cairo_stroke(cr);
      }
      SetColor(cr, Hex(0x888888));
      // The rod ends at 170, exactly the top of the ball (260 - 90).
      cairo_rectangle(cr, W / 2.0 - 2, 0, 4, 170);
      cairo_fill(cr);
      for (int side = 0; side < 2; ++side) {
        // With a tower width of 220, W - 260 leaves the same margin of 40 on the right as on the
        // left.
        const double x = side ? W - 260 : 40;
        InkShape(
            cr, [&](cairo_t* c) { RoundedRect(c, x, FY - 560, 220, 560, 18); }, Hex(0x231a3d),
            InkStyle{6, 0.2, 0.1, 0.1, 0.1});
        for (int k = 0; k < 3; ++k) {
          InkShape(
              cr, [&](cairo_t* c) { Ellipse(c, x + 110, FY - 470 + k * 170, 70, 70); }, Hex(0x141022),
              InkStyle{5, 0.1, 0.1, 0.1, 0.2});
          SetColor(cr, Hex(t.accent), 0.8);
          cairo_set_line_width(cr, 5);
          Ellipse(cr, x + 110, FY - 470 + k * 170, 76, 76);
          cairo_stroke(cr);
        }
      }
      break;
    }
    case 4: {
      for (int i = 0; i < 2; ++i) {
        const double px = i ? 920 : 120;
        SetColor(cr, Hex(0x8a5a3b));
        cairo_set_line_width(cr, 34);
        cairo_move_to(cr, px, FY + 40);
        // The signs mirror the two palms, so both trunks bend towards the middle. The end point
        // must match lx and ly below, or the leaves come away from the trunk.
        cairo_curve_to(cr, px + 20, FY - 200, px - (i ? 60 : -60), FY - 420, px + (i ? -30 : 30), FY - 620);
        cairo_stroke(cr);
        for (int l = 0; l < 6; ++l) {
          // Six leaves 60 degrees apart, turned by 0.3 radians so that none points exactly
          // sideways. The fixed vertical offsets in the curves lift each leaf first and then let
          // its tip droop by 40.
          const double a = l * M_PI / 3 + 0.3;
          const double lx = px + (i ? -30 : 30), ly = FY - 620;
          InkShape(
              cr,
              [&](cairo_t* c) {
                cairo_move_to(c, lx, ly);
                cairo_curve_to(c, lx + 120 * std::cos(a), ly + 120 * std::sin(a) - 60, lx + 220 * std::cos(a),
                               ly + 160 * std::sin(a), lx + 240 * std::cos(a), ly + 200 * std::sin(a) + 40);
                cairo_curve_to(c, lx + 150 * std::cos(a), ly + 120 * std::sin(a), lx + 80 * std::cos(a),
                               ly + 60 * std::sin(a), lx, ly);
                cairo_close_path(c);
              },
              Hex(0x2fbf5a), InkStyle{5, 0.2, 0.1, 0.1, 0.1});
        }
      }
      break;
    }
    case 5: {
      for (int i = 0; i < 7; ++i) {
        const double x = rng.Range(0, W), h = rng.Range(300, 560), w = h * 0.45;
        const double base = FY + 10;
        // Tiers are stacked from the bottom up, with half-widths of 0.6, 0.45 and 0.3 of w, and
        // each one overlaps the tier beneath it.
        for (int k = 0; k < 3; ++k) {
          InkShape(
              cr,
              [&](cairo_t* c) {
                const double tt = base - h * (0.35 + k * 0.3);
                cairo_move_to(c, x, tt - h * 0.3);
                cairo_line_to(c, x + w * (0.6 - k * 0.15), tt + h * 0.15);
                cairo_line_to(c, x - w * (0.6 - k * 0.15), tt + h * 0.15);
                cairo_close_path(c);
              },
              Hex(0x1f6b4a), InkStyle{4, 0.2, 0.15, 0.1, 0});
          SetColor(cr, Hex(0xffffff), 0.9);
          // Repeats the height from the lambda above, so the two formulas must change together.
          // The cap's half-width of 0.2 * w meets the edge of the lowest tier exactly, as it
          // reaches a third of the way down (0.6 / 3), and overhangs the narrower tiers above.
          const double tt = base - h * (0.35 + k * 0.3);
          cairo_move_to(cr, x, tt - h * 0.3);
          cairo_line_to(cr, x + w * 0.2, tt - h * 0.15);
          cairo_line_to(cr, x - w * 0.2, tt - h * 0.15);
          cairo_close_path(cr);
          cairo_fill(cr);
        }
      }
      break;
    }
    case 6: {
      InkFill(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, 0, FY - 260);
            cairo_line_to(c, 200, FY - 330);
            cairo_line_to(c, 880, FY - 330);
            cairo_line_to(c, W, FY - 260);
            cairo_line_to(c, W, FY);
            cairo_line_to(c, 0, FY);
            cairo_close_path(c);
          },
          back, st);
      for (int i = 0; i < 9; ++i) {
        SetColor(cr, light, 0.8);
        // Nine windows at a pitch of 105 run from 90 to 990. They use the same light colour as the
        // city windows.
        RoundedRect(cr, 90 + i * 105, FY - 250, 60, 110, 20);
        cairo_fill(cr);
      }
      break;
    }
  }
}

void Floor(cairo_t* cr, int idx, const Theme& t, Rng& rng) {
  const Rgb floor = Hex(t.floor), line = Hex(t.floorLine);
  VerticalGradient(cr, FY - 40, H, Tone(floor, 0.1), Tone(floor, -0.35));
  SetColor(cr, Tone(line, -0.2));
  // The strip covers FY - 44 to FY - 34, hiding the gradient's upper edge at FY - 40.
  cairo_rectangle(cr, 0, FY - 44, W, 10);
  cairo_fill(cr);
  switch (idx) {
    case 0:
    case 1:
      SetColor(cr, line, 0.8);
      cairo_set_line_width(cr, 4);
      for (int i = 1; i < 9; ++i) {
        // The squared step makes the boards look wider towards the viewer: offsets 9, 36 and 81
        // leave gaps of 27 and 45. All lines share one stroke, so the alpha is applied once.
        const double y = FY - 40 + i * i * 9.0;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
      }
      cairo_stroke(cr);
      break;
    case 3:
      for (int i = -8; i <= 8; ++i) {
        SetColor(cr, line, 0.6);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, W / 2.0 + i * 40, FY - 40);
        cairo_line_to(cr, W / 2.0 + i * 220, H);
        cairo_stroke(cr);
      }
      for (int i = 0; i < 8; ++i) {
        const double y = FY - 40 + i * i * 11.0;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
        cairo_stroke(cr);
      }
      break;
    case 2:
    case 4:
    case 5:
      for (int i = 0; i < 60; ++i) {
        // Alternates the dark line colour with a lightened floor colour, so the specks read as
        // both dips and highlights.
        SetColor(cr, i % 2 ? line : Tone(floor, 0.2), 0.6);
        Ellipse(cr, rng.Range(0, W), rng.Range(FY, H), rng.Range(8, 30), rng.Range(3, 8));
        cairo_fill(cr);
      }
      break;
    case 6:
      for (int i = 0; i < 12; ++i) {
        SetColor(cr, line);
        cairo_rectangle(cr, i * 95, FY - 34, 4, H - FY + 34);
        cairo_fill(cr);
      }
      Glow(cr, W / 2.0, FY + 40, 400, Hex(t.accent), 0.25);
      break;
  }
}

// Draws what stands nearest the viewer, with the default InkStyle for most solid shapes.
// PaintStage gives this layer the highest sorting order and parallax.
void Front(cairo_t* cr, int idx, const Theme& t, Rng& rng) {
  const Rgb accent = Hex(t.accent);
  InkStyle st;
  switch (idx) {
    case 0:
      for (int side = 0; side < 2; ++side) {
        const double x = side ? W - 210 : 10;
        InkShape(
            cr, [&](cairo_t* c) { RoundedRect(c, x, FY - 190, 200, 300, 16); }, Hex(0x2b2533), st);
        for (int k = 0; k < 2; ++k)
          InkShape(
              cr, [&](cairo_t* c) { Ellipse(c, x + 100, FY - 120 + k * 130, 60 - k * 15, 60 - k * 15); }, Hex(0x15111c),
              st);
      }
      break;
    case 1:
      SetColor(cr, Hex(0x3a3f48));
      cairo_set_line_width(cr, 10);
      // Posts and top rail are collected in one path and drawn by the single stroke after the
      // loop, so they share colour and width.
      for (int i = 0; i < 12; ++i) {
        cairo_move_to(cr, i * 95, FY + 240);
        cairo_line_to(cr, i * 95, FY + 140);
      }
      cairo_move_to(cr, 0, FY + 140);
      cairo_line_to(cr, W, FY + 140);
      cairo_stroke(cr);
      break;
    case 2:
      for (int i = 0; i < 3; ++i) {
        const double x = 120 + i * 420 + rng.Range(-40, 40);
        InkShape(
            cr, [&](cairo_t* c) { RoundedRect(c, x, FY + 70, 110, 150, 50); }, Hex(0x8e8aa0), st);
        InkShape(
            cr, [&](cairo_t* c) { Ellipse(c, x + 300, FY + 190, 70, 58); }, accent, st);
      }
      break;
    case 3:
      // Hue steps of 70 give 0, 70, 140, 210 and 280, so no two lamps share a colour.
      for (int i = 0; i < 5; ++i) Glow(cr, 100 + i * 220, FY + 200, 120, Hsv(i * 70, 0.8, 1), 0.5);
      break;
    case 4:
      InkShape(
          cr, [](cairo_t* c) { Ellipse(c, 880, FY + 200, 70, 70); }, Hex(0xffffff), st);
      InkFill(
          cr,
          [](cairo_t* c) {
            // The band starts and ends at FY + 130 and FY + 270, the top and bottom of the ball
            // (centre FY + 200, radius 70). Changing the ball means changing these points too.
            cairo_move_to(c, 880, FY + 130);
            cairo_curve_to(c, 840, FY + 170, 840, FY + 230, 880, FY + 270);
            cairo_line_to(c, 920, FY + 270);
            cairo_curve_to(c, 940, FY + 230, 940, FY + 170, 920, FY + 130);
            cairo_close_path(c);
          },
          accent, InkStyle{0, 0.1, 0.1, 0.1, 0});
      break;
    case 5:
      for (int i = 0; i < 3; ++i) {
        // Each box is 20 taller than the last and starts 20 higher, so all three stand on FY +
        // 220. The ribbon repeats the same top and height.
        const double x = 80 + i * 130;
        InkShape(
            cr, [&](cairo_t* c) { RoundedRect(c, x, FY + 120 - i * 20, 110, 100 + i * 20, 8); }, Hsv(i * 120, 0.7, 0.9),
            st);
        SetColor(cr, Hex(0xffd23f));
        cairo_rectangle(cr, x + 45, FY + 120 - i * 20, 20, 100 + i * 20);
        cairo_fill(cr);
      }
      // Snow is spread over the full picture height, not just the foreground, so this layer's
      // cropped image is far larger than the presents alone need.
      for (int i = 0; i < 70; ++i) {
        SetColor(cr, Hex(0xffffff), rng.Range(0.5, 0.95));
        const double r = rng.Range(3, 7);
        Ellipse(cr, rng.Range(0, W), rng.Range(0, H), r, r);
        cairo_fill(cr);
      }
      break;
    case 6:
      for (int side = 0; side < 2; ++side) {
        const double x = side ? W - 120 : 40;
        InkShape(
            cr, [&](cairo_t* c) { RoundedRect(c, x, FY - 120, 80, 300, 12); }, Hex(0x5a6478), st);
        Glow(cr, x + 40, FY - 140, 90, accent, 0.8);
      }
      break;
  }
}

}  // namespace

// The index must not be negative, because the remainder would then be negative too. The returned
// text is a literal and needs no freeing.
const char* StageTheme(int index) { return kThemes[index % kStageCount].name; }

StagePictures PaintStage(int index, uint64_t seed) {
  const Theme& theme = kThemes[index % kStageCount];
  StagePictures out;
  struct LayerDef {
    const char* name;
    void (*paint)(cairo_t*, int, const Theme&, Rng&);
    int order;
    double parallax;
  };
  // Array order is paint order for the composite, so it has to agree with the rising sorting
  // orders. Larger parallax values belong to nearer layers.
  const LayerDef defs[] = {
      {"sky", Sky, -40, 0.2}, {"back", Back, -30, 0.5}, {"floor", Floor, -20, 1.0}, {"front", Front, 10, 1.2}};
  out.composite = Image(W, H);
  Ctx comp(out.composite);
  for (const LayerDef& d : defs) {
    // Each layer gets a blank image so that it can be cropped and saved alone. The inner block
    // ends the drawing context before the image is used as a source.
    Image full(W, H);
    {
      Ctx cr(full);
      // The layer name is part of the hash, so adding a random draw to one painter changes later
      // choices in that layer but leaves the other three as they were.
      Rng rng(Hash(fmt::format("stage{}:{}", index, d.name), seed));
      d.paint(cr, index, theme, rng);
    }
    cairo_set_source_surface(comp, full.Surface(), 0, 0);
    cairo_paint(comp);
    const IRect b = full.OpaqueBounds();
    // A layer with nothing visible is skipped, so layers may hold fewer than four entries. For the
    // rest, b.x and b.y keep the place on the stage that cropping would otherwise lose.
    if (b.Empty()) continue;
    out.layers.push_back({d.name, full.Crop(b), b.x, b.y, d.order, d.parallax});
  }
  return out;
}

// layerPaths needs at least one path per stored layer, in the same order, as it is indexed without
// a check. The ordered JSON type keeps keys in the order they are assigned.
std::string StageTemplateJson(const StagePictures& stage, const std::vector<std::string>& layerPaths, bool gameplay) {
  nlohmann::ordered_json doc;
  doc["size"] = {W, H};
  doc["floorY"] = kStageFloorY;
  auto layers = nlohmann::ordered_json::array();
  for (size_t i = 0; i < stage.layers.size(); ++i) {
    const StageLayer& l = stage.layers[i];
    nlohmann::ordered_json j;
    j["name"] = l.name;
    j["sprite"] = layerPaths[i];
    j["position"] = {l.x, l.y};
    j["size"] = {l.image.Width(), l.image.Height()};
    j["sortingOrder"] = l.sortingOrder;
    j["parallax"] = l.parallax;
    // During gameplay only sky (-40) and back (-30) are dimmed to 0.7. The floor, at exactly -20,
    // fails the strict comparison and keeps full brightness, as does the front.
    const double dim = gameplay && l.sortingOrder < -20 ? 0.7 : 1.0;
    j["color"] = {dim, dim, dim, 1.0};
    layers.push_back(j);
  }
  doc["layers"] = layers;
  return doc.dump(2) + "\n";
}

// The mod key picks the base hue and the opponent key picks the figure, so mods sharing an
// opponent can still differ in colour. The later steps paint over the earlier ones, so their order
// matters.
Image PaintModBackground(const std::string& modKey, const std::string& opponentKey, uint64_t seed) {
  constexpr int MW = 720, MH = 1280;
  Rng rng(Hash("modbg:" + modKey, seed));
  const double hue = rng.Range(0, 360);
  Image img(MW, MH);
  Ctx cr(img);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, MH);
  // The hue can come close to 400 here, so Hsv has to accept values above 360.
  const Rgb top = Hsv(hue, 0.75, 0.35), bottom = Hsv(hue + 40, 0.8, 0.85);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // sunburst rays behind the character
  const double cx = MW / 2.0, cy = MH * 0.55;
  for (int i = 0; i < 16; ++i) {
    // Each ray is half as wide as the step between rays, so rays and gaps alternate evenly. The
    // length of 1500 is well past the farthest corner, about 791 from the centre, which keeps the
    // outer ends out of view.
    const double a0 = i * 2 * M_PI / 16, a1 = a0 + M_PI / 16;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 1500 * std::cos(a0), cy + 1500 * std::sin(a0));
    cairo_line_to(cr, cx + 1500 * std::cos(a1), cy + 1500 * std::sin(a1));
    cairo_close_path(cr);
    SetColor(cr, Hsv(hue + 20, 0.5, 1.0), 0.12);
    cairo_fill(cr);
  }
  Glow(cr, cx, cy, 420, Hsv(hue + 30, 0.4, 1.0), 0.5);
  const CharacterStyle style = StyleForKey(opponentKey, seed);
  const Image figure = PaintCharacterFrame(style, PoseKind::Up, 0);
  cairo_save(cr);
  const double sc = 1.75;
  // Translating before scaling keeps these offsets in output pixels. The scaled frame is centred
  // on cx and its lower edge lands at 0.94 * 1280, about 1203.
  cairo_translate(cr, cx - kCharFrameWidth * sc / 2, MH * 0.94 - kCharFrameHeight * sc);
  cairo_scale(cr, sc, sc);
  cairo_set_source_surface(cr, figure.Surface(), 0, 0);
  cairo_paint(cr);
  // Drops the figure's scale, so the vignette below is placed in plain picture coordinates.
  cairo_restore(cr);
  // vignette so the hub's text and lists stay readable
  cairo_pattern_t* v = cairo_pattern_create_radial(cx, MH * 0.5, MH * 0.3, cx, MH * 0.5, MH * 0.75);
  // Clear up to radius 384, then darkening towards 0.55 at radius 960. The corners lie about 734
  // from the centre, so they reach roughly 0.33. The figure is already painted and is darkened as
  // well.
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.55);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  return img;
}

}  // namespace contentgen::art
