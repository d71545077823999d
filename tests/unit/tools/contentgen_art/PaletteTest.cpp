/*
 * Encodes drawn images as palette PNGs, decodes them again and compares the premultiplied pixels.
 * Flat shapes are held to a small limit at every pixel, while a gradient, which has more colours
 * than a palette can hold, is judged by its average error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "contentgen_art/Draw.h"
#include "contentgen_art/Palette.h"

using namespace contentgen::art;

namespace {

// Copies row by row so that any padding at the end of a stride stays out and the vectors hold
// exactly width times height pixels.
std::vector<uint32_t> Pixels(const Image& img) {
  cairo_surface_flush(img.Surface());
  std::vector<uint32_t> out;
  const unsigned char* d = cairo_image_surface_get_data(img.Surface());
  for (int y = 0; y < img.Height(); ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(d + static_cast<size_t>(y) * cairo_image_surface_get_stride(img.Surface()));
    out.insert(out.end(), row, row + img.Width());
  }
  return out;
}

// Largest difference over the four 8-bit channels: 0xff102030 against 0xff122030 gives 2.
int MaxChannelError(uint32_t a, uint32_t b) {
  int e = 0;
  for (int s = 0; s < 32; s += 8)
    e = std::max(e, std::abs(static_cast<int>((a >> s) & 0xff) - static_cast<int>((b >> s) & 0xff)));
  return e;
}

}  // namespace

// Flat art with antialiased edges keeps every pixel (to premultiplication rounding) and its
// transparency; a wide gradient is approximated closely.
TEST(PaletteTest, IndexedPngKeepsFlatArtAndApproximatesGradients) {
  Image flat(160, 120);
  {
    Ctx cr(flat);
    InkShape(
        cr, [](cairo_t* c) { Ellipse(c, 60, 60, 45, 40); }, Hex(0x3aa0ff), InkStyle{6, 0, 0, 0, 0});
    InkShape(
        cr, [](cairo_t* c) { RoundedRect(c, 90, 20, 60, 80, 12); }, Hex(0xff4060), InkStyle{6, 0, 0, 0, 0});
  }
  const Image back = DecodePng(EncodePalettePng(flat));
  ASSERT_TRUE(back.Valid());
  ASSERT_EQ(back.Width(), 160);
  const auto a = Pixels(flat), b = Pixels(back);
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_LE(MaxChannelError(a[i], b[i]), 2) << "pixel " << i;
    // The tolerance above would let a faint pixel become fully transparent or the reverse, so zero
    // has to match zero exactly.
    ASSERT_EQ(a[i] == 0, b[i] == 0) << "transparency changed at pixel " << i;
  }

  Image grad(256, 64);
  {
    Ctx cr(grad);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 256, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0, 0, 1);
    // Alpha falls along with the change of hue, so the palette has to approximate transparency as
    // well as colour.
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 1, 0.5, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 1, 0.2);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  }
  const auto c = Pixels(grad), d = Pixels(DecodePng(EncodePalettePng(grad)));
  ASSERT_EQ(c.size(), d.size());
  double total = 0;
  for (size_t i = 0; i < c.size(); ++i) total += MaxChannelError(c[i], d[i]);
  EXPECT_LT(total / static_cast<double>(c.size()), 4.0);
}
