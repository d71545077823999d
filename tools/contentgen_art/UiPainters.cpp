/*
 * Draws simple interface pictures in memory by testing pixel centres against signed distance
 * functions and turning the distance into coverage. Discs, rays, the coin and the note go through
 * Painter, which stacks layers in call order as straight-alpha floats and converts them once in
 * Finish. RoundedPanel composes border, fill and gloss by itself, and PaintedPicture leaves the
 * colour to a callback. On each route PixelBytes makes the bytes, so colours stay straight until
 * that last step, which clamps and premultiplies them.
 */
#include "UiPainters.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace contentgen::art::ui {
namespace {

// Signed distances in pixels (negative inside).
float Circle(Vec2 p, Vec2 center, float r) { return glm::length(p - center) - r; }
// Distance to a line with round ends and half thickness r. The two ends must differ, because the
// projection divides by the squared length.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  // Clamping the projection to the ends is what rounds them: a point past b measures from b
  // itself.
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - r;
}

// One pixel of straight-alpha colour as premultiplied RGBA bytes.
std::array<uint8_t, 4> PixelBytes(Color c) {
  // Adding 0.5 rounds to nearest instead of down, so 0.5 becomes 128.
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  // Alpha is clamped before it multiplies the colour, so a painter may answer an alpha above 1
  // without brightening the result.
  const float a = std::clamp(c.a, 0.f, 1.f);
  return {b(c.r * a), b(c.g * a), b(c.b * a), b(a)};
}

// There is no bounds check: x and y must lie inside the bitmap. Widening y first keeps the offset
// out of int range trouble on large pictures.
void Put(std::vector<uint8_t>& px, int w, int x, int y, Color c) {
  const auto bytes = PixelBytes(c);
  std::copy(bytes.begin(), bytes.end(), &px[(static_cast<size_t>(y) * w + x) * 4]);
}

// Paints layers over a transparent bitmap, each a shape (distance function) with a colour per pixel;
// coverage from the distance gives one pixel of antialiasing.
class Painter {
 public:
  Painter(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, Color{0, 0, 0, 0}) {}
  template <typename Shape, typename Paint>
  void Fill(Shape shape, Paint paint) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        Vec2 p(x + 0.5f, y + 0.5f);
        // Full coverage from half a pixel inside the edge, half on the edge, none from half a
        // pixel outside.
        float cover = std::clamp(0.5f - shape(p), 0.f, 1.f);
        if (cover <= 0) continue;
        Color c = paint(p);
        float a = c.a * cover;
        Color& d = px_[static_cast<size_t>(y) * w_ + x];
        // Source-over in straight alpha: white at 0.5 over opaque black gives alpha 1 and grey
        // 0.5. The colour is divided by the new alpha, hence the skip when that is zero.
        float outA = a + d.a * (1 - a);
        if (outA <= 0) continue;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
        d.a = outA;
      }
  }
  template <typename Shape>
  void Fill(Shape shape, Color c) {
    Fill(shape, [c](Vec2) { return c; });
  }
  // Leaves the float layers untouched; only the returned copy is premultiplied.
  Pixels Finish() const {
    std::vector<uint8_t> px(static_cast<size_t>(w_) * h_ * 4);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) Put(px, w_, x, y, px_[static_cast<size_t>(y) * w_ + x]);
    return {w_, h_, std::move(px)};
  }
  int W() const { return w_; }
  int H() const { return h_; }

 private:
  int w_, h_;
  std::vector<Color> px_;
};

}  // namespace

float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.f, 1.f); }

// Blends alpha like the other channels and does not clamp t, so values outside 0 to 1 extrapolate.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {

// Distance from (px, py) to a rounded box centred at (cx, cy) with half size (hx, hy) and corner radius r,
// in plain floats: panels are large, and this runs once per pixel.
float BoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
  // qx and qy turn positive where the corner arc begins. With hx 100 and r 20, a point 100 to the
  // side at mid height has qx 20, and 20 - 20 puts it on the edge.
  const float qx = std::abs(px - cx) - hx + r, qy = std::abs(py - cy) - hy + r;
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

}  // namespace

Pixels RoundedPanel(int width, int height, float radius, Color top, Color bottom, Color border, float borderWidth,
                    float gloss) {
  return RoundedPanel({.width = width,
                       .height = height,
                       .radius = radius,
                       .top = top,
                       .bottom = bottom,
                       .border = border,
                       .borderWidth = borderWidth,
                       .gloss = gloss});
}

