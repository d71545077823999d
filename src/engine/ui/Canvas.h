#pragma once
// The root of an interface tree: a screen-space rectangle 1080 units wide whose height follows the
// window (ScreenRect). Canvases draw after the world in ascending sortingOrder; inside a canvas,
// children draw in hierarchy order (parents first, later siblings on top).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class Canvas : public Cloneable<Canvas> {
 public:
  int sortingOrder = 0;
  engine::Rect Rect() const { return ScreenRect(); }

  static constexpr float kWidth = 1080.f;
  // Tells the interface the window's drawable size (the runtime calls this each frame).
  static void SetScreenSize(int pixelsW, int pixelsH);
  static engine::Rect ScreenRect();
  // Canvas units per pixel (window pixels -> canvas).
  static float UnitsPerPixel();
  // The window's drawable size in pixels.
  static int ScreenPixelWidth();
  static int ScreenPixelHeight();
};

}  // namespace engine::ui
