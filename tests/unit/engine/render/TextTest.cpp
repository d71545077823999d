// Rich-text parsing, layout (alignment, wrapping, measuring) and drawn text, with DejaVu Sans.
#include "GlTestContext.h"

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace rtest {
namespace {

constexpr Color kWhiteC = Color::White();

struct RichCase {
  const char* name;
  const char* text;
  // UTF-32, so one element is one code point and its index matches the entry in colors.
  std::u32string shown;
  std::vector<Color> colors;  // per shown char
};

// Lets GoogleTest show the case name in its output rather than raw bytes.
void PrintTo(const RichCase& c, std::ostream* os) { *os << c.name; }

class RichText : public ::testing::TestWithParam<RichCase> {};

// The base colour has alpha 0.5 rather than 1, so a tag that replaced the text's alpha instead of
// multiplying it would show up here.
TEST_P(RichText, ShowsTextWithTheTagColours) {
  const RichCase& c = GetParam();
  std::vector<StyledChar> out = ParseRichText(c.text, {1, 1, 1, 0.5f});
  std::u32string shown;
  for (const auto& s : out) shown += s.codepoint;
  EXPECT_EQ(shown, c.shown);
  // Fatal on purpose: the loop below indexes both lists with the same i.
  ASSERT_EQ(out.size(), c.colors.size());
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].color, c.colors[i]) << "char " << i;
}

// W is the untouched base colour. A six-digit tag changes the hue and keeps alpha 0.5; in Q the
// tag alpha 0x80 is 128 / 255, which times 0.5 gives about 0.251.
const Color W{1, 1, 1, 0.5f}, R{1, 0, 0, 0.5f}, G{0, 1, 0, 0.5f}, Q{0, 0, 1, 128 / 255.f * 0.5f};

INSTANTIATE_TEST_SUITE_P(
    Text, RichText,
    ::testing::Values(RichCase{"plain", "ab", U"ab", {W, W}},
                      RichCase{"span", "a<color=#ff0000>b</color>c", U"abc", {W, R, W}},
                      RichCase{
                          "with_alpha", "<color=#0000ff80>x", U"x", {Q}},  // unclosed: to the end; alpha x text alpha
                      RichCase{"nested", "<color=#ff0000>a<color=#00ff00>b</color>c</color>", U"abc", {R, G, R}},
                      RichCase{"named", "c:<color=red>1</color><color=green>0", U"c:10", {W, W, R, G}},
                      RichCase{"unknown_name_literal", "<color=teal>", U"<color=teal>", std::vector<Color>(12, W)},
                      RichCase{"unknown_tags_literal", "<b>x</b>", U"<b>x</b>", std::vector<Color>(8, W)},
                      RichCase{"stray_close_literal", "a</color>", U"a</color>", std::vector<Color>(9, W)},
                      RichCase{"bad_colour_literal", "<color=#ff00>x", U"<color=#ff00>x", std::vector<Color>(14, W)},
                      RichCase{"not_hex_literal", "<color=#gg0000>", U"<color=#gg0000>", std::vector<Color>(15, W)},
                      RichCase{"utf8", "\xc3\xa9\xe2\x86\x90\xf0\x9f\x8e\xb5", U"\u00e9\u2190\U0001F3B5", {W, W, W}},
                      RichCase{"invalid_utf8", "a\xff\xc3", U"a\uFFFD\uFFFD", {W, W, W}},
                      RichCase{"overlong_utf8", "\xc0\xaf", U"\uFFFD\uFFFD", {W, W}}),
    [](const auto& info) { return std::string(info.param.name); });

class TextLayoutTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests can dereference font
  // without checking it.
  void SetUp() override {
    font = Font::Default();
    ASSERT_NE(font, nullptr) << "fonts-dejavu-core is not installed";
  }
  std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, AlignsLinesInsideTheBox) {
  const Rect box{100, 50, 400, 200};
  const float width = MeasureText(*font, "Hello", {.size = 40}).x;
  ASSERT_GT(width, 40.f);
  struct Row {
    HAlign h;
    VAlign v;
    float firstPenX;
    float baseline;
  };
  const float ascent = font->Ascent(40), descent = font->Descent(40);
  const Row rows[] = {
      {HAlign::Left, VAlign::Top, 100, 250 - ascent},
      {HAlign::Center, VAlign::Middle, 300 - width / 2, 150 + (ascent + descent) / 2 - ascent},
      {HAlign::Right, VAlign::Bottom, 500 - width, 50 + descent},
  };
  for (const Row& r : rows) {
    TextLayout l = LayoutText(*font, "Hello", {.size = 40, .halign = r.h, .valign = r.v}, box);
    ASSERT_EQ(l.glyphs.size(), 5u);
    EXPECT_NEAR(l.glyphs[0].pen.x, r.firstPenX, 0.01f);
    EXPECT_NEAR(l.glyphs[0].pen.y, r.baseline, 0.01f);
  }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndCutsWordsLongerThanTheBox) {
  const TextStyle style{.size = 20, .wrap = true};
  const float word = MeasureText(*font, "aaaa", style).x;
  const float space = MeasureText(*font, "aaaa aaaa", style).x - 2 * word;
  // Room for two words per line.
  TextLayout l = LayoutText(*font, "aaaa aaaa aaaa aaaa aaaa", style, {0, 0, 2 * word + space + 1, 100});
  EXPECT_EQ(l.lineCount, 3);
  EXPECT_NEAR(l.size.x, 2 * word + space, 0.01f);
  // A word wider than the box is cut, hard breaks always break, and no wrap keeps one line.
  EXPECT_EQ(LayoutText(*font, "aaaaaaaaaaaa", style, {0, 0, word + 1, 100}).lineCount, 3);
  EXPECT_EQ(LayoutText(*font, "a\nb\n\nc", {.size = 20}, {0, 0, 1, 100}).lineCount, 4);
  EXPECT_EQ(LayoutText(*font, "aaaa aaaa aaaa", {.size = 20}, {0, 0, word, 100}).lineCount, 1);
  // Line spacing scales the step between lines.
  float one = MeasureText(*font, "a\nb", {.size = 20}).y,
        two = MeasureText(*font, "a\nb", {.size = 20, .lineSpacing = 2}).y;
  EXPECT_NEAR(two - one, font->LineAdvance(20), 0.01f);
  // Tags take no room.
  EXPECT_FLOAT_EQ(MeasureText(*font, "<color=#ff0000>ab</color>", style).x, MeasureText(*font, "ab", style).x);
}

