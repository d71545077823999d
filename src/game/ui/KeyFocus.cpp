/*
 * Lets keys and gamepads drive popups that are otherwise worked by pointer. Enabled popups
 * register in a shared list, and on each step only the one drawn on top reacts: it follows pointer
 * presses, handles the back key, then moves the focus or changes the focused control. A frame
 * stamp shared by all users of the menu keys marks a key as taken, so one press does not act twice
 * in a frame. The focus is a drawn mark parented to its control and watched through weak
 * references.
 */
#include "game/ui/KeyFocus.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/ui/UiBuild.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using engine::Node;
using engine::Vec2;
using engine::ui::Selectable;

// The keys of one direction: the arrow key, the D-pad and the stick.
using DirectionKeys = std::array<const char*, 3>;
constexpr DirectionKeys kLeft{"Left", "PadDpadLeft", "PadStickLeft"}, kRight{"Right", "PadDpadRight", "PadStickRight"},
    kUp{"Up", "PadDpadUp", "PadStickUp"}, kDown{"Down", "PadDpadDown", "PadStickDown"};

template <typename Test>
bool AnyOf(const DirectionKeys& keys, Test test) {
  return std::any_of(keys.begin(), keys.end(), test);
}

uint64_t Frame() { return engine::Time().frameCount; }

// The largest value matches no real frame, so no key counts as taken before the first TakeMenuKey,
// not even in frame 0.
uint64_t takenFrame = std::numeric_limits<uint64_t>::max();
uint64_t openings = 0;
std::vector<PopupKeys*>& Shown() {
  static std::vector<PopupKeys*> shown;
  return shown;
}

// Where a node is drawn: its canvas's order, then its place in the tree (later siblings on top).
std::vector<int> DrawPlace(const Node& n) {
  // Built from the node up to the root and then reversed, so vectors compare from the canvas order
  // downwards. A node with index 3 under a root with index 2 on a canvas of order 0 gives {0, 2,
  // 3}, which ranks above {0, 2, 1}.
  std::vector<int> place;
  for (const Node* at = &n; at; at = at->Parent()) place.push_back(at->SiblingIndex());
  const auto* canvas = n.GetComponentInParent<engine::ui::Canvas>();
  place.push_back(canvas ? canvas->sortingOrder : 0);
  std::reverse(place.begin(), place.end());
  return place;
}

bool Usable(const Selectable* s) { return s && s->interactable && s->IsActiveAndEnabled(); }

Vec2 CentreOf(const Selectable& s) {
  const auto* rt = s.node().GetComponent<engine::ui::RectTransform>();
  return rt ? rt->CanvasCenter() : Vec2{0, 0};
}

float HalfHeight(const Selectable& s) {
  const auto* rt = s.node().GetComponent<engine::ui::RectTransform>();
  return rt ? rt->Size().y / 2 : 0.f;
}

}  // namespace

bool MenuKeyTaken() { return takenFrame == Frame(); }
void TakeMenuKey() { takenFrame = Frame(); }

// Returns the step for one axis, -1, 0 or 1 being fed to that axis's own repeat state. Opposite
// keys held together cancel to 0, but when both go down in the same frame the plus direction wins.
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

FocusMark::~FocusMark() { Show(nullptr); }

// on_ is a raw pointer, so it is handed out only while the control's node is still alive;
// otherwise the focus counts as none.
engine::ui::Selectable* FocusMark::On() const {
  const auto control = control_.lock();
  return control && !control->IsDestroyed() ? on_ : nullptr;
}

