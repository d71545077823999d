/*
 * Builds textures in CPU memory and records what still has to reach the GPU, without making a GL
 * call itself. Load, FromEncoded and FromRgba all end in FromBitmap, which premultiplies the
 * colour if needed and scans the pixels once for facts about transparency. CreateAlpha8 makes an
 * empty coverage page instead, which WriteAlpha fills while widening a dirty rectangle. The
 * destructor passes a live GL name to the shared registry under its mutex. The upload queue has no
 * lock, so its two functions must stay on one thread.
 */
#include "engine/render/Texture.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/render/detail/GpuRegistry.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <vector>

namespace engine::render {

namespace detail {
GpuRegistry& Registry() {
  // Never destroyed: textures held by other statics die after it at exit, and one still uploaded
  // (its renderer not shut down, as when the process ends inside a frame) queues its name here.
  static GpuRegistry& registry = *new GpuRegistry;
  return registry;
}
}  // namespace detail

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path) {
  std::optional<Bitmap> bitmap = Bitmap::Load(path);
  if (!bitmap) return nullptr;
  return FromBitmap(std::move(*bitmap), path.filename().string());
}

std::shared_ptr<Texture> Texture::FromEncoded(std::span<const uint8_t> bytes, std::string name) {
  std::optional<Bitmap> bitmap = Bitmap::Decode(bytes, name);
  if (!bitmap) return nullptr;
  return FromBitmap(std::move(*bitmap), std::move(name));
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap, std::string name, bool premultiplied) {
  ENG_ASSERT(!bitmap.Empty() && bitmap.pixels.size() == size_t(bitmap.width) * size_t(bitmap.height) * 4 &&
             "Texture::FromBitmap: the bitmap is empty or its pixel count does not match its size");
  if (!premultiplied) bitmap.Premultiply();
  // The constructor is private, so std::make_shared cannot be used.
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->width_ = bitmap.width;
  t->height_ = bitmap.height;
  t->pixels_ = std::move(bitmap.pixels);
  // Per column, the OR and the AND of its alphas: any texel showing, every texel opaque.
  const size_t w = size_t(t->width_);
  std::vector<uint8_t> anyAlpha(w, 0), allAlpha(w, 255);
  for (size_t y = 0; y < size_t(t->height_); ++y) {
    // Points at the alpha byte of the row's first texel; steps of 4 then visit the alphas alone.
    const uint8_t* row = t->pixels_.data() + y * w * 4 + 3;
    for (size_t x = 0; x < w; ++x) {
      anyAlpha[x] |= row[x * 4];
      allAlpha[x] &= row[x * 4];
    }
  }
  uint32_t seen = 0;  // column bands holding a texel that is not fully transparent
  t->opaque_ = true;
  for (size_t x = 0; x < w; ++x) {
    // Maps a column to one of 32 bands: at width 64, column 5 falls in band 2.
    if (anyAlpha[x]) seen |= 1u << (x * 32 / w);
    t->opaque_ = t->opaque_ && allAlpha[x] == 255;
  }
  // Below 32 columns some bands would contain no column and look clear by accident, so none is
  // reported.
  t->clearColumns_ = w >= 32 ? ~seen : 0;
  t->clear_ = seen == 0;
  // Linear filtering around texel (1, 1) can blend in its neighbours, so the whole 3x3 block has
  // to be white and opaque.
  if (t->width_ >= 3 && t->height_ >= 3) {
    bool white = true;
    for (size_t y = 0; y < 3 && white; ++y)
      for (size_t x = 0; x < 3 && white; ++x)
        white =
            std::all_of(t->pixels_.begin() + std::ptrdiff_t((y * w + x) * 4),
                        t->pixels_.begin() + std::ptrdiff_t((y * w + x) * 4 + 4), [](uint8_t c) { return c == 255; });
    if (white) t->solidX_ = t->solidY_ = 1;
  }
  detail::TextureAccess::MarkAllDirty(*t);
  return t;
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, std::span<const uint8_t> rgba, std::string name,
                                           bool premultiplied) {
  ENG_ASSERT(width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4 &&
             "Texture::FromRgba: pass width*height*4 bytes");
  Bitmap b;
  b.width = width;
  b.height = height;
  // Copied, so the caller's memory may go away after the call.
  b.pixels.assign(rgba.begin(), rgba.end());
  return FromBitmap(std::move(b), std::move(name), premultiplied);
}

