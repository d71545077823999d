#pragma once
// Text layout on the CPU: UTF-8 decoding, the rich-text colour tags, line breaking and alignment
// inside a box. Needs a font but no GL; the renderer draws the result, MeasureText sizes it.
//
// Rich text: <color=#rrggbb>...</color> and <color=#rrggbbaa>...</color>, nestable. A tag's colour
// replaces the text colour (its alpha multiplied by the text colour's alpha, so fading the text
// fades tagged spans too). Anything else in angle brackets, a closing tag with nothing open, or a
// malformed colour is shown literally; an unclosed tag colours the rest of the text.
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::render {

class Font;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct StyledChar {
  char32_t codepoint;
  Color color;
};

// Decodes UTF-8 (invalid bytes become U+FFFD) and, when `richText`, applies the colour tags.
std::vector<StyledChar> ParseRichText(std::string_view text, Color base, bool richText = true);

struct TextStyle {
  float size = 32;  // em size, local units
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wrap = false;      // break lines at spaces (or inside a word longer than the box)
  float lineSpacing = 1;  // multiplies the font's line advance
  bool richText = true;
  Color color = Color::White();
};

struct LaidGlyph {
  uint32_t glyph;
  Vec2 pen;  // baseline origin, local units
  Color color;
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;  // drawable glyphs only (no spaces or line breaks)
  int lineCount = 0;
  Vec2 size{0, 0};  // widest line (without trailing spaces) x height of the line block
};

// Lays `text` out inside `box` (x, y = lower-left corner; y grows up). With wrap off the box
// width only matters for alignment; text is never clipped to the box.
TextLayout LayoutText(const Font& font, std::string_view text, const TextStyle& style, const Rect& box);
// Width and height the text takes at this style (wrapping at `wrapWidth` when style.wrap).
Vec2 MeasureText(const Font& font, std::string_view text, const TextStyle& style, float wrapWidth = 0);

}  // namespace engine::render
