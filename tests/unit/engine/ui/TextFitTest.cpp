#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// How a label fits its box when it wraps: words are kept whole by shrinking, lines still break
// between words, and only a word too wide at the smallest size is cut.
TEST(TextFit, WrappedTextShrinksRatherThanCuttingAWord) {
  auto font = render::Font::Default(true);
  if (!font) GTEST_SKIP() << "no default font";
  auto node = Node::Create("label");
  auto* rt = node->AddComponent<ui::RectTransform>();
  auto* text = node->AddComponent<ui::Text>();
  text->bold = true;
  text->style.wrap = true;
  text->style.size = 44;

  auto wordWidth = [&](const std::string& word, float size) {
    render::TextStyle one = text->style;
    one.size = size;
    one.wrap = false;
    return render::MeasureText(*font, word, one, 0).x;
  };
  const float share = wordWidth("SHARE", 44);

  struct Case {
    const char* what;
    std::string text;
    Vec2 box;
    bool shrinks;
  } cases[] = {
      // A box two lines tall but narrower than the word: before, "SHAR" went over "E".
      {"one word wider than the box", "SHARE", {share * 0.85f, 110}, true},
      {"one word that fits", "SHARE", {share + 2, 110}, false},
      // Each word fits on its own line: wrapped at the full size.
      {"two words on two lines", "SHARE NOW", {share + 2, 110}, false},
  };
  for (const Case& c : cases) {
    rt->sizeDelta = c.box;
    text->text = c.text;
    const ui::Text::Fitted fitted = text->Fit();
    EXPECT_EQ(fitted.text, c.text) << c.what;
    if (c.shrinks) {
      EXPECT_LT(fitted.size, 44) << c.what;
      // Laid out as drawn: the word stays on one line.
      render::TextStyle drawn = text->style;
      drawn.size = fitted.size;
      EXPECT_EQ(render::LayoutText(*font, fitted.text, drawn, Rect{0, 0, c.box.x, c.box.y}).lineCount, 1) << c.what;
    } else {
      EXPECT_EQ(fitted.size, 44) << c.what;
    }
  }

  // Too wide even at half size: drawn at half size and cut, not replaced by "...".
  rt->sizeDelta = {share * 0.3f, 110};
  text->text = "SHARE";
  const ui::Text::Fitted tiny = text->Fit();
  EXPECT_EQ(tiny.text, "SHARE");
  EXPECT_FLOAT_EQ(tiny.size, 22);
}

}  // namespace
