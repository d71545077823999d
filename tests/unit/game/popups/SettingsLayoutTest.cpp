// The settings panel's words keep clear of its border and of the buttons beside them, and a button's
// label keeps off its rounded ends: each text measured at the size it is drawn.
#include "unit/game/popups/PopupFixture.h"

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "game/core/PlayerSettings.h"
#include "game/settings/SettingsPanel.h"

#include <algorithm>

namespace {

struct Box {
  float left, right, bottom, top;
};

Box BoxOf(const engine::Node& n) {
  const auto* rt = n.GetComponent<engine::ui::RectTransform>();
  const engine::Vec2 c = rt->CanvasCenter(), s = rt->Size();
  return {c.x - s.x / 2, c.x + s.x / 2, c.y - s.y / 2, c.y + s.y / 2};
}

// Where a text's letters are: its width and one line's height at the fitted size, centred.
Box InkOf(const engine::ui::Text& t) {
  const auto fitted = t.Fit();
  engine::render::TextStyle style = t.style;
  style.size = fitted.size;
  style.wrap = false;
  const auto font = t.font ? t.font : engine::render::Font::Default(t.bold);
  const float w = engine::render::MeasureText(*font, fitted.text, style).x;
  const engine::Vec2 c = t.node().GetComponent<engine::ui::RectTransform>()->CanvasCenter();
  return {c.x - w / 2, c.x + w / 2, c.y - fitted.size / 2, c.y + fitted.size / 2};
}

TEST_F(PopupTest, SettingsTextKeepsOffTheBorderAndTheButtons) {
  SettingsPanel::SetCalibrationOpener([] {});  // with CALIBRATE, the narrowest bottom row
  ASSERT_NE(OpenSettingsPanel(Find("SceneCanvas")), nullptr);
  RunSeconds(1);  // popped in
  engine::Node* panelBox = Find("SettingsBox");
  const Box panel = BoxOf(*panelBox);
  constexpr float kBorder = 24, kGap = 12;

  std::vector<const engine::Node*> buttons;
  for (auto* b : panelBox->GetComponentsInChildren<engine::ui::Button>()) buttons.push_back(&b->node());
  int checked = 0;
  for (auto* t : panelBox->GetComponentsInChildren<engine::ui::Text>()) {
    if (t->text.empty() || &t->node() == panelBox) continue;
    ++checked;
    const Box ink = InkOf(*t);
    const std::string what = t->node().Name() + " \"" + t->text + "\"";
    EXPECT_GE(ink.left, panel.left + kBorder) << what;
    EXPECT_LE(ink.right, panel.right - kBorder) << what;
    const engine::Node* on = t->node().Parent();
    if (std::find(buttons.begin(), buttons.end(), on) != buttons.end()) {
      const Box b = BoxOf(*on);
      const float ends = std::min(0.3f * (b.top - b.bottom), 0.15f * (b.right - b.left));  // the rounded ends
      EXPECT_GE(ink.left, b.left + ends) << what << " on its button";
      EXPECT_LE(ink.right, b.right - ends) << what << " on its button";
      continue;
    }
    for (const engine::Node* n : buttons) {
      const Box b = BoxOf(*n);
      const bool sameRow = ink.bottom < b.top && ink.top > b.bottom;
      const bool apart = ink.right + kGap <= b.left || ink.left >= b.right + kGap;
      EXPECT_TRUE(!sameRow || apart) << what << " beside " << n->Name();
    }
  }
  EXPECT_GT(checked, 20);
  SettingsPanel::SetCalibrationOpener(nullptr);
  PlayerSettings::Current().ResetToDefaults();
}

}  // namespace
