#pragma once
// Where the portrait canvas (1080 x 1920 units, 9:16) sits in a window of any shape. Windows wider
// than 9:16 (landscape, square) show it at full height with bars left and right, nothing cropped;
// windows of 9:16 or taller are filled and the canvas grows in height (tall phones keep their
// layout). Drawing and pointer input both go through the same fit.
#include "engine/core/Math.h"

#include <cmath>
#include <cstdint>

namespace engine {

// A rectangle of window pixels, origin at the window's top-left corner.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The part of a window of windowW x windowH pixels that shows the canvas.
inline PixelRect FitPortrait(int windowW, int windowH) {
  if (windowW <= 0 || windowH <= 0) return {0, 0, windowW, windowH};
  // Wider than 9:16 when w / h > 9 / 16; compared in integers so 9:16 windows are never boxed.
  if (int64_t(windowW) * 16 <= int64_t(windowH) * 9) return {0, 0, windowW, windowH};
  const int w = static_cast<int>(std::lround(double(windowH) * 9.0 / 16.0));
  return {(windowW - w) / 2, 0, w, windowH};
}

// A window point (pixels, origin top-left, y down) -> canvas units (1080 wide, origin bottom-left).
// Points in the bars land outside 0..1080 and hit nothing.
inline Vec2 WindowToCanvas(const PixelRect& view, float x, float y) {
  const float k = 1080.f / static_cast<float>(view.w > 0 ? view.w : 1);
  return {(x - static_cast<float>(view.x)) * k, (static_cast<float>(view.y + view.h) - y) * k};
}

}  // namespace engine
