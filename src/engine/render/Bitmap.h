#pragma once
// Pixel buffers on the CPU: decoding PNG/JPEG bytes (stb_image), encoding and writing PNG files
// (stb_image_write), and the straight/premultiplied alpha conversions. Rows are stored top row
// first; pixels are RGBA8. A Bitmap is what textures are made from and what captures read into.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, top row first

  Bitmap() = default;
  Bitmap(int w, int h, Rgba8 fill = {});

  bool Empty() const { return width <= 0 || height <= 0; }
  // The pixel at column x, row y (y = 0 is the top row).
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);

  // Decodes PNG (or any format stb_image reads); one log line naming `nameForLog` on failure
  // (including pictures over 16384 px a side).
  static std::optional<Bitmap> Decode(std::span<const uint8_t> bytes, std::string_view nameForLog);
  // Pictures of more pixels than this are refused before decoding (a small file can ask for
  // gigabytes). Process-wide; the application sets it from what its content needs.
  static void SetMaxPixels(uint64_t pixels);
  static uint64_t MaxPixels();
  static constexpr uint64_t kDefaultMaxPixels = 4096u * 4096u;
  // Reads and decodes a file; one log line on a missing or corrupt file.
  static std::optional<Bitmap> Load(const std::filesystem::path& path);
  // PNG bytes of this bitmap; empty on failure.
  std::string EncodePng() const;
  // Writes a PNG atomically (temporary file + rename); false and one log line on failure.
  bool WritePng(const std::filesystem::path& path) const;

  // Straight alpha -> premultiplied (rgb *= a), in place. Textures hold premultiplied colour.
  void Premultiply();
  // Premultiplied -> straight alpha, in place (for writing captures of transparent targets).
  void Unpremultiply();
};

}  // namespace engine::render
