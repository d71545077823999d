/*
 * Moves pictures between encoded files and a tightly packed RGBA8 buffer. Load reads a file and
 * hands its bytes to Decode, which checks the size in the header before stb_image allocates the
 * pixels; WritePng goes the other way through EncodePng. Failures come back as nullopt, an empty
 * string or false. The pixel limit is shared by the whole process, while everything else lives in
 * the Bitmap itself.
 */
#include "engine/render/Bitmap.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace engine::render {
namespace {
constexpr int kMaxSide = 16384;  // the largest texture the GL drivers we target accept
}  // namespace

Bitmap::Bitmap(int w, int h, Rgba8 fill) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4) {
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = fill.r;
    pixels[i + 1] = fill.g;
    pixels[i + 2] = fill.b;
    pixels[i + 3] = fill.a;
  }
}

// Coordinates are not checked, so x must be in 0..width-1 and y in 0..height-1. In a bitmap 10
// wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Rgba8 Bitmap::At(int x, int y) const {
  const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, Rgba8 c) {
  uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

namespace {
std::atomic<uint64_t> maxPixels{Bitmap::kDefaultMaxPixels};  // decodes run on worker threads too
}  // namespace

void Bitmap::SetMaxPixels(uint64_t pixels) { maxPixels = pixels; }

uint64_t Bitmap::MaxPixels() { return maxPixels; }

std::optional<Bitmap> Bitmap::Decode(std::span<const uint8_t> bytes, std::string_view nameForLog) {
  // stb_image takes the length as an int, so longer input has to stop before the casts below.
  if (bytes.empty() || bytes.size() > size_t(INT_MAX)) {
    log::Error("image {} cannot be decoded: {}", nameForLog, bytes.empty() ? "no data" : "too large");
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  // Check the header first, so a forged size cannot ask for gigabytes.
  if (stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) {
    if (w > kMaxSide || h > kMaxSide) {
      log::Error("image {} cannot be decoded: {}x{} is larger than {} px a side", nameForLog, w, h, kMaxSide);
      return std::nullopt;
    }
    // The product is taken in 64 bits, and a picture exactly at the limit passes: 8192x2048 equals
    // the default 4096x4096, 8192x4096 exceeds it. When the header cannot be parsed, both checks
    // are skipped and the load below reports the reason.
    if (uint64_t(w) * uint64_t(h) > MaxPixels()) {
      log::Error("image {} is refused: {}x{} is more than the {} pixels a picture may have", nameForLog, w, h,
                 MaxPixels());
      return std::nullopt;
    }
  }
  // The last argument asks for four channels whatever the file holds, which the copy below relies
  // on.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    log::Error("image {} cannot be decoded: {}", nameForLog, stbi_failure_reason());
    return std::nullopt;
  }
  Bitmap out;
  out.width = w;
  out.height = h;
  out.pixels.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  return out;
}

std::optional<Bitmap> Bitmap::Load(const std::filesystem::path& path) {
  std::string bytes;
  if (!paths::ReadFile(path, bytes)) {
    log::Error("image {} cannot be read", path.string());
    return std::nullopt;
  }
  return Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, path.string());
}

std::string Bitmap::EncodePng() const {
  std::string out;
  if (Empty()) return out;
  // stb may deliver the PNG in several pieces, so each call appends.
  auto append = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
  };
  if (!stbi_write_png_to_func(append, &out, width, height, 4, pixels.data(), width * 4)) out.clear();
  return out;
}

bool Bitmap::WritePng(const std::filesystem::path& path) const {
  std::string png = EncodePng();
  if (png.empty()) {
    log::Error("PNG {} cannot be encoded ({}x{})", path.string(), width, height);
    return false;
  }
  if (!paths::WriteFileAtomic(path, png)) {
    log::Error("PNG {} cannot be written: {}", path.string(), std::strerror(errno));
    return false;
  }
  return true;
}

void Bitmap::Premultiply() {
  for (size_t i = 0; i < pixels.size(); i += 4) {
    unsigned a = pixels[i + 3];
    // Adding 127 rounds to the nearest value: 201 at alpha 128 is 100.9 and becomes 101.
    for (int c = 0; c < 3; ++c) pixels[i + c] = uint8_t((pixels[i + c] * a + 127) / 255);
  }
}

void Bitmap::Unpremultiply() {
  for (size_t i = 0; i < pixels.size(); i += 4) {
    unsigned a = pixels[i + 3];
    // Alpha 0 would divide by zero and has no colour left to recover; at 255 both forms are equal.
    if (a == 0 || a == 255) continue;
    for (int c = 0; c < 3; ++c) {
      unsigned v = (pixels[i + c] * 255u + a / 2) / a;
      // Colour above its alpha would overflow a byte: 200 at alpha 100 gives 510 and is held at
      // 255.
      pixels[i + c] = uint8_t(v > 255 ? 255 : v);
    }
  }
}

}  // namespace engine::render
