/*
 * Turns UTF-8 text into glyphs with pen positions. ParseRichText makes one coloured char per code
 * point; LayoutText drops control characters, then builds a glyph index and an advance for each
 * char that remains. BreakLines cuts these into index ranges, and a last pass walks the ranges to
 * place the pen. The char, glyph and advance arrays share one index, so nothing may be removed
 * from the chars once the other two are built. Kerning is added the same way when measuring and
 * when placing, which keeps alignment true to the drawn width.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine::render {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  // Needs i < text.size(). The high bits of the first byte tell how many continuation bytes
  // follow; a stray continuation byte (0x80 to 0xBF) gives -1. Example: E2 82 AC has extra = 2 and
  // starts from 0x2, then becomes 0x82 and finally 0x20AC, the euro sign.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) {
    ++i;
    return kReplacement;
  }
  char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  if (i + size_t(extra) >= text.size()) {  // truncated sequence at the end
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = byte(i + size_t(k));
    if ((cc & 0xC0) != 0x80) {
      // A broken sequence costs one byte, not its announced length, so a good character right
      // after it survives: C3 41 gives U+FFFD and then 'A'.
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  // The smallest code point that needs each length. Longer spellings of small values are refused:
  // C0 80 decodes to 0, which is below 0x80. Surrogates and values above 0x10FFFF are refused too.
  static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += size_t(extra) + 1;
  return cp;
}

// A few colours by name, as rich text also spells them ("<color=red>").
bool NamedColor(std::string_view name, Color& out) {
  static constexpr struct {
    std::string_view name;
    Color color;
  } kNames[] = {
      {"red", {1, 0, 0, 1}},   {"green", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"orange", {1, 0.65f, 0, 1}}};
  for (const auto& n : kNames)
    if (n.name == name) {
      out = n.color;
      return true;
    }
  return false;
}

// Parses "<color=#rrggbb>", "<color=#rrggbbaa>" or "<color=NAME>" at text[i]; answers the tag length or 0.
size_t OpenColorTag(std::string_view text, size_t i, Color& out) {
  constexpr std::string_view kNamed = "<color=";
  if (text.substr(i, kNamed.size()) != kNamed) return 0;
  size_t end = text.find('>', i);
  if (end == std::string_view::npos) return 0;
  // Without a '#' the value must match a listed name exactly, case included; "<color=Red>" answers
  // 0 and is then shown literally.
  if (text.substr(i, kNamed.size() + 1) != "<color=#")
    return NamedColor(text.substr(i + kNamed.size(), end - i - kNamed.size()), out) ? end - i + 1 : 0;
  constexpr std::string_view kOpen = "<color=#";
  std::string hex(text.substr(i + kOpen.size() - 1, end - (i + kOpen.size() - 1)));  // keeps the '#'
  // The sizes count the '#': 7 is six digits, 9 is eight. For "<color=#ff0000>" at i = 0, end is
  // 14 and the answer is 15.
  if (hex.size() != 7 && hex.size() != 9) return 0;
  if (!std::all_of(hex.begin() + 1, hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return 0;
  if (!Color::FromHex(hex.c_str(), out)) return 0;
  return end - i + 1;
}

struct Line {
  size_t begin, end;  // chars [begin, end) drawn on this line (a trailing break or space excluded)
  float width;
};

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view text, Color base, bool richText) {
  std::vector<StyledChar> out;
  out.reserve(text.size());
  std::vector<Color> stack;
  constexpr std::string_view kClose = "</color>";
  size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      Color tag;
      if (size_t n = OpenColorTag(text, i, tag)) {
        // The alpha is multiplied by that of the base colour, not of the enclosing tag, so nesting
        // does not compound: with base alpha 0.5, two nested opaque tags both draw at 0.5.
        stack.push_back({tag.r, tag.g, tag.b, tag.a * base.a});
        i += n;
        continue;
      }
      if (!stack.empty() && text.substr(i, kClose.size()) == kClose) {
        stack.pop_back();
        i += kClose.size();
        continue;
      }
    }
    // A '<' that starts no accepted tag is decoded as a plain character, and the text after it is
    // examined afresh: "<<color=red>" shows one '<' and then opens the tag.
    char32_t cp = DecodeUtf8(text, i);
    out.push_back({cp, stack.empty() ? base : stack.back()});
  }
  return out;
}

namespace {

// Breaks styled text into lines; advances and glyph indices are cached per char.
std::vector<Line> BreakLines(const Font& font, const std::vector<StyledChar>& chars,
                             const std::vector<uint32_t>& glyphs, const std::vector<float>& advances, float size,
                             bool wrap, float maxWidth) {
  std::vector<Line> lines;
  auto widthOf = [&](size_t b, size_t e) {
    // Width without trailing spaces.
    while (e > b && (chars[e - 1].codepoint == U' ' || chars[e - 1].codepoint == U'\t')) --e;
    float w = 0;
    for (size_t k = b; k < e; ++k) {
      w += advances[k];
      if (k + 1 < e) w += font.Kerning(glyphs[k], glyphs[k + 1], size);
    }
    return w;
  };
  size_t begin = 0;
  size_t lastSpace = SIZE_MAX;  // index of the last space on the current line
  float pen = 0;
  for (size_t k = 0; k < chars.size(); ++k) {
    char32_t cp = chars[k].codepoint;
    if (cp == U'\n') {
      lines.push_back({begin, k, widthOf(begin, k)});
      begin = k + 1;
      lastSpace = SIZE_MAX;
      pen = 0;
      continue;
    }
    float adv = advances[k] + (k > begin ? font.Kerning(glyphs[k - 1], glyphs[k], size) : 0.f);
    bool isSpace = cp == U' ' || cp == U'\t';
    // A space never starts a new line; it may hang past the edge, since widthOf ignores it at a
    // line's end. Requiring k > begin leaves at least one character on a line, so a box narrower
    // than a glyph still makes progress.
    if (wrap && maxWidth > 0 && !isSpace && k > begin && pen + adv > maxWidth) {
      // The space broken at belongs to neither line. Example with advances of 10, no kerning and
      // maxWidth 50: in "ab cdef" the 'e' would reach 60, so "ab" becomes a line of width 20 and
      // the next starts at 'c'.
      if (lastSpace != SIZE_MAX && lastSpace >= begin) {
        lines.push_back({begin, lastSpace, widthOf(begin, lastSpace)});
        begin = lastSpace + 1;
      } else {
        lines.push_back({begin, k, widthOf(begin, k)});  // a word wider than the box: cut it here
        begin = k;
      }
      // The characters already passed since the break move to the new line, so the pen is measured
      // again from its start (20 for "cd" above). The advance of k is redone as well, because the
      // first character of a line takes no kerning.
      lastSpace = SIZE_MAX;
      pen = 0;
      for (size_t j = begin; j < k; ++j)
        pen += advances[j] + (j > begin ? font.Kerning(glyphs[j - 1], glyphs[j], size) : 0.f);
      adv = advances[k] + (k > begin ? font.Kerning(glyphs[k - 1], glyphs[k], size) : 0.f);
    }
    if (isSpace) lastSpace = k;
    pen += adv;
  }
  // Added unconditionally: empty text yields one empty line and a final line break yields an empty
  // last line. LayoutText counts on this when it computes lines.size() - 1.
  lines.push_back({begin, chars.size(), widthOf(begin, chars.size())});
  return lines;
}

bool Invisible(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\r' || cp < 0x20; }

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view text, const TextStyle& style, const Rect& box) {
  TextLayout out;
  std::vector<StyledChar> chars = ParseRichText(text, style.color, style.richText);
  // Carriage returns and other control characters take no room.
  std::erase_if(chars,
                [](const StyledChar& c) { return c.codepoint < 0x20 && c.codepoint != U'\n' && c.codepoint != U'\t'; });
  const float size = style.size;
  std::vector<uint32_t> glyphs(chars.size());
  std::vector<float> advances(chars.size());
  const uint32_t space = font.GlyphIndex(U' ');
  for (size_t k = 0; k < chars.size(); ++k) {
    char32_t cp = chars[k].codepoint;
    glyphs[k] = cp == U'\t' ? space : font.GlyphIndex(cp);
    // A tab is a fixed four spaces wide, not a jump to a tab stop. A line break has no width.
    advances[k] = cp == U'\n' ? 0.f : font.Advance(glyphs[k], size) * (cp == U'\t' ? 4.f : 1.f);
  }
  std::vector<Line> lines = BreakLines(font, chars, glyphs, advances, size, style.wrap, box.w);

  const float ascent = font.Ascent(size), descent = font.Descent(size);
  const float step = font.LineAdvance(size) * style.lineSpacing;
  // Line steps lie between baselines, so n lines have n - 1 of them: ascent 24, descent 8 and step
  // 40 give 32 + 80 = 112 for three lines.
  const float blockHeight = ascent + descent + step * float(lines.size() - 1);
  float top = box.y + box.h;  // top of the line block
  // A block taller than the box sticks out equally above and below here; with Top it runs out
  // below, with Bottom above.
  if (style.valign == VAlign::Middle) top = box.y + box.h * 0.5f + blockHeight * 0.5f;
  if (style.valign == VAlign::Bottom) top = box.y + blockHeight;

  out.lineCount = int(lines.size());
  out.size.y = blockHeight;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    out.size.x = std::max(out.size.x, line.width);
    float x = box.x;
    if (style.halign == HAlign::Center) x = box.x + (box.w - line.width) * 0.5f;
    if (style.halign == HAlign::Right) x = box.x + box.w - line.width;
    float baseline = top - ascent - step * float(li);
    for (size_t k = line.begin; k < line.end; ++k) {
      if (k > line.begin) x += font.Kerning(glyphs[k - 1], glyphs[k], size);
      // Spaces and tabs produce no glyph but still move the pen below.
      if (!Invisible(chars[k].codepoint)) out.glyphs.push_back({glyphs[k], {x, baseline}, chars[k].color});
      x += advances[k];
    }
  }
  return out;
}

Vec2 MeasureText(const Font& font, std::string_view text, const TextStyle& style, float wrapWidth) {
  // The box height and position do not affect the size. A wrapWidth of 0 means no wrapping even
  // when style.wrap is set, because BreakLines wraps only for a positive width.
  return LayoutText(font, text, style, Rect{0, 0, wrapWidth, 0}).size;
}

}  // namespace engine::render
