#pragma once
// Fonts: a TrueType/OpenType face (FreeType) and its glyph atlas. Layout works in font units
// scaled to the requested size, so measuring needs no GL and no pixel size; glyph bitmaps are
// rasterised at the pixel size a draw needs and packed into Alpha8 atlas pages shared by all
// sizes of the font (a new page opens when one is full). Frame thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine::render {

class Texture;

class Font {
 public:
  // Reads a font file; nullptr and one log line when missing or not a font.
  static std::shared_ptr<Font> Load(const std::filesystem::path& path);
  // From font file bytes (kept by the font); nullptr and one log line when not a font.
  static std::shared_ptr<Font> FromBytes(std::string bytes, std::string name);
  // DejaVu Sans (regular or bold) from the system fonts, loaded once; nullptr + log if absent.
  static std::shared_ptr<Font> Default(bool bold = false);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name_; }
  // Metrics at em size `size` (local units): above the baseline, below it (positive), line step.
  float Ascent(float size) const;
  float Descent(float size) const;
  float LineAdvance(float size) const;

  // --- used by text layout and the renderer ---
  struct GlyphImage {
    Texture* page = nullptr;         // nullptr: nothing to draw (space, or rasterising failed)
    int x = 0, y = 0, w = 0, h = 0;  // in the page, pixels
    int left = 0, top = 0;           // bitmap offset from the pen: right, and up from the baseline
  };
  uint32_t GlyphIndex(char32_t codepoint) const;
  // Horizontal advance of a glyph at `size`, unhinted.
  float Advance(uint32_t glyph, float size) const;
  // Kerning between two glyphs at `size` (usually negative or 0).
  float Kerning(uint32_t left, uint32_t right, float size) const;
  // The glyph rasterised at `pixelSize` (outlined by `outlinePx` when > 0), packed on first use.
  const GlyphImage& Glyph(uint32_t glyph, int pixelSize, int outlinePx);
  // The atlas pages, oldest first (shared with the textures the renderer draws).
  int PageCount() const;
  std::shared_ptr<Texture> Page(int index) const;

 private:
  struct Impl;
  Font() = default;
  std::string name_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
