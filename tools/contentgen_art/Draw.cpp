/*
 * Wraps Cairo in colour helpers, an owning Image, a scoped Ctx and shape painters. A caller makes
 * an Image, opens a Ctx on it, paints through the ink functions and hands the Image to EncodePng.
 * The ink functions take the path as a callback because they replay it, so the callback must add
 * the same path each time and do nothing else. The current path is not part of what cairo_save and
 * cairo_restore keep, so they clear it before calling back. The path helpers only append, which
 * lets shapes be combined before a fill or clip.
 */
#include "Draw.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace contentgen::art {
namespace {
// Cairo and fontconfig keep font caches for the life of the process; freeing them at exit
// keeps leak checkers quiet about memory that was never lost.
struct FontCacheRelease {
  // Cairo goes first because its font cache holds fontconfig objects, which must be released
  // before FcFini. No Cairo object may still be alive when this runs, so do not keep an Image or
  // Ctx in a static that outlives it.
  ~FontCacheRelease() {
    cairo_debug_reset_static_data();
    FcFini();
  }
} fontCacheRelease;
}  // namespace

// Splits the colour into its strongest part c, a middle part x that rises and falls within each
// 60-degree sector, and a grey floor m. Hue 90 at full saturation and value gives c = 1 and x =
// 0.5, so the result is (0.5, 1, 0).
Rgb Hsv(double hueDeg, double sat, double val) {
  double h = std::fmod(hueDeg, 360.0);
  // fmod keeps the sign of its input, so -30 has to be moved up to 330 to reach the right sector.
  if (h < 0) h += 360.0;
  const double c = val * sat;
  const double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
  const double m = val - c;
  double r = 0, g = 0, b = 0;
  if (h < 60) {
    r = c;
    g = x;
  } else if (h < 120) {
    r = x;
    g = c;
  } else if (h < 180) {
    g = c;
    b = x;
  } else if (h < 240) {
    g = x;
    b = c;
  } else if (h < 300) {
    r = x;
    b = c;
  } else {
    r = c;
    b = x;
  }
  return {r + m, g + m, b + m};
}

// Bits above the lowest 24 are ignored; 0xff6fb5 gives about (1.0, 0.44, 0.71).
Rgb Hex(uint32_t rgb) { return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0}; }

// t is not clamped, so values outside 0 to 1 run past the two colours.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A k of -0.2 keeps 80 percent of each channel; 0.45 goes 45 percent of the way to white.
Rgb Tone(Rgb c, double k) { return k < 0 ? Mix(c, Rgb{0, 0, 0}, -k) : Mix(c, Rgb{1, 1, 1}, k); }

Rgb InkFor(Rgb fill) { return Mix(fill, Rgb{0.05, 0.03, 0.08}, 0.85); }

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Sizes below 1 are raised to 1, so cropping to empty bounds gives a single transparent pixel.
Image::Image(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height))) {}

// Takes over the caller's reference. Cairo reports failure through an error surface rather than a
// null pointer, so that surface is released here and Valid() turns false; DecodePng relies on
// this.
Image::Image(cairo_surface_t* adopt) : surface_(adopt) {
  if (surface_ && cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
  }
}

Image::~Image() {
  if (surface_) cairo_surface_destroy(surface_);
}

// The source is left invalid, so its destructor has nothing to release.
Image::Image(Image&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

Image& Image::operator=(Image&& other) noexcept {
  if (this != &other) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
  }
  return *this;
}

int Image::Width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }
int Image::Height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

