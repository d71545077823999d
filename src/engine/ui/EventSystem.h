#pragma once
// Turns this frame's pointer events into presses, clicks, drags and scrolls on the interface.
// Runs once per frame before the components' Update (the runtime's Async phase), in event order.
#include "engine/ui/PointerHandler.h"

#include <memory>
#include <vector>

namespace engine {
class Node;
}

namespace engine::ui {

class Graphic;

class EventSystem {
 public:
  static EventSystem& Instance();
  void Process();
  // The topmost raycast target at a canvas point (nullptr when none).
  Graphic* Raycast(Vec2 canvasPoint) const;
  // The handler that a press at that point would reach (nullptr when none or blocked).
  PointerHandler* HandlerAt(Vec2 canvasPoint, Node** nodeOut = nullptr) const;
  // Forgets presses and drags (scene change, focus loss).
  void Reset();
  static constexpr float kDragThreshold = 10.f;  // canvas units

 private:
  PointerHandler* pressed_ = nullptr;
  PointerHandler* dragHandler_ = nullptr;
  std::weak_ptr<Node> pressedNode_;  // the handler lives while its node does
  bool dragging_ = false;
  PointerEvent press_;
  Vec2 last_{0, 0};
};

// Every graphic of active canvases in draw order (back to front), with the clip rectangle of its
// masks (in canvas units; w < 0 means no clip). Used for drawing and for hits.
struct DrawItem {
  const Graphic* graphic;
  float alpha;
  engine::Rect clip;
  bool hittable;
  int canvasOrder;
};
std::vector<DrawItem> CollectGraphics();

}  // namespace engine::ui