// Shades each row in two ways: a shared colour for the flat middle, and full distance tests for
// the edges, corners and gloss ends. Both go through the same shade function, so they must agree
// where they meet.
Pixels RoundedPanel(const PanelLook& l) {
  const int w = std::max(1, l.width), h = std::max(1, l.height);
  // The outer box stops one pixel short of the bitmap's sides, which leaves room for the soft
  // edge.
  const float cx = w / 2.f, cy = h / 2.f, hx = cx - 1, hy = cy - 1;
  // A radius too large for the box is capped: 300 x 100 with radius 50 has hy 49, so r is 49 and
  // the ends are half circles.
  const float r = std::min({l.radius, hx, hy});
  const float bw = std::max(0.f, l.borderWidth);
  // The inner radius shrinks by the border width, which keeps the border equally thick around the
  // corners.
  const float ihx = hx - bw, ihy = hy - bw, ir = std::max(0.f, r - bw);
  // A soft gloss along the top edge.
  const float gcy = cy - ihy * 0.55f, ghx = std::max(1.f, ihx - ir * 0.6f), ghy = ihy * 0.3f,
              gr = std::min(ir * 0.8f, ghy);
  // Border under the fill, the fill under the gloss; straight alpha out.
  auto shade = [&](float outer, float inner, float gloss, Color fill) {
    // Without a border the inner box equals the outer one, and the fill alone supplies colour and
    // alpha.
    Color c = bw > 0 ? l.border : fill;
    float a = bw > 0 ? l.border.a * outer : fill.a * inner;
    if (bw > 0 && inner > 0) {
      const float fa = fill.a * inner;
      const float oa = fa + a * (1 - fa);
      c = {(fill.r * fa + c.r * a * (1 - fa)) / oa, (fill.g * fa + c.g * a * (1 - fa)) / oa,
           (fill.b * fa + c.b * a * (1 - fa)) / oa, 1};
      a = oa;
    }
    // The gloss is white laid over the result, and only where something is already painted.
    if (gloss > 0 && a > 0) {
      const float oa = gloss + a * (1 - gloss);
      c = {(1 * gloss + c.r * a * (1 - gloss)) / oa, (1 * gloss + c.g * a * (1 - gloss)) / oa,
           (1 * gloss + c.b * a * (1 - gloss)) / oa, 1};
      a = oa;
    }
    // The alpha of 1 in the colours above is a placeholder; the composed one goes in here.
    c.a = a;
    return c;
  };
  // Inside the inner box's straight part both boxes cover fully; there the gloss is the same
  // along a row wherever its box's distance depends on the row alone (or it is absent from the
  // row). Those pixels share one colour per row, so only the rest are shaded one by one.
  const float straight = std::max(ir, 0.5f);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const float py = y + 0.5f;
    const Color fill = Mix(l.top, l.bottom, py / h);  // the gradient depends on the row only
    // At least `straight` inside the inner edge the distance is -0.5 or less, so coverage is full
    // even with square corners. For 300 x 380, radius 48 and border 10, that is 141 pixels either
    // side of the middle row.
    const bool innerRow = std::abs(py - cy) <= ihy - straight;
    const float gqy = std::abs(py - gcy) - ghy + gr;  // as BoxDistance forms it
    // Such a row lies a pixel or more above or below the gloss box, where its coverage is zero.
    const bool glossFree = l.gloss <= 0 || gqy - gr >= 1;
    const float rowGloss = l.gloss * Coverage(BoxDistance(cx, py, cx, gcy, ghx, ghy, gr));
    const auto runPixel = PixelBytes(shade(1, 1, rowGloss, fill));
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f;
      if (innerRow && std::abs(px - cx) <= ihx - straight) {
        const float gqx = std::abs(px - cx) - ghx + gr;
        // Under this condition the gloss distance reduces to gqy - gr, the value sampled at the
        // centre column for rowGloss.
        if (glossFree || (gqx <= 0 && gqx <= gqy)) {
          std::copy(runPixel.begin(), runPixel.end(), &pixels[(static_cast<size_t>(y) * w + x) * 4]);
          continue;
        }
      }
      const float outer = Coverage(BoxDistance(px, py, cx, cy, hx, hy, r));
      // Skipped pixels keep the zero bytes of the new vector, which means transparent.
      if (outer <= 0) continue;
      const float inner = Coverage(BoxDistance(px, py, cx, cy, ihx, ihy, ir));
      const float gloss = l.gloss * Coverage(BoxDistance(px, py, cx, gcy, ghx, ghy, gr));
      Put(pixels, w, x, y, shade(outer, inner, gloss, fill));
    }
  }
  return Pixels{w, h, std::move(pixels)};
}

// The border is a whole disc with the smaller fill disc laid on top, so a translucent fill lets
// the border colour through. A 40-pixel disc with a border of 4 has radii 19 and 15.
Pixels Disc(int d, Color fill, Color border, float borderWidth) {
  Painter p(d, d);
  Vec2 c(d / 2.f);
  float r = d / 2.f - 1;
  if (borderWidth > 0) p.Fill([&](Vec2 q) { return Circle(q, c, r); }, border);
  p.Fill([&](Vec2 q) { return Circle(q, c, r - borderWidth); }, fill);
  return p.Finish();
}

