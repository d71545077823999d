#pragma once
// The lane geometry of the current window, from the canvas (1080 units wide).
#include "game/rules/ScreenMetrics.h"

namespace battle {

ScreenMetrics WindowMetrics();

}  // namespace battle
