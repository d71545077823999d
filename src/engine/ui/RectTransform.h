#pragma once
// Interface layout. A node with a RectTransform is a rectangle inside its parent's rectangle:
//   size          = sizeDelta + (anchorMax - anchorMin) * parentSize
//   pivot point   = parent's rect origin + lerp(anchorMin, anchorMax, pivot) * parentSize + localPosition.xy
// so node.localPosition plays the role of the anchored position, and the node's rotation and scale
// turn and scale the rectangle about its pivot. The Canvas at the root is 1080 units wide, its height
// follows the window's aspect, origin at the bottom-left corner.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>

namespace engine::ui {

class RectTransform : public Cloneable<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // Width and height after anchoring.
  Vec2 Size() const;
  // The rectangle in the node's own space (pivot at the origin).
  Rect LocalRect() const;
  // Node space -> canvas space (includes every parent's layout, rotation and scale).
  glm::mat4 CanvasMatrix() const;
  // Canvas point -> node space; answers false when the matrix cannot be inverted (scale 0).
  bool CanvasToLocal(Vec2 canvasPoint, Vec2& local) const;
  bool ContainsCanvasPoint(Vec2 canvasPoint) const;
  // Centre of the rectangle in canvas units.
  Vec2 CanvasCenter() const;

  // Stretch to fill the parent (anchors 0..1, no size delta).
  void Stretch();
  void SetAnchored(Vec2 anchor, Vec2 pivotPoint, Vec2 size, Vec2 position);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // Matrix from a node to canvas space for any node (with or without a RectTransform).
  static glm::mat4 NodeToCanvas(const Node& node);
  // The rectangle of a node's parent as seen by its children, in the parent's space.
  static Rect ParentRect(const Node& node);
};

}  // namespace engine::ui
