/*
 * Keeps the window's pixel size and derives canvas measures from it: 720 x 1280 pixels give a
 * height of 1920 units and 1.5 units per pixel.
 */
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {
int screenW = 1080, screenH = 1920;
}

void Canvas::SetScreenSize(int w, int h) {
  // Refusing zero keeps screenW usable as a divisor.
  if (w > 0 && h > 0) {
    screenW = w;
    screenH = h;
  }
}

engine::Rect Canvas::ScreenRect() {
  return {0, 0, kWidth, kWidth * static_cast<float>(screenH) / static_cast<float>(screenW)};
}

float Canvas::UnitsPerPixel() { return kWidth / static_cast<float>(screenW); }
int Canvas::ScreenPixelWidth() { return screenW; }
int Canvas::ScreenPixelHeight() { return screenH; }

}  // namespace engine::ui
