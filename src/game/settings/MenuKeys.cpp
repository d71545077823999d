#include "game/settings/MenuKeys.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/settings/SettingsPanel.h"
#include "game/ui/UiBuild.h"

#include <algorithm>
#include <array>

namespace {

bool Pressable(engine::ui::Button* b) { return b && b->interactable && b->node().ActiveInHierarchy(); }

// The keys of one direction: the arrow key, the D-pad and the stick.
using DirectionKeys = std::array<const char*, 3>;
constexpr DirectionKeys kLeft{"Left", "PadDpadLeft", "PadStickLeft"}, kRight{"Right", "PadDpadRight", "PadStickRight"},
    kUp{"Up", "PadDpadUp", "PadStickUp"}, kDown{"Down", "PadDpadDown", "PadStickDown"};

template <typename Test>
bool AnyOf(const DirectionKeys& keys, Test test) {
  return std::any_of(keys.begin(), keys.end(), test);
}

}  // namespace

int MenuSteps::Update(Axis axis) {
  const auto& input = engine::input::Input::Instance();
  const DirectionKeys& minus = axis == Across ? kLeft : kUp;
  const DirectionKeys& plus = axis == Across ? kRight : kDown;
  auto held = [&input](const char* k) { return input.GetKey(k); };
  auto pressed = [&input](const char* k) { return input.GetKeyDown(k); };
  const int heldDir = (AnyOf(plus, held) ? 1 : 0) - (AnyOf(minus, held) ? 1 : 0);
  const int pressedDir = AnyOf(plus, pressed) ? 1 : AnyOf(minus, pressed) ? -1 : 0;
  return repeat_[axis].Update(heldDir, pressedDir, engine::Time().realTime);
}

void StepList(engine::Node* list, int step, const std::function<bool(engine::Node&)>& selected,
              const std::function<void(engine::Node&)>& press) {
  if (!list || step == 0) return;
  std::vector<engine::Node*> shown;
  int at = -1;
  for (size_t i = 0; i < list->ChildCount(); ++i) {
    engine::Node* item = list->Child(i);
    if (!item->ActiveInHierarchy()) continue;
    if (selected(*item)) at = static_cast<int>(shown.size());
    shown.push_back(item);
  }
  if (at < 0) return;
  const int to = std::clamp(at + step, 0, static_cast<int>(shown.size()) - 1);
  if (to == at) return;
  engine::ui::ScrollIntoView(*shown[static_cast<size_t>(to)]);
  press(*shown[static_cast<size_t>(to)]);
}

engine::ui::Button* MenuKeys::Focused() const {
  for (engine::ui::Button* b : confirm)
    if (Pressable(b)) return b;
  return nullptr;
}

void MenuKeys::Update() {
  engine::ui::Button* focused = Focused();
  // The focus mark: a frame around the button Enter presses, moved when that button changes.
  if (focused != markedOn_) {
    if (mark_) engine::Destroy(mark_);
    mark_ = nullptr;
    markedOn_ = focused;
    if (focused) {
      const auto* rt = focused->node().GetComponent<engine::ui::RectTransform>();
      const engine::Vec2 size = rt ? rt->sizeDelta + engine::Vec2{28, 28} : engine::Vec2{200, 120};
      // Four bright bars around the button, over its picture.
      engine::Node* frame = gameui::AddRect(&focused->node(), "FocusMark", {0.5f, 0.5f}, size, {0, 0});
      const engine::Color bright{1, 0.95f, 0.3f, 1};
      constexpr float t = 10;
      gameui::AddImage(frame, "FocusTop", {0.5f, 1}, {size.x, t}, {0, -t / 2}, nullptr, bright);
      gameui::AddImage(frame, "FocusBottom", {0.5f, 0}, {size.x, t}, {0, t / 2}, nullptr, bright);
      gameui::AddImage(frame, "FocusLeft", {0, 0.5f}, {t, size.y}, {t / 2, 0}, nullptr, bright);
      gameui::AddImage(frame, "FocusRight", {1, 0.5f}, {t, size.y}, {-t / 2, 0}, nullptr, bright);
      mark_ = frame;
    }
  }
  if (SettingsPanel::IsOpen()) return;
  auto& input = engine::input::Input::Instance();
  if ((input.GetKeyDown("Return") || input.GetKeyDown("PadA")) && focused) focused->Click();
  else if ((input.GetKeyDown("Escape") || input.GetKeyDown("PadB")) && Pressable(back)) back->Click();
  if (const int step = steps_.Update(MenuSteps::Across); step != 0 && across) across(step);
  if (const int step = steps_.Update(MenuSteps::Along); step != 0 && along) along(step);
}
