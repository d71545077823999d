/*
 * Loads a scalable face from memory and turns its glyphs into coverage images on atlas pages.
 * Metrics are read in unscaled font units and multiplied up to the requested size, so they do not
 * depend on the pixel size last set on the face. Glyph answers from a cache; on a miss it
 * rasterises with FreeType, reserves room through Impl::Allocate and writes the texels to the
 * page. The face, the cache and the packing position are shared by all calls on one font and carry
 * no lock.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_ADVANCES_H

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine::render {
namespace {

// One page holds every size the menus of a 1080-wide screen use, so their text runs share a texture.
constexpr int kPageSize = 2048;
constexpr int kGlyphPadding = 1;  // empty texels around each glyph, so linear filtering stays inside

}  // namespace

struct Font::Impl {
  // FreeType reads from this buffer without copying it, so it must stay unchanged for as long as
  // the face exists.
  std::string bytes;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  float unitsPerEm = 1;
  // Glyph returns references into this map. They survive rehashing, but erasing an entry would
  // leave callers with a dangling one.
  std::unordered_map<uint64_t, GlyphImage> glyphs;
  // GlyphImage::page points at these textures without owning them, so a page must not be dropped
  // while cached glyphs refer to it.
  std::vector<std::shared_ptr<Texture>> pages;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;  // packing position in the newest page
  std::vector<uint8_t> scratch;

  // The stroker and the face belong to the library and go first. The null checks cover a font that
  // FromBytes gave up on halfway.
  ~Impl() {
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  // Reserves w x h texels (plus padding); answers the page and position.
  bool Allocate(int w, int h, Texture*& page, int& x, int& y, const std::string& fontName) {
    // Glyphs are packed left to right on shelves as high as their tallest glyph. On a new page a
    // 20x30 glyph takes 22x32 texels, lands at (4, 1) and moves shelfX from 3 to 25.
    int pw = w + 2 * kGlyphPadding, ph = h + 2 * kGlyphPadding;
    // Tested before anything changes, so a glyph that can never fit does not open a page.
    if (pw > kPageSize || ph > kPageSize) return false;
    if (!pages.empty() && shelfX + pw > kPageSize) {
      shelfY += shelfHeight;
      shelfX = 0;
      shelfHeight = 0;
    }
    // Only the newest page is considered; space left on older ones is not revisited.
    if (pages.empty() || shelfY + ph > kPageSize) {
      pages.push_back(
          Texture::CreateAlpha8(kPageSize, kPageSize, fontName + " glyphs " + std::to_string(pages.size())));
      // A solid 3x3 block in the corner: quads of one colour draw from it between runs of text.
      const uint8_t solid[9] = {255, 255, 255, 255, 255, 255, 255, 255, 255};
      pages.back()->WriteAlpha(0, 0, 3, 3, solid, 3);
      // The middle texel of the block has solid neighbours on every side, so linear filtering
      // there still gives full coverage.
      pages.back()->SetSolidTexel(1, 1);
      shelfY = 0;
      shelfX = 3;
      shelfHeight = 3;
    }
    page = pages.back().get();
    x = shelfX + kGlyphPadding;
    y = shelfY + kGlyphPadding;
    shelfX += pw;
    shelfHeight = std::max(shelfHeight, ph);
    return true;
  }
};

std::shared_ptr<Font> Font::FromBytes(std::string bytes, std::string name) {
  std::shared_ptr<Font> font(new Font());
  font->name_ = std::move(name);
  font->impl_ = std::make_unique<Impl>();
  Impl& im = *font->impl_;
  im.bytes = std::move(bytes);
  if (FT_Init_FreeType(&im.library) != 0) {
    log::Error("font {}: FreeType cannot start", font->name_);
    return nullptr;
  }
  // The pointer must come from im.bytes, after the move, since that is the copy that lives as long
  // as the face.
  FT_Error err = FT_New_Memory_Face(im.library, reinterpret_cast<const FT_Byte*>(im.bytes.data()),
                                    FT_Long(im.bytes.size()), 0, &im.face);
  // The error is tested first because the face is not usable after a failure.
  if (err != 0 || !FT_IS_SCALABLE(im.face)) {
    log::Error("font {} is not a scalable font (FreeType error {})", font->name_, err);
    return nullptr;
  }
  FT_Select_Charmap(im.face, FT_ENCODING_UNICODE);
  FT_Stroker_New(im.library, &im.stroker);
  // The metrics divide by this value, so it must not be zero.
  im.unitsPerEm = float(im.face->units_per_EM > 0 ? im.face->units_per_EM : 2048);
  return font;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
  std::string bytes;
  if (!paths::ReadFile(path, bytes)) {
    log::Error("font {} cannot be read", path.string());
    return nullptr;
  }
  return FromBytes(std::move(bytes), path.filename().string());
}

std::shared_ptr<Font> Font::Default(bool bold) {
  static std::mutex mutex;
  static std::shared_ptr<Font> fonts[2];
  static bool tried[2] = {false, false};
  std::lock_guard lock(mutex);
  int i = bold ? 1 : 0;
  if (!tried[i]) {
    // Set before loading, so a missing font is tried and logged once, and later calls return
    // nullptr quietly.
    tried[i] = true;
    fonts[i] = Load(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                         : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  }
  return fonts[i];
}

Font::~Font() = default;

// With 2048 units per em, an ascender of 1900 at size 32 gives 1900 / 2048 * 32 = 29.7.
float Font::Ascent(float size) const { return float(impl_->face->ascender) / impl_->unitsPerEm * size; }
// FreeType gives the descender as a negative number below the baseline, hence the sign change.
float Font::Descent(float size) const { return -float(impl_->face->descender) / impl_->unitsPerEm * size; }
float Font::LineAdvance(float size) const { return float(impl_->face->height) / impl_->unitsPerEm * size; }

uint32_t Font::GlyphIndex(char32_t codepoint) const { return FT_Get_Char_Index(impl_->face, FT_ULong(codepoint)); }

float Font::Advance(uint32_t glyph, float size) const {
  FT_Fixed advance = 0;
  if (FT_Get_Advance(impl_->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return float(advance) / impl_->unitsPerEm * size;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  // Index 0 is the glyph for missing characters, which takes no part in kerning.
  if (!FT_HAS_KERNING(impl_->face) || left == 0 || right == 0) return 0;
  FT_Vector k{0, 0};
  if (FT_Get_Kerning(impl_->face, left, right, FT_KERNING_UNSCALED, &k) != 0) return 0;
  return float(k.x) / impl_->unitsPerEm * size;
}

const Font::GlyphImage& Font::Glyph(uint32_t glyph, int pixelSize, int outlinePx) {
  Impl& im = *impl_;
  pixelSize = std::clamp(pixelSize, 1, 512);
  outlinePx = std::clamp(outlinePx, 0, 64);
  // The glyph index fills the low 32 bits, the pixel size the next 16 and the outline the top 16.
  // The clamps above keep both sizes within their fields, so different requests cannot share a
  // key.
  uint64_t key = uint64_t(glyph) | (uint64_t(pixelSize) << 32) | (uint64_t(outlinePx) << 48);
  auto [it, inserted] = im.glyphs.try_emplace(key);
  GlyphImage& out = it->second;
  // The entry exists before rasterising starts, so a glyph that fails or is blank stays cached
  // with a null page and is not tried again.
  if (!inserted) return out;

  if (FT_Set_Pixel_Sizes(im.face, 0, FT_UInt(pixelSize)) != 0 ||
      FT_Load_Glyph(im.face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
    return out;
  FT_Glyph g = nullptr;
  if (FT_Get_Glyph(im.face->glyph, &g) != 0) return out;
  if (outlinePx > 0 && g->format == FT_GLYPH_FORMAT_OUTLINE) {
    // The radius is in 1/64 pixel: an outline of 2 px is passed as 128.
    FT_Stroker_Set(im.stroker, FT_Fixed(outlinePx) * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&g, im.stroker, false, true);  // the outer border, filled
  }
  if (FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) {
    // On failure FreeType leaves the outline glyph with us; on success it has already freed it and
    // g is the bitmap.
    FT_Done_Glyph(g);
    return out;
  }
  auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
  const FT_Bitmap& bm = bg->bitmap;
  int w = int(bm.width), h = int(bm.rows);
  if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
    Texture* page = nullptr;
    int x = 0, y = 0;
    if (im.Allocate(w, h, page, x, y, name_)) {
      int pitch = bm.pitch;
      const uint8_t* src = bm.buffer;
      if (pitch < 0) {  // bottom-up bitmap: copy rows top first
        im.scratch.resize(size_t(w) * size_t(h));
        for (int r = 0; r < h; ++r)
          std::copy_n(bm.buffer + size_t(h - 1 - r) * size_t(-pitch), size_t(w),
                      im.scratch.data() + size_t(r) * size_t(w));
        src = im.scratch.data();
        pitch = w;
      }
      page->WriteAlpha(x, y, w, h, src, pitch);
      out.page = page;
      out.x = x;
      out.y = y;
      out.w = w;
      out.h = h;
      out.left = bg->left;
      out.top = bg->top;
    } else {
      log::Warn("font {}: glyph {} at {} px does not fit an atlas page", name_, glyph, pixelSize);
    }
  }
  // The bitmap's buffer belongs to g, so this must come after the upload.
  FT_Done_Glyph(g);
  return out;
}

int Font::PageCount() const { return int(impl_->pages.size()); }
std::shared_ptr<Texture> Font::Page(int index) const { return impl_->pages[size_t(index)]; }

}  // namespace engine::render
