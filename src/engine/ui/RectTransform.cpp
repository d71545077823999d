/*
 * Turns anchors, pivot and size into rectangles and matrices by walking up the parents. ParentRect
 * gives the frame to lay out in, Size and LocalRect build on it, and NodeToCanvas chains the node
 * matrices up to the canvas. Nothing is cached here, so a change to a parent's layout shows in the
 * next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine::ui {

Rect RectTransform::ParentRect(const Node& node) {
  const Node* p = node.Parent();
  if (!p) return Canvas::ScreenRect();
  if (auto* c = p->GetComponent<Canvas>()) return c->Rect();
  if (auto* rt = p->GetComponent<RectTransform>()) return rt->LocalRect();
  return {0, 0, 0, 0};
}

Vec2 RectTransform::Size() const {
  Rect pr = ParentRect(node());
  // With anchors 0 and 1 in a parent 1080 wide, a sizeDelta of -40 gives 1040; equal anchors leave
  // sizeDelta as the size.
  return sizeDelta + (anchorMax - anchorMin) * Vec2(pr.w, pr.h);
}

Rect RectTransform::LocalRect() const {
  Vec2 s = Size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

glm::mat4 RectTransform::NodeToCanvas(const Node& node) {
  glm::mat4 local = node.LocalMatrix();
  if (auto* rt = node.GetComponent<RectTransform>()) {
    Rect pr = ParentRect(node);
    Vec2 ref = Vec2(pr.x, pr.y) + (rt->anchorMin + (rt->anchorMax - rt->anchorMin) * rt->pivot) * Vec2(pr.w, pr.h);
    // The anchor shift is applied after the local matrix, so rotation and scale act about the
    // pivot and localPosition counts from the anchor point.
    local = glm::translate(glm::mat4(1.f), Vec3(ref, 0)) * local;
  }
  const Node* p = node.Parent();
  if (!p || p->GetComponent<Canvas>()) {
    // A canvas sits at the canvas origin; its own transform is not applied to its children.
    return local;
  }
  return NodeToCanvas(*p) * local;
}

glm::mat4 RectTransform::CanvasMatrix() const { return NodeToCanvas(node()); }

bool RectTransform::CanvasToLocal(Vec2 canvasPoint, Vec2& local) const {
  glm::mat4 m = CanvasMatrix();
  float det = glm::determinant(m);
  // A node scaled to 0 has no inverse; ContainsCanvasPoint then reports a miss.
  if (std::abs(det) < 1e-12f) return false;
  Vec4 l = glm::inverse(m) * Vec4(canvasPoint, 0, 1);
  local = {l.x, l.y};
  return true;
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
  Vec2 l;
  return CanvasToLocal(canvasPoint, l) && LocalRect().Contains(l);
}

Vec2 RectTransform::CanvasCenter() const {
  Rect r = LocalRect();
  Vec4 c = CanvasMatrix() * Vec4(r.x + r.w / 2, r.y + r.h / 2, 0, 1);
  return {c.x, c.y};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  node().localPosition = {0, 0, 0};
}

void RectTransform::SetAnchored(Vec2 anchor, Vec2 pivotPoint, Vec2 size, Vec2 position) {
  // Equal anchors make the size independent of the parent.
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  sizeDelta = size;
  SetAnchoredPosition(position);
}

Vec2 RectTransform::AnchoredPosition() const { return {node().localPosition.x, node().localPosition.y}; }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  node().localPosition.x = p.x;
  node().localPosition.y = p.y;
}

}  // namespace engine::ui