void FocusMark::Show(Selectable* on) {
  const auto frame = frame_.lock();
  // Keeping the existing mark avoids rebuilding it when the focus has not moved. If the mark
  // itself is gone, it is built again.
  if (on && on == On() && frame) return;
  // The frame is a child of the control: it goes with the control, or here when the focus moves.
  if (frame && !frame->IsDestroyed()) engine::Destroy(frame.get());
  frame_.reset();
  control_.reset();
  on_ = on;
  if (!on) return;
  const auto* rt = on->node().GetComponent<engine::ui::RectTransform>();
  // The mark is 14 units larger on each side: a 200 by 100 control gets one of 228 by 128.
  const Vec2 size = rt ? rt->Size() + Vec2{28, 28} : Vec2{200, 120};
  Node* mark = gameui::AddRect(&on->node(), "FocusMark", {0.5f, 0.5f}, size, {0, 0});
  const engine::Color bright{1, 0.95f, 0.3f, 1};
  constexpr float t = 10;
  gameui::AddImage(mark, "FocusTop", {0.5f, 1}, {size.x, t}, {0, -t / 2}, nullptr, bright);
  gameui::AddImage(mark, "FocusBottom", {0.5f, 0}, {size.x, t}, {0, t / 2}, nullptr, bright);
  gameui::AddImage(mark, "FocusLeft", {0, 0.5f}, {t, size.y}, {t / 2, 0}, nullptr, bright);
  gameui::AddImage(mark, "FocusRight", {1, 0.5f}, {t, size.y}, {-t / 2, 0}, nullptr, bright);
  frame_ = mark->weak_from_this();
  control_ = on->node().weak_from_this();
}

PopupKeys* PopupKeys::Top() {
  PopupKeys* top = nullptr;
  std::vector<int> topPlace;
  for (PopupKeys* p : Shown()) {
    std::vector<int> place = DrawPlace(p->node());
    // Popups with equal draw places are told apart by order_, so the one enabled last wins.
    if (!top || place > topPlace || (place == topPlace && p->order_ > top->order_)) {
      top = p;
      topPlace = std::move(place);
    }
  }
  return top;
}

void PopupKeys::OnEnable() {
  Shown().push_back(this);
  openedFrame_ = Frame();
  order_ = ++openings;
  // Remembering the count makes FollowPointer ignore presses from before this popup was enabled.
  presses_ = Selectable::PressCount();
}

void PopupKeys::OnDisable() {
  std::erase(Shown(), this);
  mark_.Show(nullptr);
}

void PopupKeys::Update() {
  if (selfUpdate) Step();
}

// The order matters: the pointer may move the focus first, then the back key ends the step, then
// directions act, and confirm comes last so that it applies to the newly focused control.
void PopupKeys::Step() {
  if (Top() != this) return;
  if (navigate) FollowPointer();
  // The key that opened this popup is not also its first key.
  if (Frame() == openedFrame_ || MenuKeyTaken()) {
    // Even in a frame whose keys are not usable, an initial focus is set so the player sees where
    // it starts.
    if (navigate && !mark_.On()) Move(0, 0);
    return;
  }
  auto& input = engine::input::Input::Instance();
  if (input.GetKeyDown("Escape") || input.GetKeyDown("PadB")) {
    if (back && back->interactable && back->IsActiveAndEnabled()) {
      TakeMenuKey();
      back->Click();
    } else if (onBack) {
      TakeMenuKey();
      onBack();
    }
    // A back press ends the step even if nothing handled it, so it is not combined with a move or
    // a confirm.
    return;
  }
  if (!navigate) return;
  Selectable* focused = mark_.On();
  // The focused control may have been disabled or hidden since the last step; Move(0, 0) then
  // picks a new one.
  if (!Usable(focused)) Move(0, 0);
  focused = mark_.On();
  // Both axes are updated before either is used, so each repeat state sees every step that gets
  // this far.
  const int across = steps_.Update(MenuSteps::Across), along = steps_.Update(MenuSteps::Along);
  if (auto* slider = dynamic_cast<engine::ui::Slider*>(focused); slider && across != 0) {
    TakeMenuKey();
    // Tenths of the range (whole steps for whole numbers), kept on that grid.
    const float range = slider->maxValue - slider->minValue, steps = slider->wholeNumbers ? range : 10.f;
    // The value is snapped to the grid before stepping. On a 0 to 1 slider at 0.34, 3.4 rounds to
    // 3, and one step right gives 4, so 0.4.
    const float at = std::round((slider->Value() - slider->minValue) / range * steps) + static_cast<float>(across);
    const float to = slider->minValue + range * at / steps;
    slider->SetValue(std::clamp(to, slider->minValue, slider->maxValue));
  } else if (across != 0) {
    TakeMenuKey();
    Move(across, 0);
  }
  if (along != 0) {
    TakeMenuKey();
    Move(0, -along);  // Down steps down the screen (canvas y grows upwards)
  }
  // The focus is read again here because the moves above may have changed it.
  if ((input.GetKeyDown("Return") || input.GetKeyDown("PadA")) && Usable(mark_.On())) {
    TakeMenuKey();
    if (auto* button = dynamic_cast<engine::ui::Button*>(mark_.On())) button->Click();
    else if (auto* toggle = dynamic_cast<engine::ui::Toggle*>(mark_.On())) toggle->SetIsOn(!toggle->IsOn());
  }
}

