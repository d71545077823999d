#pragma once
// Interface widgets. Each reacts to the pointer through the event system and reports through
// listener lists (AddListener / RemoveAllListeners), which are not copied when a template is cloned.
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::ui {

class Graphic;

// A list of callbacks, called in the order they were added.
template <typename... Args>
class Event {
 public:
  void AddListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;  // a listener may add or remove listeners
    for (auto& fn : copy) fn(args...);
  }
  size_t Count() const { return listeners_.size(); }
  Event() = default;
  Event(const Event&) {}  // clones start without listeners
  Event& operator=(const Event&) { return *this; }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

// Something the pointer can press; tints its target graphic by state.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // defaults to the node's own graphic
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  bool tint = true;

  bool IsPressed() const { return pressed_; }
  // The control the pointer pressed last (none once its node is gone), and a count of presses that
  // tells a new one from it.
  static Selectable* LastPressed();
  static uint64_t PressCount();
  bool AcceptsInput() const override { return interactable; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void LateUpdate() override;
  void OnDisable() override { pressed_ = false; }
  void RemapReferences(const NodeMap& map) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;

 private:
  bool pressed_ = false;
};

class Button : public Cloneable<Button, Selectable> {
 public:
  Event<> onClick;
  Event<const PointerEvent&> onDown;  // press and release, for controls that act while held
  Event<const PointerEvent&> onUp;
  Event<const PointerEvent&> onPointerClick;  // a tap by the pointer, just before onClick (press effects)
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent&) override;
  // What a tap does from code or a script.
  void Click() {
    if (interactable && IsActiveAndEnabled()) onClick.Invoke();
  }
};

class ToggleGroup;

class Toggle : public Cloneable<Toggle, Selectable> {
 public:
  Graphic* checkmark = nullptr;  // shown while on
  ToggleGroup* group = nullptr;
  Event<bool> onValueChanged;
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on, bool notify = true);
  void OnPointerClick(const PointerEvent&) override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const NodeMap& map) override;

 private:
  bool isOn_ = false;
};

// At most one toggle of the group is on (exactly one unless allowSwitchOff).
class ToggleGroup : public Cloneable<ToggleGroup> {
 public:
  bool allowSwitchOff = false;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyOn(Toggle* t);
  bool CanSwitchOff(const Toggle* t) const;
  Toggle* ActiveToggle() const;
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& o) : Cloneable(o), allowSwitchOff(o.allowSwitchOff) {}

 private:
  std::vector<Toggle*> toggles_;
};

// A scrolling view: `content` moves inside the node's rectangle by drag, wheel and fling.
class ScrollRect : public Cloneable<ScrollRect>, public PointerHandler {
 public:
  Node* content = nullptr;
  bool horizontal = false, vertical = true;
  float decelerationRate = 0.135f;  // velocity kept per second after release
  float wheelSensitivity = 60.f;    // canvas units per wheel step
  Event<Vec2> onValueChanged;

  // 0..1 on each axis (0 = start: left / top), as far as the content is larger than the view.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0, 0}; }
  // Moves the content, as a drag by the same distance would (clamped, onValueChanged), until the
  // rectangle of `target` (a node inside the content) lies inside the view, or as far as it can.
  // Answers whether the content moved.
  bool ScrollIntoView(const Node& target);

  bool WantsDrag() const override { return true; }
  bool WantsScroll() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  void Update() override;
  void RemapReferences(const NodeMap& map) override { content = Remap(content, map); }

 private:
  Vec2 Move(Vec2 delta);  // moves the content, clamped; answers the applied delta
  Vec2 Range() const;     // how far the content can move on each axis
  Vec2 velocity_{0, 0};
  Vec2 dragVelocity_{0, 0};
  double lastDragTime_ = 0;
  bool dragging_ = false;
};

// Scrolls every scroll view around `target`, innermost first, so that it comes into view. Answers
// whether anything moved (the caller may wait a frame for lists that lay out on scroll).
bool ScrollIntoView(const Node& target);

// A horizontal slider from minValue to maxValue; the fill graphic's fill and the handle follow.
class Slider : public Cloneable<Slider, Selectable> {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Node* handle = nullptr;   // moved along the width
  Graphic* fill = nullptr;  // an Image whose fillAmount follows the value
  Event<float> onValueChanged;
  float Value() const { return value_; }
  void SetValue(float v, bool notify = true);
  bool WantsDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void LateUpdate() override;
  void RemapReferences(const NodeMap& map) override;

 private:
  void SetFromPointer(Vec2 canvasPoint);
  float value_ = 0;
};

}  // namespace engine::ui
