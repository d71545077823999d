#pragma once
// What a component implements to take pointer input from the event system. Positions are canvas units.
#include "engine/core/Math.h"

namespace engine::ui {

struct PointerEvent {
  Vec2 position{0, 0};
  Vec2 pressPosition{0, 0};
  Vec2 delta{0, 0};
  double time = 0;  // the event's timestamp on the runtime clock
  int pointerId = 0;
  Vec2 scroll{0, 0};
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // Drag handlers (scroll views, sliders) answer true; a drag started on a button inside a scroll
  // view goes to the scroll view and the button's click is cancelled.
  virtual bool WantsDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual bool WantsScroll() const { return false; }
  virtual void OnScroll(const PointerEvent&) {}
  // False stops the handler from taking input (a disabled button still blocks).
  virtual bool AcceptsInput() const { return true; }
};

}  // namespace engine::ui
