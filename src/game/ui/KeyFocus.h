#pragma once
// The keyboard (and a controller) in menus and popups.
//
// MenuSteps: the steps a menu takes this frame from the arrow keys, the D-pad and the stick (a held
// direction repeats). FocusMark: the bright frame around the control Enter would press.
//
// PopupKeys, on a popup's root: while the popup is shown, arrows (D-pad, stick) move the focus
// between its buttons, sliders and toggles (to the nearest one that way; Left / Right move a focused
// slider), Enter (A) presses the focused one, Escape (B) presses `back` or calls `onBack`. A control
// of it pressed by the pointer takes the focus (Enter then acts on the tab just tapped). Only the
// popup drawn on top hears the keys; the screens below leave them alone while any popup is open (see
// AnyOpen) and in a frame in which a popup or a menu already used a key (KeyTaken), so one Escape
// closes one popup and nothing behind it.
//
//   auto* keys = popupRoot->AddComponent<PopupKeys>();
//   keys->back = closeButton;
#include "engine/input/StepRepeat.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine::ui {
class Button;
class Selectable;
}  // namespace engine::ui

class MenuSteps {
 public:
  enum Axis { Across, Along };  // Left -1 / Right +1; Up -1 / Down +1
  // Call once a frame per axis used.
  int Update(Axis axis);

 private:
  engine::input::StepRepeat repeat_[2];
};

// A frame of four bright bars around a control, over its picture; moved by Show.
class FocusMark {
 public:
  FocusMark() = default;
  FocusMark(const FocusMark&) = delete;
  FocusMark& operator=(const FocusMark&) = delete;
  ~FocusMark();
  void Show(engine::ui::Selectable* on);  // nullptr hides it
  // The control marked (none once it is destroyed).
  engine::ui::Selectable* On() const;

 private:
  std::weak_ptr<engine::Node> frame_, control_;
  engine::ui::Selectable* on_ = nullptr;
};

// Whether the menu keys (arrows, Enter, Escape and the controller's) were used this frame, and
// telling that they were.
bool MenuKeyTaken();
void TakeMenuKey();

class PopupKeys : public engine::Component {
 public:
  engine::ui::Button* back = nullptr;       // what Escape presses (when shown and interactable)
  std::function<void()> onBack;             // or this, when there is no such button
  bool navigate = true;                     // false: only Escape (the popup uses the other keys itself)
  bool selfUpdate = true;                   // false: the popup calls Step when the keys are its own
  engine::ui::Selectable* first = nullptr;  // focused when the popup opens (else the topmost control)

  // The shown popup drawn on top, or none.
  static PopupKeys* Top();
  static bool AnyOpen() { return Top() != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Hears this frame's keys (when this popup is on top and no key was taken yet).
  void Step();
  engine::ui::Selectable* Focused() const { return mark_.On(); }

 private:
  void Move(int dx, int dy);
  void FollowPointer();
  uint64_t openedFrame_ = 0;
  uint64_t presses_ = 0;  // the pointer presses seen
  uint64_t order_ = 0;    // when it opened: the later of two popups drawn alike is on top
  MenuSteps steps_;
  FocusMark mark_;
};
