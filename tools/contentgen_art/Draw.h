#pragma once
// Drawing toolkit of the art generator, over Cairo: colours, an owned ARGB image, and the
// "ink" helpers that give every piece of art the same look (flat fill, a soft shade crescent,
// a small highlight and a thick dark outline). PNG encoding goes to memory so callers decide
// where (and whether) bytes are written.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace contentgen::art {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Colour from hue (degrees), saturation and value in [0, 1].
Rgb Hsv(double hueDeg, double sat, double val);
// 0xRRGGBB.
Rgb Hex(uint32_t rgb);
// Linear mix: t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);
// Towards black (k < 0) or white (k > 0) by |k|.
Rgb Tone(Rgb c, double k);
// A very dark, slightly hue-tinted outline colour for a fill.
Rgb InkFor(Rgb fill);
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

struct IRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

// An owned Cairo ARGB32 image surface (premultiplied, cleared to transparent).
class Image {
 public:
  Image() = default;
  Image(int width, int height);
  explicit Image(cairo_surface_t* adopt);
  ~Image();
  Image(Image&& other) noexcept;
  Image& operator=(Image&& other) noexcept;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  bool Valid() const { return surface_ != nullptr; }
  cairo_surface_t* Surface() const { return surface_; }
  int Width() const;
  int Height() const;
  // Smallest rectangle holding every pixel with alpha above `threshold` (empty when none).
  IRect OpaqueBounds(int threshold = 0) const;
  // A copy of a sub-rectangle.
  Image Crop(IRect r) const;

 private:
  cairo_surface_t* surface_ = nullptr;
};

// RAII cairo_t over an image; antialiasing left at Cairo's default (good).
class Ctx {
 public:
  explicit Ctx(const Image& target);
  ~Ctx();
  Ctx(const Ctx&) = delete;
  Ctx& operator=(const Ctx&) = delete;
  operator cairo_t*() const { return cr_; }  // NOLINT: used as a cairo_t everywhere

 private:
  cairo_t* cr_;
};

// PNG bytes of the image (deterministic: no time or text chunks).
std::string EncodePng(const Image& image);
// Decodes PNG bytes; an invalid Image when they do not decode.
Image DecodePng(const std::string& bytes);

using PathFn = std::function<void(cairo_t*)>;

struct InkStyle {
  double outline = 6.0;   // outline width in pixels
  double shade = 0.22;    // how much darker the shade crescent is
  double shadeDx = 0.10;  // crescent offset as a fraction of the shape's extent
  double shadeDy = 0.12;
  double highlight = 0.30;    // opacity of the highlight blob (0: none)
  Rgb ink{0.09, 0.06, 0.13};  // outline colour
};

// Fills the path with the cel-shaded look, then outlines it.
void InkShape(cairo_t* cr, const PathFn& path, Rgb fill, const InkStyle& style = {});
// Same fill and shade but without the outline (for inner details).
void InkFill(cairo_t* cr, const PathFn& path, Rgb fill, const InkStyle& style = {});
// Outlines and fills a thick round-capped stroke (arms, legs, tails).
void InkStroke(cairo_t* cr, const PathFn& path, double width, Rgb fill, double outline);
// Bold text as a path, outlined: centred on (cx, cy).
void InkText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
             double outlineWidth, double slant = 0.0);
// Width of bold text at a size.
double TextWidth(cairo_t* cr, const std::string& text, double size);

// Path helpers.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star of n points between radii r0 (inner) and r1 (outer), first point at angle a0 (radians).
void Star(cairo_t* cr, double cx, double cy, int n, double r0, double r1, double a0);

}  // namespace contentgen::art
