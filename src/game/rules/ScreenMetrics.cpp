/*
 * Settles the height first and derives the speed from it, so travel time stays the same on every
 * screen height.
 */
#include "game/rules/ScreenMetrics.h"

#include <algorithm>

namespace battle {

float ScreenMetrics::HeightOf(float width, float height) {
  const float ratio = height / width;
  // A 1440 x 3200 screen has ratio 2.22 and gives 2400; 1080 x 1920 gives 1920.
  if (ratio > 1.7777778f) return 1080.f / width * height;
  return 1920.f;
}

ScreenMetrics ScreenMetrics::ForScreen(int widthPx, int heightPx, float travelSec) {
  const float H = HeightOf(static_cast<float>(widthPx), static_cast<float>(heightPx));
  return {H, 2.f * H / (travelSec * 1000.f), travelSec};
}

ScreenMetrics ScreenMetrics::ForHeight(float H, float travelSec) {
  H = std::max(H, 1920.f);
  return {H, 2.f * H / (travelSec * 1000.f), travelSec};
}

}  // namespace battle
