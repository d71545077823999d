#pragma once
// Turns this frame's pointer events into presses, clicks, drags and scrolls on the interface,
// each pointer (mouse or finger) on its own.
// Runs once per frame before the components' Update (the runtime's Async phase), in event order.
#include "engine/ui/PointerHandler.h"

#include <map>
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
  // One press in progress per pointer (mouse 0, touches from 1), so two fingers on two lane
  // buttons release each their own.
  struct Pointer {
    PointerHandler* pressed = nullptr;
    PointerHandler* dragHandler = nullptr;
    std::weak_ptr<Node> pressedNode;  // the handlers live while this node does
    bool dragging = false;
    PointerEvent press;
    Vec2 last{0, 0};
  };
  void Down(Pointer& p, const PointerEvent& e);
  void Move(Pointer& p, const PointerEvent& e);
  void Up(Pointer& p, const PointerEvent& e);
  void Scroll(const PointerEvent& e);
  std::map<int, Pointer> pointers_;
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
