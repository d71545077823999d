/*
 * Picks the lane layout by exact, case-sensitive comparison of the chart's own name, so "phantasm"
 * is Mirrored while "Phantasm", like any unlisted name, is Standard.
 */
#include "game/charts/ChartLayout.h"

ChartLayout LayoutOf(std::string_view chartName) {
  if (chartName == "Tug-o-war") return ChartLayout::TugOfWar;
  if (chartName == "Worry" || chartName == "falling-down" || chartName == "mario que te cojo en el armario" ||
      chartName == "Fighting_Back Mario" || chartName == "phantasm") {
    return ChartLayout::Mirrored;
  }
  if (chartName == "triple-trouble" || chartName == "troublesome-festival") return ChartLayout::FiveLane;
  if (chartName == "Turn-The-Trolls-Off") return ChartLayout::SevenLane;
  return ChartLayout::Standard;
}
