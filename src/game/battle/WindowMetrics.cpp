#include "game/battle/WindowMetrics.h"

#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace battle {

ScreenMetrics WindowMetrics() {
  // The canvas knows the window only as units per pixel and its height in units; both are exact
  // ratios of whole pixel counts, so rounding gives the pixels back.
  const float perPixel = engine::ui::Canvas::UnitsPerPixel();
  const int w = static_cast<int>(std::lround(engine::ui::Canvas::kWidth / perPixel));
  const int h = static_cast<int>(std::lround(engine::ui::Canvas::ScreenRect().h / perPixel));
  return ScreenMetrics::ForScreen(std::max(w, 1), std::max(h, 1));
}

}  // namespace battle
