#include "game/rules/ScreenMetrics.h"

#include "engine/ui/Canvas.h"
#include "game/core/GameUtils.h"

#include <algorithm>
#include <cmath>

namespace battle {

float ScreenMetrics::TravelMs() const { return GameUtils::TimeToMove * 1000.f; }

ScreenMetrics ScreenMetrics::ForScreen(int widthPx, int heightPx) {
  return {GameUtils::GetScreeHeight(widthPx, heightPx), GameUtils::GetSpeedOnMilisecond(widthPx, heightPx)};
}

ScreenMetrics ScreenMetrics::ForWindow() {
  // The canvas knows the window only as units per pixel and its height in units; both are exact
  // ratios of whole pixel counts, so rounding gives the pixels back.
  const float perPixel = engine::ui::Canvas::UnitsPerPixel();
  const int w = static_cast<int>(std::lround(engine::ui::Canvas::kWidth / perPixel));
  const int h = static_cast<int>(std::lround(engine::ui::Canvas::ScreenRect().h / perPixel));
  return ForScreen(std::max(w, 1), std::max(h, 1));
}

ScreenMetrics ScreenMetrics::ForHeight(float H) {
  H = std::max(H, 1920.f);
  return {H, 2.f * H / (GameUtils::TimeToMove * 1000.f)};
}

}  // namespace battle
