#pragma once
// Book-keeping between textures and the one GL renderer alive at a time. Textures never call GL:
// when one dies its GL name is queued here and the renderer deletes it at its next flush. When a
// GL renderer goes away every texture it uploaded is reset, so a later renderer (possibly on a new
// context) uploads it again instead of using a stale name.
#include "engine/render/Texture.h"

#include <mutex>
#include <unordered_set>
#include <vector>

namespace engine::render::detail {

struct GpuRegistry {
  std::mutex mutex;
  uint64_t liveEpoch = 0;  // 0: no GL renderer
  uint64_t lastEpoch = 0;
  std::vector<unsigned> pendingDeletes;
  std::unordered_set<Texture*> resident;
};

GpuRegistry& Registry();

// Private state of a texture, for the GL backend.
struct TextureAccess {
  static std::vector<uint8_t>& Pixels(Texture& t) { return t.pixels_; }
  static bool Dynamic(const Texture& t) { return t.dynamic_; }
  static unsigned& GlName(Texture& t) { return t.glName_; }
  static uint64_t& GlEpoch(Texture& t) { return t.glEpoch_; }
  // Rows of the texture on the GPU: a texture sent in bands is drawn only once all are there.
  static int& UploadedRows(Texture& t) { return t.uploadedRows_; }
  static bool Uploaded(const Texture& t) { return t.glName_ != 0 && t.uploadedRows_ >= t.height_; }
  static bool Dirty(const Texture& t) { return t.dirtyX1_ > t.dirtyX0_ && t.dirtyY1_ > t.dirtyY0_; }
  static void DirtyRect(const Texture& t, int& x0, int& y0, int& x1, int& y1) {
    x0 = t.dirtyX0_;
    y0 = t.dirtyY0_;
    x1 = t.dirtyX1_;
    y1 = t.dirtyY1_;
  }
  static void MarkAllDirty(Texture& t) {
    ++t.version_;
    t.dirtyX0_ = 0;
    t.dirtyY0_ = 0;
    t.dirtyX1_ = t.width_;
    t.dirtyY1_ = t.height_;
  }
  static void ClearDirty(Texture& t) {
    ++t.version_;
    t.dirtyX0_ = t.dirtyY0_ = t.dirtyX1_ = t.dirtyY1_ = 0;
  }
};

}  // namespace engine::render::detail