Pixels LightRays(int size, int rays) {
  Painter p(size, size);
  Vec2 c(size / 2.f);
  float r = size / 2.f;
  p.Fill([&](Vec2 q) { return Circle(q, c, r - 1); },
         [&](Vec2 q) {
           Vec2 v = q - c;
           float a = std::atan2(v.y, v.x) * rays / 2;
           // The negative half of the cosine becomes the dark gap between beams, and the cube
           // narrows what is left.
           float beam = std::pow(std::max(0.f, std::cos(a)), 3.f);
           float fade = 1 - std::clamp(glm::length(v) / r, 0.f, 1.f);
           // Beam and centre glow can add up to 1.1 near the middle; PixelBytes clamps that.
           return Color{1, 1, 1, beam * fade * 0.85f + fade * fade * 0.25f};
         });
  return p.Finish();
}

Pixels CoinPicture(int size) {
  Painter p(size, size);
  Vec2 c(size / 2.f);
  float r = size / 2.f - 1;
  p.Fill([&](Vec2 q) { return Circle(q, c, r); }, Color{0.55f, 0.33f, 0.05f, 1});
  p.Fill([&](Vec2 q) { return Circle(q, c, r * 0.9f); },
         [&](Vec2 q) {
           return Mix(Color{1, 0.9f, 0.35f, 1}, Color{0.95f, 0.62f, 0.1f, 1}, q.y / size);
         });
  // The absolute distance to a circle, less half a width, makes a ring 7% of r thick.
  p.Fill([&](Vec2 q) { return std::abs(Circle(q, c, r * 0.7f)) - r * 0.035f; }, Color{0.8f, 0.5f, 0.08f, 1});
  // A five-pointed star.
  p.Fill(
      [&](Vec2 q) {
        Vec2 v = q - c;
        v.y = -v.y;
        float a = std::atan2(v.x, v.y);
        // Folds the angle into five equal sectors, k running from -0.5 to 0.5 in each. The added
        // full turn keeps fmod's argument positive, since atan2 also answers negative angles.
        float k = std::fmod(a + 2 * static_cast<float>(M_PI), 2 * static_cast<float>(M_PI) / 5) /
                      (2 * static_cast<float>(M_PI) / 5) -
                  0.5f;
        // The outline swings between 0.26 r at a sector's ends and 0.48 r at its middle, where the
        // tip is.
        float edge = r * (0.26f + 0.22f * (1 - std::abs(k) * 2));
        return glm::length(v) - edge;
      },
      Color{1, 0.97f, 0.7f, 1});
  return p.Finish();
}

Pixels MusicPicture(int size) {
  Painter p(size, size);
  float s = static_cast<float>(size);
  Vec2 c(s / 2);
  p.Fill([&](Vec2 q) { return Circle(q, c, s / 2 - 1); }, Color{0.1f, 0.07f, 0.2f, 1});
  p.Fill([&](Vec2 q) { return Circle(q, c, s / 2 - s * 0.05f); },
         [&](Vec2 q) {
           return Mix(Color{0.35f, 0.9f, 1, 1}, Color{0.1f, 0.55f, 0.95f, 1}, q.y / s);
         });
  Color ink{1, 1, 1, 1};
  Vec2 head1(s * 0.36f, s * 0.70f), head2(s * 0.66f, s * 0.62f);
  // Squeezing x by 1.25 gives a head 0.125 s by 0.1 s in half size; a stem offset of 0.11 s
  // therefore starts inside it.
  auto ellipse = [&](Vec2 q, Vec2 at) {
    Vec2 v = (q - at) / Vec2(1.25f, 1.0f);
    return glm::length(v) - s * 0.1f;
  };
  p.Fill([&](Vec2 q) { return ellipse(q, head1); }, ink);
  p.Fill([&](Vec2 q) { return ellipse(q, head2); }, ink);
  p.Fill(
      [&](Vec2 q) { return Segment(q, head1 + Vec2(s * 0.11f, 0), Vec2(head1.x + s * 0.11f, s * 0.26f), s * 0.03f); },
      ink);
  p.Fill(
      [&](Vec2 q) { return Segment(q, head2 + Vec2(s * 0.11f, 0), Vec2(head2.x + s * 0.11f, s * 0.18f), s * 0.03f); },
      ink);
  p.Fill(
      [&](Vec2 q) {
        return Segment(q, Vec2(head1.x + s * 0.11f, s * 0.26f), Vec2(head2.x + s * 0.11f, s * 0.18f), s * 0.05f);
      },
      ink);
  return p.Finish();
}

// Calls shade once per pixel, row by row. Sizes below 1 become 1, so the picture is never empty.
Pixels PaintedPicture(int width, int height, const std::function<Color(float x, float y)>& shade) {
  const int w = std::max(1, width), h = std::max(1, height);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Put(px, w, x, y, shade(x + 0.5f, y + 0.5f));
  return Pixels{w, h, std::move(px)};
}

}  // namespace contentgen::art::ui