std::shared_ptr<Texture> Texture::CreateAlpha8(int width, int height, std::string name) {
  ENG_ASSERT(width > 0 && height > 0 && "Texture::CreateAlpha8: size must be positive");
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->width_ = width;
  t->height_ = height;
  t->format_ = Format::Alpha8;
  t->dynamic_ = true;
  t->pixels_.assign(size_t(width) * size_t(height), 0);
  detail::TextureAccess::MarkAllDirty(*t);
  return t;
}

Texture::~Texture() {
  // Never uploaded: there is no GL name to give back and no need for the lock.
  if (glName_ == 0) return;
  auto& reg = detail::Registry();
  std::lock_guard lock(reg.mutex);
  // A name from an earlier renderer is dropped, since the same number may mean another texture in
  // the live one. Erasing this from resident keeps a dead address out of the registry.
  if (glEpoch_ == reg.liveEpoch) {
    reg.pendingDeletes.push_back(glName_);
    reg.resident.erase(this);
  }
}

void Texture::SetSolidTexel(int x, int y) {
  ENG_ASSERT(dynamic_ && format_ == Format::Alpha8 && "SetSolidTexel is for CreateAlpha8 textures");
  // In a 4x4 page x and y may be 1 or 2.
  ENG_ASSERT(x >= 1 && y >= 1 && x + 1 < width_ && y + 1 < height_ && "SetSolidTexel: its neighbours must be inside");
  solidX_ = x;
  solidY_ = y;
}

uint64_t Texture::NextId() {
  // Atomic, because textures may be made on several threads at once. The first id is 1, so 0
  // belongs to no texture.
  static std::atomic<uint64_t> last{0};
  return ++last;
}

void Texture::WriteAlpha(int x, int y, int w, int h, const uint8_t* src, int srcPitch) {
  ++version_;
  ENG_ASSERT(dynamic_ && format_ == Format::Alpha8 && "WriteAlpha is for CreateAlpha8 textures");
  ENG_ASSERT(x >= 0 && y >= 0 && x + w <= width_ && y + h <= height_ && "WriteAlpha: block outside the texture");
  if (w <= 0 || h <= 0) return;
  // Row by row, because source rows lie srcPitch bytes apart and page rows width_ bytes.
  for (int row = 0; row < h; ++row)
    std::memcpy(&pixels_[size_t(y + row) * size_t(width_) + size_t(x)], src + size_t(row) * size_t(srcPitch),
                size_t(w));
  // With nothing pending the old bounds are stale and get replaced; otherwise the rectangle grows
  // to the union, which can take in untouched texels. Blocks of 8x8 at (0, 0) and (100, 0) give x
  // 0 to 108, y 0 to 8.
  if (!detail::TextureAccess::Dirty(*this)) {
    dirtyX0_ = x;
    dirtyY0_ = y;
    dirtyX1_ = x + w;
    dirtyY1_ = y + h;
  } else {
    dirtyX0_ = std::min(dirtyX0_, x);
    dirtyY0_ = std::min(dirtyY0_, y);
    dirtyX1_ = std::max(dirtyX1_, x + w);
    dirtyY1_ = std::max(dirtyY1_, y + h);
  }
}

namespace {
std::deque<std::weak_ptr<Texture>>& UploadQueue() {
  static std::deque<std::weak_ptr<Texture>> queue;
  return queue;
}
}  // namespace

void QueueUpload(const std::shared_ptr<Texture>& texture) {
  if (!texture) return;
  auto& queue = UploadQueue();
  queue.push_back(texture);
  while (queue.size() > 64) queue.pop_front();
}

std::shared_ptr<Texture> NextQueuedUpload() {
  auto& queue = UploadQueue();
  while (!queue.empty()) {
    // Locking takes a share of ownership, so the texture cannot die between the check and the
    // return. The entry is removed even when its texture is returned; a caller that does not
    // finish the upload has to keep track of it or queue it again.
    std::shared_ptr<Texture> next = queue.front().lock();
    queue.pop_front();
    if (next && !detail::TextureAccess::Pixels(*next).empty() && !detail::TextureAccess::Uploaded(*next)) return next;
  }
  return nullptr;
}

}  // namespace engine::render
