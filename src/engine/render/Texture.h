#pragma once
// Textures: pixel data made once on the CPU (from PNG bytes, a file or RGBA memory) and uploaded
// to GL by the renderer the first time a frame draws with it, so textures can be loaded with no
// context (headless runs, loader threads) and need no GL call to be destroyed.
//
// Colour is premultiplied alpha everywhere: RGBA input with straight alpha is converted when the
// texture is made; blending is (ONE, ONE_MINUS_SRC_ALPHA). Filtering is linear, edges clamp.
// After the upload the CPU copy is dropped unless the texture is dynamic (glyph pages).
#include "engine/render/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::render {

namespace detail {
struct TextureAccess;
}

class Texture;

// Textures to upload before their first draw (read-ahead loads put them here while a screen change
// waits); the application's frame sends them after its drawing in row bands, a few a frame
// (Renderer::UploadQueued), so no frame carries a whole big sheet. Frame thread only; held weakly (a
// texture let go meanwhile is skipped); the oldest go when more than 64 wait.
void QueueUpload(const std::shared_ptr<Texture>& texture);
// The next queued texture still alive and not yet wholly uploaded (nullptr when none).
std::shared_ptr<Texture> NextQueuedUpload();

class Texture {
 public:
  enum class Format { Rgba8, Alpha8 };  // Alpha8: coverage only, sampled as premultiplied white

  // From a file (PNG, JPEG, ...); nullptr and one log line when missing or corrupt.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& path);
  // From encoded image bytes; nullptr and one log line when they do not decode.
  static std::shared_ptr<Texture> FromEncoded(std::span<const uint8_t> bytes, std::string name);
  // From a bitmap; `premultiplied` says whether its colour is already premultiplied.
  static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap, std::string name, bool premultiplied = false);
  // From width*height*4 bytes of RGBA memory, top row first.
  static std::shared_ptr<Texture> FromRgba(int width, int height, std::span<const uint8_t> rgba, std::string name,
                                           bool premultiplied = false);
  // A dynamic coverage texture, cleared to 0, written with WriteAlpha (glyph atlas pages).
  static std::shared_ptr<Texture> CreateAlpha8(int width, int height, std::string name);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Format GetFormat() const { return format_; }
  const std::string& Name() const { return name_; }
  // Every texel fully opaque (RGBA textures made from pixels; never Alpha8): a quad drawn with it
  // at full vertex alpha hides what lies under it.
  bool Opaque() const { return opaque_; }
  // Every texel fully transparent (RGBA textures made from pixels): a quad drawn with it through
  // the plain sprite shader shows nothing.
  bool Clear() const { return clear_; }
  // Bit k set: the texel columns [k * width / 32, (k + 1) * width / 32) are fully transparent
  // (RGBA textures made from pixels).
  uint32_t ClearColumns() const { return clearColumns_; }
  // A texel that samples as opaque white ((1, 1, 1, 1), premultiplied) however it is filtered: a
  // quad of one colour can draw from it instead of a white texture of its own, and so share a draw
  // call with this texture's pictures. RGBA textures made from pixels have texel (1, 1) when their
  // top-left 3x3 texels are all opaque white; glyph pages set the block they reserve for it.
  // False when the texture has none.
  bool SolidTexel(int& x, int& y) const {
    x = solidX_;
    y = solidY_;
    return solidX_ >= 0;
  }
  // Dynamic Alpha8 textures: names (x, y) as the solid texel; the caller has written full coverage
  // into it and its eight neighbours.
  void SetSolidTexel(int x, int y);
  // Dynamic Alpha8 textures: copies a w*h block of coverage to (x, y); uploaded at the next draw.
  void WriteAlpha(int x, int y, int w, int h, const uint8_t* src, int srcPitch);
  // Never the same for two textures of one run (an address can be reused once a texture is gone).
  uint64_t Id() const { return id_; }
  // Changes whenever what a draw with this texture shows may change: written, uploaded or not yet.
  uint64_t Version() const { return version_; }

 private:
  Texture() = default;
  friend struct detail::TextureAccess;

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  Format format_ = Format::Rgba8;
  bool dynamic_ = false;
  bool opaque_ = false;
  bool clear_ = false;
  uint32_t clearColumns_ = 0;
  int solidX_ = -1, solidY_ = -1;
  std::vector<uint8_t> pixels_;                                // CPU copy until uploaded (kept when dynamic)
  int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;  // region still to upload
  unsigned glName_ = 0;                                        // GL texture once uploaded (or being uploaded)
  int uploadedRows_ = 0;                                       // rows sent to glName_ so far (height: complete)
  uint64_t glEpoch_ = 0;                                       // which GL renderer uploaded it
  uint64_t id_ = NextId();
  uint64_t version_ = 0;
  static uint64_t NextId();
};

}  // namespace engine::render