IRect Image::OpaqueBounds(int threshold) const {
  if (!surface_) return {};
  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const int w = Width(), h = Height();
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by the stride, which may be larger than four bytes per pixel. Each pixel is
    // a native-endian 32-bit word with alpha in the top byte, hence the shift by 24 below.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      if (static_cast<int>(row[x] >> 24) > threshold) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  if (x1 < 0) return {};
  // Both ends are inclusive, so columns 3 to 5 make a width of 3.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The negative offset brings the rectangle's corner to (0, 0); parts of r outside this image come
// out transparent.
Image Image::Crop(IRect r) const {
  Image out(r.w, r.h);
  Ctx cr(out);
  cairo_set_source_surface(cr, surface_, -r.x, -r.y);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  return out;
}

Ctx::Ctx(const Image& target) : cr_(cairo_create(target.Surface())) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Ctx::~Ctx() { cairo_destroy(cr_); }

namespace {
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct ReadCursor {
  const std::string* bytes;
  size_t pos;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* cur = static_cast<ReadCursor*>(closure);
  // Cairo expects exactly the requested length, so a truncated file ends in an error instead of a
  // short read.
  if (cur->pos + length > cur->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, cur->bytes->data() + cur->pos, length);
  cur->pos += length;
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::string EncodePng(const Image& image) {
  std::string out;
  if (!image.Valid()) return out;
  cairo_surface_flush(image.Surface());
  // A failed encode may already have appended some bytes; clearing them leaves an empty string as
  // the one sign of failure.
  if (cairo_surface_write_to_png_stream(image.Surface(), AppendBytes, &out) != CAIRO_STATUS_SUCCESS) out.clear();
  return out;
}

Image DecodePng(const std::string& bytes) {
  ReadCursor cur{&bytes, 0};
  return Image(cairo_image_surface_create_from_png_stream(ReadBytes, &cur));
}

// Paints the darker tone over the whole shape, then the plain fill shifted up and left, which
// leaves a dark crescent at the lower right. A shape 100 wide with shadeDx 0.10 is shifted by 10.
void InkFill(cairo_t* cr, const PathFn& path, Rgb fill, const InkStyle& style) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  double x0, y0, x1, y1;
  // Measured before the clip, because cairo_clip consumes the path.
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  const double w = x1 - x0, h = y1 - y0;
  cairo_clip(cr);
  if (style.shade > 0) {
    SetColor(cr, Tone(fill, -style.shade));
    cairo_paint(cr);
    cairo_save(cr);
    cairo_translate(cr, -style.shadeDx * w, -style.shadeDy * h);
    cairo_new_path(cr);
    path(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
  } else {
    SetColor(cr, fill);
    cairo_paint(cr);
  }
  // The blob sits in the upper left of the bounding box, still inside the clip; shapes of 4 units
  // or less go without it.
  if (style.highlight > 0 && w > 4 && h > 4) {
    cairo_new_path(cr);
    Ellipse(cr, x0 + w * 0.32, y0 + h * 0.24, w * 0.16, h * 0.09);
    SetColor(cr, Rgb{1, 1, 1}, style.highlight);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The outline is centred on the path, so half of it lies outside: an outline of 10 needs at least
// 5 pixels of room around the shape.
void InkShape(cairo_t* cr, const PathFn& path, Rgb fill, const InkStyle& style) {
  InkFill(cr, path, fill, style);
  if (style.outline > 0) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, style.outline);
    SetColor(cr, style.ink);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void InkStroke(cairo_t* cr, const PathFn& path, double width, Rgb fill, double outline) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  path(cr);
  if (outline > 0) {
    // The wide ink stroke goes down first and the fill stroke covers its middle: width 20 with
    // outline 4 is stroked at 28, leaving 4 of ink on each side.
    cairo_set_line_width(cr, width + 2 * outline);
    SetColor(cr, InkStyle{}.ink);
    cairo_stroke_preserve(cr);
  }
  cairo_set_line_width(cr, width);
  SetColor(cr, fill);
  cairo_stroke_preserve(cr);
  // a thin darker line along the lower side reads as shading on limbs
  cairo_set_line_width(cr, width * 0.35);
  cairo_translate(cr, width * 0.18, width * 0.18);
  // The preserved path would not follow the translation above, so it is built again. The shifted
  // line stays inside the limb: at width 20 it moves about 5.1 diagonally and is 3.5 to each side,
  // below the half width of 10.
  cairo_new_path(cr);
  path(cr);
  SetColor(cr, Tone(fill, -0.18), 0.55);
  cairo_stroke(cr);
  cairo_restore(cr);
}

namespace {
void SelectBold(cairo_t* cr, double size, double slant) {
  cairo_select_font_face(cr, "DejaVu Sans", slant != 0 ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}
}  // namespace

// Returns the advance, which includes the space around the glyphs, and measures the upright face
// whatever slant InkText is later given.
double TextWidth(cairo_t* cr, const std::string& text, double size) {
  cairo_save(cr);
  SelectBold(cr, size, 0);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_restore(cr);
  return ext.x_advance;
}

// A slant other than 0 picks the oblique face; its size makes no difference.
void InkText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
             double outlineWidth, double slant) {
  cairo_save(cr);
  SelectBold(cr, size, slant);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_new_path(cr);
  // Centres the visible ink, not the advance. With width 100, x_bearing 4 and cx 200 the pen
  // starts at 146 and the ink at 150.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text.c_str());
  cairo_path_t* glyphs = cairo_copy_path(cr);
  if (outlineWidth > 0) {
    // Doubled because the fill drawn afterwards covers the inner half of the stroke.
    cairo_set_line_width(cr, outlineWidth * 2);
    SetColor(cr, outline);
    cairo_stroke_preserve(cr);
  }
  // vertical gradient from a lighter top to the fill: the usual glossy game lettering
  cairo_pattern_t* grad = cairo_pattern_create_linear(0, cy - ext.height / 2, 0, cy + ext.height / 2);
  const Rgb top = Tone(fill, 0.45);
  cairo_pattern_add_color_stop_rgb(grad, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(grad, 0.55, fill.r, fill.g, fill.b);
  const Rgb low = Tone(fill, -0.2);
  cairo_pattern_add_color_stop_rgb(grad, 1, low.r, low.g, low.b);
  cairo_set_source(cr, grad);
  cairo_fill(cr);
  cairo_pattern_destroy(grad);
  cairo_path_destroy(glyphs);
  cairo_restore(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a box 106 high allows at most 53, which gives fully
  // round ends.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, the first arc would be joined by a line to whatever point came before.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // Scaling by zero would put the whole context into an error state, so an empty ellipse adds
  // nothing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Restoring brings back the old scale but keeps the path, so a later stroke has an even width.
  cairo_restore(cr);
}

// Even steps use the outer radius and odd ones the inner. Five points give ten corners 36 degrees
// apart, and an a0 of -M_PI / 2 points the first one up, as y grows downwards.
void Star(cairo_t* cr, double cx, double cy, int n, double r0, double r1, double a0) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * n; ++i) {
    const double a = a0 + i * M_PI / n;
    const double r = (i % 2 == 0) ? r1 : r0;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

}  // namespace contentgen::art