TEST(Font, UnreadableFontsAnswerNullWithOneLogLine) {
  for (int i = 0; i < 2; ++i) {
    // Created before the load in each pass, so each kind of failure is held to one line by itself.
    LogLines lines;
    auto f = i == 0 ? Font::Load("/nonexistent/font.ttf") : Font::FromBytes("not a font at all", "garbage");
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(lines.Lines().size(), 1u);
  }
}

using TextGl = GlTest;

// Colour spans must not split the batch: the tagged and the plain glyphs share one draw call.
TEST_F(TextGl, DrawsGlyphsAndColourSpans) {
  // Two blocks of full-block glyphs, the second tagged red; canvas units are 128/1080 px here.
  Begin();
  renderer->Submit(TextCmd{.text = "\u2588\u2588<color=#ff0000>\u2588\u2588</color>",
                           .style = {.size = 200, .halign = HAlign::Center, .valign = VAlign::Middle},
                           .box = {0, 0, 1080, 1080}});
  Bitmap out = End();
  // Blended edge pixels match neither colour exactly and land in other, which is why the two
  // counts are compared with a 15% margin.
  int white = 0, red = 0, other = 0;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      Rgba8 p = out.At(x, y);
      if (p == Rgba8{255, 255, 255, 255}) ++white;
      else if (p == Rgba8{255, 0, 0, 255}) ++red;
      else if (p != Rgba8{0, 0, 0, 255}) ++other;
    }
  EXPECT_GT(white, 300);
  EXPECT_GT(red, 300);
  EXPECT_NEAR(double(white) / double(red), 1.0, 0.15);
  // White on the left, red on the right.
  EXPECT_EQ(Px(out, 50, 64), (Rgba8{255, 255, 255, 255}));
  // The four blocks are centred, so the colour changes near x = 64, and the probes at 50 and 78
  // keep 14 pixels away from it.
  EXPECT_EQ(Px(out, 78, 64), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(renderer->Stats().drawCalls, 1);
}

TEST_F(TextGl, OutlineSurroundsTheGlyphs) {
  auto draw = [&](float outline) {
    Begin({0.5f, 0.5f, 0.5f, 1});
    renderer->Submit(TextCmd{.text = "\u2588",
                             .style = {.size = 400, .halign = HAlign::Center, .valign = VAlign::Middle},
                             .box = {0, 0, 1080, 1080},
                             .outlineWidth = outline,
                             .outlineColor = {0, 0, 1, 1}});
    return End();
  };
  Bitmap plain = draw(0), outlined = draw(40);
  // Find the block's right edge on the middle row, then look just beyond it.
  int edge = 0;
  for (int x = 0; x < kSize; ++x)
    if (Px(plain, x, 64).r == 255) edge = x;
  ASSERT_GT(edge, 64);
  EXPECT_EQ(Px(outlined, 64, 64), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(Px(outlined, edge + 3, 64), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(Px(plain, edge + 3, 64), (Rgba8{128, 128, 128, 255}));
}

TEST_F(TextGl, GlyphAtlasOpensNewPagesWhenFull) {
  // A fresh font (its own atlas) with large glyphs: far more than one 2048x2048 page holds.
  auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_NE(font, nullptr);
  std::string text;
  for (char c = 'A'; c <= 'Z'; ++c) text += c;
  for (char c = 'a'; c <= 'z'; ++c) text += c;
  Begin();
  // 128 px target, 1080 canvas units: size 2000 is about 237 px per em.
  renderer->Submit(TextCmd{.font = font.get(), .text = text, .style = {.size = 2000}, .box = {0, 0, 1080, 2000}});
  // The same letters at five more sizes (and so glyphs of their own), far off the target.
  for (float size : {1900.f, 1800.f, 1700.f, 1600.f, 1500.f})
    renderer->Submit(TextCmd{.font = font.get(), .text = text, .style = {.size = size}, .box = {0, -9000, 1080, 2000}});
  Bitmap out = End();
  EXPECT_GE(font->PageCount(), 2);
  // Only the first letters fall on the 128 px target: the runs beyond it are culled.
  EXPECT_EQ(renderer->Stats().drawCalls, 1);
  EXPECT_GE(renderer->Stats().culled, 1);
  EXPECT_EQ(renderer->Stats().quads, 6 * 52);
  // The first letters fill the target.
  int lit = 0;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) lit += out.At(x, y).r > 128;
  EXPECT_GT(lit, 1000);
}

}  // namespace
}  // namespace rtest
