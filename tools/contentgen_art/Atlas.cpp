/*
 * Packs the frames of an animation into one sheet picture and describes them in XML. PackAtlas
 * trims each frame, finds frames with equal pixels, places the distinct ones on shelves, copies
 * them into the sheet and then emits one SubTexture for each input frame, in input order. AtlasXml
 * writes those entries out unchanged. Trim offsets are kept per frame, so a reader can put each
 * picture back at its place in the untrimmed frame.
 */
#include "Atlas.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <sstream>

#include "Rng.h"

namespace contentgen::art {
namespace {

struct Trimmed {
  IRect bounds;  // inside the untrimmed frame
  Image pixels;  // the trimmed picture (empty frames share the reserved transparent pixel)
  uint64_t hash = 0;
  // Stays -1 for a frame with its own place. It always names a first occurrence, never another
  // duplicate, so one lookup finds the position.
  int placedAs = -1;  // index of the identical frame this one reuses
  int x = 0, y = 0;
};

// The flush completes pending cairo drawing before the memory is read directly. The size starts
// the hash, and each row is hashed without its stride padding, whose bytes are not part of the
// picture.
uint64_t PixelHash(const Image& img) {
  cairo_surface_flush(img.Surface());
  const unsigned char* data = cairo_image_surface_get_data(img.Surface());
  const int stride = cairo_image_surface_get_stride(img.Surface());
  uint64_t h = Hash(fmt::format("{}x{}", img.Width(), img.Height()));
  for (int y = 0; y < img.Height(); ++y) {
    h = HashCombine(h, Hash(std::string_view(reinterpret_cast<const char*>(data + static_cast<size_t>(y) * stride),
                                             static_cast<size_t>(img.Width()) * 4)));
  }
  return h;
}

// Confirms a hash match byte for byte, so a collision cannot merge two different frames. Both
// surfaces were flushed by PixelHash before this is called.
bool SamePixels(const Image& a, const Image& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  const unsigned char* da = cairo_image_surface_get_data(a.Surface());
  const unsigned char* db = cairo_image_surface_get_data(b.Surface());
  const int sa = cairo_image_surface_get_stride(a.Surface()), sb = cairo_image_surface_get_stride(b.Surface());
  for (int y = 0; y < a.Height(); ++y) {
    if (std::memcmp(da + static_cast<size_t>(y) * sa, db + static_cast<size_t>(y) * sb,
                    static_cast<size_t>(a.Width()) * 4) != 0)
      return false;
  }
  return true;
}

}  // namespace

std::string FrameName(const std::string& prefix, int index) { return fmt::format("{}{:04d}", prefix, index); }

Atlas PackAtlas(std::vector<AtlasFrame> frames, int padding) {
  std::vector<Trimmed> items(frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    Trimmed& t = items[i];
    t.bounds = frames[i].image.OpaqueBounds();
    // An empty frame keeps hash 0 and no pixels, and gets the reserved corner pixel at the end.
    if (t.bounds.Empty()) continue;
    t.pixels = frames[i].image.Crop(t.bounds);
    t.hash = PixelHash(t.pixels);
    for (size_t j = 0; j < i; ++j) {
      if (items[j].placedAs < 0 && items[j].hash == t.hash && !items[j].bounds.Empty() &&
          SamePixels(items[j].pixels, t.pixels)) {
        t.placedAs = static_cast<int>(j);
        break;
      }
    }
  }

  // Unique frames, tallest first (ties by input order), onto shelves of a near-square sheet.
  std::vector<size_t> order;
  // Summed in 64 bits, since many large frames could exceed an int.
  long long area = 0;
  int widest = 1;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].placedAs >= 0 || items[i].bounds.Empty()) continue;
    order.push_back(i);
    area += static_cast<long long>(items[i].bounds.w + padding) * (items[i].bounds.h + padding);
    // The widest frame needs padding on both sides. As sheetW is never smaller than this, a frame
    // always fits on a fresh shelf.
    widest = std::max(widest, items[i].bounds.w + 2 * padding);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return items[a].bounds.h > items[b].bounds.h; });
  // The side of a square with the total area plus 12 percent for the gaps that shelves leave, then
  // rounded up to a multiple of 4: 101 becomes 104.
  int sheetW = std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.12))));
  sheetW = (sheetW + 3) / 4 * 4;
  int x = padding, y = padding, shelfH = 0;
  for (size_t i : order) {
    Trimmed& t = items[i];
    if (x + t.bounds.w + padding > sheetW) {
      x = padding;
      y += shelfH + padding;
      shelfH = 0;
    }
    t.x = x;
    t.y = y;
    x += t.bounds.w + padding;
    // With the tallest frames first, the first one on a shelf sets its height and later ones leave
    // little space unused.
    shelfH = std::max(shelfH, t.bounds.h);
  }
  // One reserved transparent pixel in the corner for empty frames.
  const int sheetH = y + shelfH + padding + 1;

  Atlas atlas;
  atlas.image = Image(sheetW, sheetH);
  {
    Ctx cr(atlas.image);
    // SOURCE replaces the sheet's pixels, alpha included, instead of blending half-transparent
    // edges.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t i : order) {
      cairo_set_source_surface(cr, items[i].pixels.Surface(), items[i].x, items[i].y);
      cairo_rectangle(cr, items[i].x, items[i].y, items[i].bounds.w, items[i].bounds.h);
      cairo_fill(cr);
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    // A duplicate takes only the position from the frame it reuses. Its trim offsets stay its own,
    // so the same picture at another spot of the frame still lands correctly.
    const Trimmed& src = items[i].placedAs >= 0 ? items[static_cast<size_t>(items[i].placedAs)] : items[i];
    SubTexture s;
    s.name = frames[i].name;
    s.frameWidth = frames[i].image.Width();
    s.frameHeight = frames[i].image.Height();
    // No packed frame reaches the last row, because the sheet ends a padding and one pixel below
    // the last shelf. If all frames are empty and the padding is 2, the sheet is 4 by 5 and they
    // all point at (3, 4).
    if (items[i].bounds.Empty()) {
      s.x = sheetW - 1;
      s.y = sheetH - 1;
      s.width = s.height = 1;
    } else {
      s.x = src.x;
      s.y = src.y;
      s.width = items[i].bounds.w;
      s.height = items[i].bounds.h;
      // The offset is the negative of the cut margin: 12 transparent columns on the left give
      // frameX = -12.
      s.frameX = -items[i].bounds.x;
      s.frameY = -items[i].bounds.y;
    }
    atlas.subTextures.push_back(s);
  }
  return atlas;
}

std::string AtlasXml(const Atlas& atlas, const std::string& imagePath) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  auto root = doc.append_child("TextureAtlas");
  root.append_attribute("imagePath") = imagePath.c_str();
  for (const SubTexture& s : atlas.subTextures) {
    auto n = root.append_child("SubTexture");
    n.append_attribute("name") = s.name.c_str();
    n.append_attribute("x") = s.x;
    n.append_attribute("y") = s.y;
    n.append_attribute("width") = s.width;
    n.append_attribute("height") = s.height;
    n.append_attribute("frameX") = s.frameX;
    n.append_attribute("frameY") = s.frameY;
    n.append_attribute("frameWidth") = s.frameWidth;
    n.append_attribute("frameHeight") = s.frameHeight;
  }
  std::ostringstream out;
  doc.save(out, "  ");
  return out.str();
}

}  // namespace contentgen::art
