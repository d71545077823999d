/*
 * Turns pointer events into widget state and reports changes through the widgets' events.
 * Selectable keeps the pressed state and a file-wide record of the last press; in LateUpdate it
 * tints its graphic, and Slider also places its fill and handle there. Toggles and their group
 * call each other to keep one choice on. Drag, wheel, fling and ScrollIntoView all move scroll
 * content through ScrollRect::Move, which clamps and answers the distance really applied.
 */
#include "engine/ui/Widgets.h"

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine::ui {

// --- Selectable ---

namespace {
// Guards the raw pointer below: LastPressed hands that out only while this node still exists and
// isn't destroyed.
std::weak_ptr<Node> lastPressedNode;
Selectable* lastPressed = nullptr;
uint64_t pressCount = 0;
}  // namespace

Selectable* Selectable::LastPressed() {
  const auto n = lastPressedNode.lock();
  return n && !n->IsDestroyed() ? lastPressed : nullptr;
}
uint64_t Selectable::PressCount() { return pressCount; }

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  lastPressed = this;
  lastPressedNode = node().weak_from_this();
  ++pressCount;
}
void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::LateUpdate() {
  if (!tint) return;
  Graphic* g = targetGraphic ? targetGraphic : node().GetComponent<Graphic>();
  if (!g) return;
  // Disabled wins over pressed. The result goes to stateTint rather than color, so it doesn't
  // disturb a fade or colour tween on the same graphic.
  g->stateTint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::RemapReferences(const NodeMap& map) { targetGraphic = RemapComponent(targetGraphic, map); }

// --- Button ---

void Button::OnPointerDown(const PointerEvent& e) {
  // The base runs first, so onDown listeners already see IsPressed() true; on release, onUp
  // listeners see it false.
  Selectable::OnPointerDown(e);
  onDown.Invoke(e);
}
void Button::OnPointerUp(const PointerEvent& e) {
  Selectable::OnPointerUp(e);
  onUp.Invoke(e);
}
void Button::OnPointerClick(const PointerEvent& e) {
  // Click tests interactable afterwards, so a listener here that disables the button also stops
  // onClick.
  onPointerClick.Invoke(e);
  Click();
}

// --- Toggle ---

void Toggle::SetIsOn(bool on, bool notify) {
  // Setting the current value ends here, without touching the group or the listeners.
  if (on == isOn_) return;
  if (!on && group && !group->CanSwitchOff(this)) return;
  isOn_ = on;
  if (checkmark) checkmark->node().SetActive(on);
  // isOn_ is already set, so the group can switch the others off around this toggle. With A on and
  // B clicked, A reports false first, then B reports true. `notify` false silences only this
  // toggle; the others still report.
  if (on && group) group->NotifyOn(this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  // Registering a toggle that is already on switches off the rest of the group. A disabled toggle
  // leaves the list and no longer counts in it.
  if (group) group->Register(this);
  if (checkmark) checkmark->node().SetActive(isOn_);
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (group) group->Unregister(this);
}

void Toggle::RemapReferences(const NodeMap& map) {
  Selectable::RemapReferences(map);
  checkmark = RemapComponent(checkmark, map);
  group = RemapComponent(group, map);
}

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
  if (t->IsOn()) NotifyOn(t);
}
void ToggleGroup::Unregister(Toggle* t) {
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

void ToggleGroup::NotifyOn(Toggle* t) {
  // Walks a copy, because a listener run by SetIsOn may enable or disable toggles and so change
  // toggles_.
  for (Toggle* other : std::vector<Toggle*>(toggles_))
    if (other != t && other->IsOn()) {
      ToggleGroup* keep = other->group;
      other->group = nullptr;  // let it switch off
      other->SetIsOn(false);
      other->group = keep;
    }
}

bool ToggleGroup::CanSwitchOff(const Toggle* t) const {
  if (allowSwitchOff) return true;
  // Without allowSwitchOff a toggle may go off only if another is on, so clicking the sole active
  // one does nothing.
  return std::any_of(toggles_.begin(), toggles_.end(), [t](Toggle* o) { return o != t && o->IsOn(); });
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->IsOn()) return t;
  return nullptr;
}

// --- ScrollRect ---

Vec2 ScrollRect::Range() const {
  auto* view = node().GetComponent<RectTransform>();
  auto* rt = content ? content->GetComponent<RectTransform>() : nullptr;
  if (!view || !rt) return {0, 0};
  // The content's own scale counts: 500 units high at scale 2 in a view of 400 gives a range of
  // 600. Content smaller than the view gives 0.
  Vec2 v = view->Size(), c = rt->Size() * Vec2(content->localScale);
  return {std::max(0.f, c.x - v.x), std::max(0.f, c.y - v.y)};
}

// Content anchored at the top-left of the view: x runs 0..-range.x, y runs 0..+range.y.
Vec2 ScrollRect::Move(Vec2 delta) {
  if (!content) return {0, 0};
  Vec2 range = Range();
  Vec3& p = content->localPosition;
  Vec2 before{p.x, p.y};
  if (horizontal) p.x = std::clamp(p.x + delta.x, -range.x, 0.f);
  if (vertical) p.y = std::clamp(p.y + delta.y, 0.f, range.y);
  // Near an edge this is less than asked: with range.y 600 and p.y 580, a delta of 50 applies 20.
  // Update and ScrollIntoView rely on it to tell whether anything moved.
  Vec2 applied = Vec2(p.x, p.y) - before;
  if (applied != Vec2(0, 0)) onValueChanged.Invoke(NormalizedPosition());
  return applied;
}

Vec2 ScrollRect::NormalizedPosition() const {
  Vec2 range = Range();
  if (!content) return {0, 0};
  // x is negated since the content moves left as it scrolls; the test for a positive range avoids
  // dividing by zero.
  return {range.x > 0 ? -content->localPosition.x / range.x : 0.f,
          range.y > 0 ? content->localPosition.y / range.y : 0.f};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  if (!content) return;
  Vec2 range = Range();
  if (horizontal) content->localPosition.x = -std::clamp(n.x, 0.f, 1.f) * range.x;
  if (vertical) content->localPosition.y = std::clamp(n.y, 0.f, 1.f) * range.y;
  // Ends a running fling, which would otherwise carry the content away from the position just set.
  velocity_ = {0, 0};
  onValueChanged.Invoke(NormalizedPosition());
}

namespace {

// The node's rectangle in canvas space (the bounds of its four transformed corners).
Rect CanvasBounds(const RectTransform& rt) {
  const Rect r = rt.LocalRect();
  const glm::mat4 m = rt.CanvasMatrix();
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 c : {Vec2(r.x, r.y), Vec2(r.x + r.w, r.y), Vec2(r.x, r.y + r.h), Vec2(r.x + r.w, r.y + r.h)}) {
    const glm::vec4 p = m * glm::vec4(c.x, c.y, 0, 1);
    lo = glm::min(lo, Vec2(p.x, p.y));
    hi = glm::max(hi, Vec2(p.x, p.y));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// How far (canvas units, one axis) a span [lo, lo + len] must move to lie inside [vlo, vlo + vlen];
// a span longer than the view is aligned at its start (the top, or the left).
float ShiftInto(float lo, float len, float vlo, float vlen, bool startIsHigh) {
  // For example, a span from 10 to 310 in a view from 0 to 200 with startIsHigh gives 200 - 310 =
  // -110, bringing the top edges together. A short span at -20 in the same view just gets 20.
  if (len > vlen) return startIsHigh ? (vlo + vlen) - (lo + len) : vlo - lo;
  if (lo < vlo) return vlo - lo;
  if (lo + len > vlo + vlen) return (vlo + vlen) - (lo + len);
  return 0;
}

}  // namespace

bool ScrollRect::ScrollIntoView(const Node& target) {
  auto* view = node().GetComponent<RectTransform>();
  auto* rt = target.GetComponent<RectTransform>();
  if (!content || !view || !rt || !content->Parent()) return false;
  const Rect v = CanvasBounds(*view), t = CanvasBounds(*rt);
  const Vec2 shift{horizontal ? ShiftInto(t.x, t.w, v.x, v.w, false) : 0.f,
                   vertical ? ShiftInto(t.y, t.h, v.y, v.h, true) : 0.f};
  if (shift == Vec2(0, 0)) return false;
  // The shift in the space the content's position is measured in.
  const glm::mat4 toParent = glm::inverse(RectTransform::NodeToCanvas(*content->Parent()));
  // Subtracting the transformed origin drops the translation and leaves a pure direction. Under a
  // parent drawn at scale 0.5, a canvas shift of 30 becomes 60 local units.
  const glm::vec4 a = toParent * glm::vec4(0, 0, 0, 1), b = toParent * glm::vec4(shift.x, shift.y, 0, 1);
  velocity_ = {0, 0};
  return Move({b.x - a.x, b.y - a.y}) != Vec2(0, 0);
}

bool ScrollIntoView(const Node& target) {
  bool moved = false;
  // Going outwards matters: each outer view measures the target again after the inner ones have
  // moved it.
  for (const Node* n = target.Parent(); n; n = n->Parent()) {
    auto* sr = n->GetComponent<ScrollRect>();
    if (!sr || !sr->content) continue;
    bool inside = false;  // the target lies in this view's content (not in its frame or bar)
    for (const Node* c = &target; c && c != n; c = c->Parent()) inside = inside || c == sr->content;
    if (inside && sr->ScrollIntoView(target)) moved = true;
  }
  return moved;
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  dragging_ = true;
  velocity_ = dragVelocity_ = {0, 0};
  lastDragTime_ = e.time;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  Vec2 d = e.delta;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  Move(d);
  double dt = e.time - lastDragTime_;
  // Averages the new speed with the old to smooth out jitter: steady events at 600 units/s give
  // 300, then 450. Events with almost equal timestamps are skipped, as their quotient would
  // explode.
  if (dt > 1e-4) dragVelocity_ = glm::mix(dragVelocity_, d / static_cast<float>(dt), 0.5f);
  lastDragTime_ = e.time;
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  velocity_ = dragVelocity_;
}

void ScrollRect::OnScroll(const PointerEvent& e) {
  velocity_ = {0, 0};
  // A positive wheel step lowers y, towards the top of the content.
  if (vertical) Move({0, -e.scroll.y * wheelSensitivity});
  else Move({e.scroll.y * wheelSensitivity, 0});
}

void ScrollRect::Update() {
  if (dragging_ || velocity_ == Vec2(0, 0)) return;
  // Frame time comes from the node's scene clock through the tween/flow module; a fixed 1/60 step
  // keeps the fling independent of it and is close enough for a visual deceleration.
  const float dt = 1.f / 60.f;
  Vec2 applied = Move(velocity_ * dt);
  // No movement on an axis means it reached its edge, so its fling ends while the other axis may
  // go on.
  if (horizontal && applied.x == 0) velocity_.x = 0;
  if (vertical && applied.y == 0) velocity_.y = 0;
  // At 0.135 this keeps about 0.967 of the speed per update, or 13.5% after 60 updates. The cutoff
  // below ends the long tail.
  velocity_ *= std::pow(decelerationRate, dt);
  if (glm::length(velocity_) < 1.f) velocity_ = {0, 0};
}

// --- Slider ---

void Slider::SetValue(float v, bool notify) {
  v = std::clamp(v, minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  // Compared after clamping and rounding, so dragging within one whole step doesn't report again.
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.Invoke(v);
}

void Slider::SetFromPointer(Vec2 p) {
  auto* rt = node().GetComponent<RectTransform>();
  Vec2 local;
  if (!rt || !rt->CanvasToLocal(p, local)) return;
  Rect r = rt->LocalRect();
  // r.x depends on the pivot: 200 wide with a central pivot it is -100, so a local x of -50 gives
  // t = 0.25. On a 0 to 10 slider that is 2.5, or 3 with wholeNumbers.
  float t = r.w > 0 ? std::clamp((local.x - r.x) / r.w, 0.f, 1.f) : 0.f;
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (interactable) SetFromPointer(e.position);
}
void Slider::OnDrag(const PointerEvent& e) {
  if (interactable) SetFromPointer(e.position);
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  // Worked out from the value every frame, so a SetValue without notify still shows. Equal bounds
  // give 0 instead of a division by zero.
  float t = maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.f;
  if (fill) fill->SetFillAmount(t);
  if (handle)
    if (auto* rt = node().GetComponent<RectTransform>()) {
      Rect r = rt->LocalRect();
      handle->localPosition.x = r.x + t * r.w;
    }
}

void Slider::RemapReferences(const NodeMap& map) {
  Selectable::RemapReferences(map);
  handle = Remap(handle, map);
  fill = RemapComponent(fill, map);
}

}  // namespace engine::ui