void PopupKeys::FollowPointer() {
  if (Selectable::PressCount() == presses_) return;
  // The count is stored before the checks, so a press that is rejected is not looked at again on
  // later steps.
  presses_ = Selectable::PressCount();
  Selectable* pressed = Selectable::LastPressed();
  if (!Usable(pressed) || pressed == mark_.On()) return;
  // Only a control inside this popup may take its focus, so the parents are searched for this
  // node.
  for (const Node* n = &pressed->node(); n; n = n->Parent())
    if (n == &node()) {
      mark_.Show(pressed);
      return;
    }
}

// Chooses among the usable controls below this node. With (0, 0) it keeps a valid focus or picks
// an initial one; otherwise it expects a unit step along one axis, with positive dy pointing up.
void PopupKeys::Move(int dx, int dy) {
  std::vector<Selectable*> controls;
  for (Selectable* s : node().GetComponentsInChildren<Selectable>())
    if (Usable(s)) controls.push_back(s);
  Selectable* from = mark_.On();
  // A focus that is no longer usable counts as none, so the initial choice is made again.
  if (std::find(controls.begin(), controls.end(), from) == controls.end()) from = nullptr;
  Selectable* to = from;
  if (!from) {
    // Nothing focused yet (or it went): the one asked for, else the topmost (then leftmost) but
    // the way back (a close button in a corner would come first, and Escape presses it anyway).
    to = std::find(controls.begin(), controls.end(), first) != controls.end() ? first : nullptr;
    const Selectable* way = back;
    for (Selectable* s : controls) {
      if (to) break;
      if (s == way && controls.size() > 1) continue;
      bool higher = false;
      for (Selectable* o : controls) {
        if (o == s || (o == way && controls.size() > 1)) continue;
        const Vec2 po = CentreOf(*o), ps = CentreOf(*s);
        // Centres within 1 unit in height count as one row, where the smaller x wins: at heights
        // 300 and 300.5 the left one is chosen.
        if (std::fabs(po.y - ps.y) > 1 ? po.y > ps.y : po.x < ps.x) higher = true;
      }
      if (!higher) to = s;
    }
  } else if (dx != 0 || dy != 0) {
    // The nearest control that way, what lies aside counting double; Left and Right keep to the
    // row (a control beside this one), Up and Down go to the nearest row.
    const Vec2 at = CentreOf(*from);
    float best = std::numeric_limits<float>::max();
    for (Selectable* s : controls) {
      if (s == from) continue;
      const Vec2 d = CentreOf(*s) - at;
      // ahead is the distance along the step and aside the distance across it. Going right, a
      // control at offset (100, 20) scores 100 + 2 * 20 = 140 and loses to one at (120, 0), which
      // scores 120.
      const float ahead = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
      const float aside = std::fabs(d.x * static_cast<float>(dy) - d.y * static_cast<float>(dx));
      if (ahead <= 1) continue;
      // Sideways moves need the two controls to overlap in height: with heights of 80 and 60 their
      // centres must be less than 70 apart.
      if (dx != 0 && std::fabs(d.y) >= HalfHeight(*from) + HalfHeight(*s)) continue;
      const float score = ahead + 2 * aside;
      if (score < best) best = score, to = s;
    }
  }
  // If nothing lies that way, to is still the old focus and the mark stays where it is. With no
  // usable control it is null, which removes a remaining mark.
  if (to != mark_.On()) {
    mark_.Show(to);
    if (to) engine::ui::ScrollIntoView(to->node());
  }
}
