/*
 * Turns a picture into an 8-bit indexed PNG by median cut. EncodePalettePng undoes the
 * premultiplied alpha, sorts the pixels to count distinct colours, and keeps splitting one box of
 * colours until 255 boxes exist or none can be split. Each box's average becomes a palette entry,
 * each distinct colour is matched to its nearest entry, and WriteIndexed hands the indexes to
 * libpng. Boxes are ranges of one shared entry list, so a split may reorder entries only inside
 * its own range.
 */
#include "Palette.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace contentgen::art {
namespace {

struct Entry {
  uint32_t rgba;  // straight (not premultiplied) r | g << 8 | b << 16 | a << 24
  uint32_t count;
};

int Channel(uint32_t c, int ch) { return static_cast<int>((c >> (8 * ch)) & 0xff); }

struct Box {
  size_t begin, end;  // range in the entry list
  uint64_t weight;
  int widest;
  int range;
};

// Finds the channel with the largest spread in [begin, end). The range starts at -1, so a single
// colour still gets a valid channel with range 0, and ties go to the lower channel.
Box MakeBox(const std::vector<Entry>& e, size_t begin, size_t end) {
  Box b{begin, end, 0, 0, -1};
  std::array<int, 4> lo{255, 255, 255, 255}, hi{0, 0, 0, 0};
  for (size_t i = begin; i < end; ++i) {
    b.weight += e[i].count;
    for (int ch = 0; ch < 4; ++ch) {
      lo[static_cast<size_t>(ch)] = std::min(lo[static_cast<size_t>(ch)], Channel(e[i].rgba, ch));
      hi[static_cast<size_t>(ch)] = std::max(hi[static_cast<size_t>(ch)], Channel(e[i].rgba, ch));
    }
  }
  for (int ch = 0; ch < 4; ++ch) {
    const int r = hi[static_cast<size_t>(ch)] - lo[static_cast<size_t>(ch)];
    if (r > b.range) {
      b.range = r;
      b.widest = ch;
    }
  }
  return b;
}

void WriteToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// libpng reports errors by longjmp, so this frame holds no C++ object with a destructor.
bool WriteIndexed(std::string* out, int w, int h, const png_color* plte, const png_byte* trns, int colors,
                  const uint8_t* pixels) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // A libpng error in any later call jumps back here, where the structs are freed. Bytes already
  // appended stay in out, so the caller has to drop them on false.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, out, WriteToString, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, plte, colors);
  png_set_tRNS(png, info, trns, colors, nullptr);
  png_set_compression_level(png, 9);
  // Palette indexes are labels rather than brightness levels, so differences between neighbouring
  // pixels rarely help compression.
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * w);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string EncodePalettePng(const Image& image) {
  if (!image.Valid()) return {};
  // Cairo requires a flush before its pixel memory is read directly.
  cairo_surface_flush(image.Surface());
  const int w = image.Width(), h = image.Height();
  const unsigned char* data = cairo_image_surface_get_data(image.Surface());
  const int stride = cairo_image_surface_get_stride(image.Surface());

  // Straight-alpha pixels; every fully transparent pixel is the same colour.
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint32_t out = 0;
      if (a > 0) {
        // Divides by alpha with rounding: premultiplied 64 at alpha 128 gives (64 * 255 + 64) /
        // 128 = 128. The clamp keeps a result above 255 from spilling into the next channel.
        const uint32_t r = std::min<uint32_t>(255, (((p >> 16) & 0xff) * 255 + a / 2) / a);
        const uint32_t g = std::min<uint32_t>(255, (((p >> 8) & 0xff) * 255 + a / 2) / a);
        const uint32_t b = std::min<uint32_t>(255, ((p & 0xff) * 255 + a / 2) / a);
        out = r | g << 8 | b << 16 | a << 24;
      }
      pixels[static_cast<size_t>(y) * w + x] = out;
    }
  }
  std::vector<uint32_t> sorted = pixels;
  std::sort(sorted.begin(), sorted.end());
  std::vector<Entry> entries;
  for (size_t i = 0; i < sorted.size();) {
    size_t j = i;
    while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
    // Zero can only mean fully transparent, since visible pixels have non-zero alpha bits. It is
    // left out so that it takes no box.
    if (sorted[i] != 0) entries.push_back({sorted[i], static_cast<uint32_t>(j - i)});
    i = j;
  }

  // Median cut into at most 255 boxes (index 0 stays fully transparent).
  std::vector<Box> boxes;
  if (!entries.empty()) boxes.push_back(MakeBox(entries, 0, entries.size()));
  while (boxes.size() < 255) {
    size_t pick = boxes.size();
    uint64_t best = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      if (b.end - b.begin < 2 || b.range <= 0) continue;
      // Squaring the range favours contrast over area: range 100 with 36 pixels scores 1,000,000,
      // the same as range 10 with 9,936 pixels. The 64 keeps tiny but distinct details in the
      // running.
      const uint64_t score = static_cast<uint64_t>(b.range) * static_cast<uint64_t>(b.range) * (b.weight + 64);
      if (score > best) {
        best = score;
        pick = i;
      }
    }
    if (pick == boxes.size()) break;
    // A copy is needed, because boxes[pick] is overwritten below while b.end is still to be used.
    const Box b = boxes[pick];
    const int ch = b.widest;
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(b.begin),
                     entries.begin() + static_cast<std::ptrdiff_t>(b.end),
                     [ch](const Entry& x, const Entry& y) { return Channel(x.rgba, ch) < Channel(y.rgba, ch); });
    uint64_t acc = 0;
    size_t cut = b.begin + 1;
    // Cuts where half the pixels, not half the colours, are reached: counts 5, 1, 1, 1 cut after
    // the first. Stopping before the last entry leaves both halves non-empty.
    for (size_t i = b.begin; i < b.end - 1; ++i) {
      acc += entries[i].count;
      cut = i + 1;
      if (acc * 2 >= b.weight) break;
    }
    boxes[pick] = MakeBox(entries, b.begin, cut);
    boxes.push_back(MakeBox(entries, cut, b.end));
  }
  std::vector<std::array<int, 4>> palette = {{0, 0, 0, 0}};
  for (const Box& b : boxes) {
    std::array<uint64_t, 4> sum{};
    for (size_t i = b.begin; i < b.end; ++i)
      for (int ch = 0; ch < 4; ++ch)
        sum[static_cast<size_t>(ch)] += static_cast<uint64_t>(Channel(entries[i].rgba, ch)) * entries[i].count;
    std::array<int, 4> c{};
    // Pixel-weighted mean, rounded: value 10 three times and 20 once gives (50 + 2) / 4 = 13.
    // Boxes are never empty, so the weight is not zero.
    for (int ch = 0; ch < 4; ++ch)
      c[static_cast<size_t>(ch)] = static_cast<int>((sum[static_cast<size_t>(ch)] + b.weight / 2) / b.weight);
    palette.push_back(c);
  }

  // Nearest palette entry of every distinct colour (alpha errors count double: edges matter).
  std::vector<uint32_t> keys;
  std::vector<uint8_t> index;
  keys.reserve(entries.size() + 1);
  keys.push_back(0);
  for (const Entry& e : entries) keys.push_back(e.rgba);
  std::sort(keys.begin(), keys.end());
  index.resize(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k] == 0) {
      index[k] = 0;
      continue;
    }
    // The search starts at 1, so a visible colour never lands on the transparent entry. On a tie
    // the lower index wins.
    int best = 1;
    long bestD = -1;
    for (size_t p = 1; p < palette.size(); ++p) {
      long d = 0;
      for (int ch = 0; ch < 4; ++ch) {
        const long diff = Channel(keys[k], ch) - palette[p][static_cast<size_t>(ch)];
        d += diff * diff * (ch == 3 ? 2 : 1);
      }
      if (bestD < 0 || d < bestD) {
        bestD = d;
        best = static_cast<int>(p);
      }
    }
    index[k] = static_cast<uint8_t>(best);
  }
  std::vector<uint8_t> indexed(pixels.size());
  // Every pixel value is among the sorted keys, so lower_bound always finds an exact match.
  for (size_t i = 0; i < pixels.size(); ++i)
    indexed[i] = index[static_cast<size_t>(std::lower_bound(keys.begin(), keys.end(), pixels[i]) - keys.begin())];

  std::vector<png_color> plte(palette.size());
  std::vector<png_byte> trns(palette.size());
  for (size_t i = 0; i < palette.size(); ++i) {
    plte[i] = {static_cast<png_byte>(palette[i][0]), static_cast<png_byte>(palette[i][1]),
               static_cast<png_byte>(palette[i][2])};
    trns[i] = static_cast<png_byte>(palette[i][3]);
  }
  std::string out;
  if (!WriteIndexed(&out, w, h, plte.data(), trns.data(), static_cast<int>(plte.size()), indexed.data())) return {};
  return out;
}

}  // namespace contentgen::art
