/*
 * Builds the ordered list of canvas graphics that drawing and hit tests share, and turns input
 * events into calls on pointer handlers. Process first drops presses whose node is gone, then
 * sends each event on. Down fills a record per pointer in pointers_, Move and Up work from that
 * record, and a pointer with no record is ignored. Hits go through Raycast for the topmost graphic
 * and HandlerAt for the nearest handler at or above it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::ui {
namespace {

// A negative width in `a` means no clip so far. Rectangles that don't meet give a size of zero,
// never a negative one that would read as no clip: x from 0 to 100 against 150 to 200 gives max(0,
// 100 - 150) = 0.
engine::Rect Intersect(engine::Rect a, engine::Rect b) {
  if (a.w < 0) return b;
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Axis-aligned canvas bounds of a rect transform (masks are expected to be unrotated).
engine::Rect CanvasBounds(const RectTransform& rt) {
  Rect r = rt.LocalRect();
  glm::mat4 m = rt.CanvasMatrix();
  Vec4 a = m * Vec4(r.x, r.y, 0, 1), b = m * Vec4(r.x + r.w, r.y + r.h, 0, 1);
  // Min and abs keep the size positive when a negative scale swaps the two corners.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Alpha, clip and hittable are passed by value, so a group or mask affects its own node's graphics
// and the subtree but no siblings. Alphas multiply: 0.5 inside 0.5 gives 0.25.
void Collect(const Node& n, float alpha, engine::Rect clip, bool hittable, int order, std::vector<DrawItem>& out) {
  if (!n.ActiveInHierarchy()) return;
  if (auto* g = n.GetComponent<CanvasGroup>(); g && g->Enabled()) {
    alpha *= g->alpha;
    // Once an outer group has turned hits off, an inner one cannot turn them on again.
    hittable = hittable && g->interactable && g->blocksRaycasts;
  }
  if (auto* mask = n.GetComponent<RectMask>(); mask && mask->Enabled())
    if (auto* rt = n.GetComponent<RectTransform>()) clip = Intersect(clip, CanvasBounds(*rt));
  for (auto& c : n.Components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->Enabled())
      out.push_back({g, alpha, clip, hittable, order});
  for (auto& ch : n.Children()) Collect(*ch, alpha, clip, hittable, order, out);
}

}  // namespace

std::vector<DrawItem> CollectGraphics() {
  std::vector<std::pair<int, const Node*>> canvases;
  auto& sm = SceneManager::Instance();
  auto gather = [&](Scene* s) {
    if (!s) return;
    for (auto& r : s->Roots())
      r->Visit([&](const Node& n) {
        if (!n.ActiveInHierarchy()) return false;
        if (auto* c = n.GetComponent<Canvas>(); c && c->Enabled()) {
          canvases.push_back({c->sortingOrder, &n});
          // The walk stops at an enabled canvas because Collect covers everything below it; a
          // canvas nested inside draws with the outer one's order.
          return false;
        }
        return true;
      });
  };
  gather(sm.ActiveScene());
  gather(&sm.Persistent());
  // The sort must be stable: canvases with equal orders keep the order they were gathered in, so
  // persistent ones land on top of the active scene's.
  std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<DrawItem> out;
  for (auto& [order, n] : canvases) Collect(*n, 1.f, {0, 0, -1, -1}, true, order, out);
  return out;
}

EventSystem& EventSystem::Instance() {
  static EventSystem es;
  return es;
}

Graphic* EventSystem::Raycast(Vec2 p) const {
  auto items = CollectGraphics();
  // Runs from front to back, so the first match is the topmost. Alpha is not considered: a fully
  // transparent graphic still takes hits if it is a raycast target.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->hittable) continue;
    if (it->clip.w >= 0 && !it->clip.Contains(p)) continue;
    auto* rt = it->graphic->node().GetComponent<RectTransform>();
    if (rt && rt->ContainsCanvasPoint(p)) return const_cast<Graphic*>(it->graphic);
  }
  return nullptr;
}

PointerHandler* EventSystem::HandlerAt(Vec2 p, Node** nodeOut) const {
  Graphic* g = Raycast(p);
  if (!g) return nullptr;
  for (Node* n = &g->node(); n; n = n->Parent())
    for (auto& c : n->Components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsActiveAndEnabled()) {
        if (nodeOut) *nodeOut = n;
        // The nearest active handler ends the search even when it refuses input, so the press does
        // not pass to a parent. nodeOut is set even then, which lets Down still look for a drag
        // handler from that node.
        return h->AcceptsInput() ? h : nullptr;
      }
  return nullptr;
}

void EventSystem::Reset() { pointers_.clear(); }

void EventSystem::Down(Pointer& p, const PointerEvent& e) {
  Node* node = nullptr;
  p = Pointer{};
  p.pressed = HandlerAt(e.position, &node);
  // The weak pointer lets Process notice that the node is gone without keeping it alive.
  p.pressedNode = node ? node->shared_from_this() : nullptr;
  p.press = e;
  p.press.pressPosition = e.position;
  p.last = e.position;
  // The nearest drag handler above the pressed node takes drags.
  for (Node* n = node; n && !p.dragHandler; n = n->Parent())
    for (auto& c : n->Components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->WantsDrag() && c->IsActiveAndEnabled()) {
        p.dragHandler = h;
        break;
      }
  if (p.pressed) p.pressed->OnPointerDown(p.press);
}

void EventSystem::Move(Pointer& p, const PointerEvent& e) {
  PointerEvent pe = e;
  pe.pressPosition = p.press.pressPosition;
  pe.delta = e.position - p.last;
  p.last = e.position;
  if (!p.pressed && !p.dragHandler) return;
  // A press at (100, 100) moved to (106, 108) is exactly 10 away and not yet a drag; at (107, 108)
  // it is. That same event sends OnBeginDrag and OnDrag, with a delta of (1, 0) since the last
  // move, not since the press.
  if (!p.dragging && p.dragHandler && glm::length(e.position - p.press.pressPosition) > kDragThreshold) {
    p.dragging = true;
    p.dragHandler->OnBeginDrag(pe);
  }
  if (p.dragging) p.dragHandler->OnDrag(pe);
}

void EventSystem::Up(Pointer& p, const PointerEvent& e) {
  PointerEvent pe = e;
  pe.pressPosition = p.press.pressPosition;
  pe.delta = e.position - p.last;
  if (p.dragging && p.dragHandler) {
    p.dragHandler->OnDrag(pe);
    p.dragHandler->OnEndDrag(pe);
  }
  if (p.pressed) {
    p.pressed->OnPointerUp(pe);
    // Checked after OnPointerUp, so a handler that has moved away or refuses input by now gets no
    // click. A drag taken by another handler also cancels the click; one taken by the pressed
    // handler itself does not.
    bool stillOver = HandlerAt(e.position) == p.pressed;
    if (stillOver && (!p.dragging || p.dragHandler == p.pressed)) p.pressed->OnPointerClick(pe);
  }
}

void EventSystem::Scroll(const PointerEvent& e) {
  Graphic* g = Raycast(e.position);
  for (Node* n = g ? &g->node() : nullptr; n; n = n->Parent())
    for (auto& c : n->Components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->WantsScroll() && c->IsActiveAndEnabled()) {
        h->OnScroll(e);
        return;
      }
}

void EventSystem::Process() {
  // A press whose node died or went inactive since is forgotten.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    auto n = it->second.pressedNode.lock();
    bool alive = n && !n->IsDestroyed() && n->ActiveInHierarchy();
    // A press that hit nothing has no node and no handlers; it stays until its release and its
    // moves call nobody.
    if (!alive && (it->second.pressed || it->second.dragHandler)) it = pointers_.erase(it);
    else ++it;
  }
  for (const auto& e : input::Input::Instance().Events()) {
    PointerEvent pe;
    pe.position = e.position;
    pe.time = e.time;
    pe.pointerId = e.pointerId;
    switch (e.type) {
      case input::EventType::PointerDown:
        Down(pointers_[e.pointerId], pe);
        break;
      case input::EventType::PointerMove:
        if (auto it = pointers_.find(e.pointerId); it != pointers_.end()) Move(it->second, pe);
        break;
      case input::EventType::PointerUp:
        if (auto it = pointers_.find(e.pointerId); it != pointers_.end()) {
          Up(it->second, pe);
          pointers_.erase(it);
        }
        break;
      case input::EventType::Wheel:
        // The wheel scrolls whatever lies under the current pointer position, not the position in
        // the event.
        pe.position = input::Input::Instance().PointerPosition();
        pe.scroll = e.wheel;
        Scroll(pe);
        break;
      case input::EventType::FocusLost:
        // Presses end here without OnPointerUp or OnEndDrag reaching their handlers.
        Reset();
        break;
      default:
        break;
    }
  }
}

}  // namespace engine::ui
