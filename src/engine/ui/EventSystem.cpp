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
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void Collect(const Node& n, float alpha, engine::Rect clip, bool hittable, int order, std::vector<DrawItem>& out) {
  if (!n.ActiveInHierarchy()) return;
  if (auto* g = n.GetComponent<CanvasGroup>(); g && g->Enabled()) {
    alpha *= g->alpha;
    hittable = hittable && g->interactable && g->blocksRaycasts;
  }
  if (n.GetComponent<RectMask>())
    if (auto* rt = n.GetComponent<RectTransform>()) clip = Intersect(clip, CanvasBounds(*rt));
  for (auto& c : n.Components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->Enabled()) out.push_back({g, alpha, clip, hittable, order});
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
          return false;
        }
        return true;
      });
  };
  gather(sm.ActiveScene());
  gather(&sm.Persistent());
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
        return h->AcceptsInput() ? h : nullptr;
      }
  return nullptr;
}

void EventSystem::Reset() {
  pressed_ = dragHandler_ = nullptr;
  pressedNode_.reset();
  dragging_ = false;
}

void EventSystem::Process() {
  // A handler whose node died since the press is forgotten.
  if (!pressedNode_.expired() || pressed_) {
    auto n = pressedNode_.lock();
    if (!n || n->IsDestroyed() || !n->ActiveInHierarchy()) Reset();
  }
  for (const auto& e : input::Input::Instance().Events()) {
    PointerEvent pe;
    pe.position = e.position;
    pe.time = e.time;
    pe.pointerId = e.pointerId;
    switch (e.type) {
      case input::EventType::PointerDown: {
        Node* node = nullptr;
        pressed_ = HandlerAt(e.position, &node);
        pressedNode_ = node ? node->shared_from_this() : nullptr;
        dragHandler_ = nullptr;
        dragging_ = false;
        press_ = pe;
        press_.pressPosition = e.position;
        last_ = e.position;
        // The nearest drag handler above the pressed node takes drags.
        for (Node* n = node; n && !dragHandler_; n = n->Parent())
          for (auto& c : n->Components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->WantsDrag() && c->IsActiveAndEnabled()) {
              dragHandler_ = h;
              break;
            }
        if (pressed_) pressed_->OnPointerDown(press_);
        break;
      }
      case input::EventType::PointerMove: {
        pe.pressPosition = press_.pressPosition;
        pe.delta = e.position - last_;
        last_ = e.position;
        if (!pressed_ && !dragHandler_) break;
        if (!dragging_ && dragHandler_ && glm::length(e.position - press_.pressPosition) > kDragThreshold) {
          dragging_ = true;
          dragHandler_->OnBeginDrag(pe);
        }
        if (dragging_) dragHandler_->OnDrag(pe);
        break;
      }
      case input::EventType::PointerUp: {
        pe.pressPosition = press_.pressPosition;
        pe.delta = e.position - last_;
        if (dragging_ && dragHandler_) {
          dragHandler_->OnDrag(pe);
          dragHandler_->OnEndDrag(pe);
        }
        if (pressed_) {
          pressed_->OnPointerUp(pe);
          bool stillOver = HandlerAt(e.position) == pressed_;
          if (stillOver && (!dragging_ || dragHandler_ == pressed_)) pressed_->OnPointerClick(pe);
        }
        Reset();
        break;
      }
      case input::EventType::Wheel: {
        pe.position = input::Input::Instance().PointerPosition();
        pe.scroll = e.wheel;
        Graphic* g = Raycast(pe.position);
        for (Node* n = g ? &g->node() : nullptr; n; n = n->Parent()) {
          bool done = false;
          for (auto& c : n->Components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->WantsScroll() && c->IsActiveAndEnabled()) {
              h->OnScroll(pe);
              done = true;
              break;
            }
          if (done) break;
        }
        break;
      }
      case input::EventType::FocusLost: Reset(); break;
      default: break;
    }
  }
}

}  // namespace engine::ui
