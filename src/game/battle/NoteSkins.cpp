/*
 * Turns skin, effect and lane numbers into state names, a sprite index and draw scales, by plain
 * formulas and switches that keep no state and check no ranges.
 */
#include "game/battle/NoteSkins.h"

#include "game/core/PlayerSettings.h"

#include <fmt/format.h>

namespace battle {

std::string ReceptorState(int skin, int lane) { return fmt::format("Note{} {}", skin, lane); }
std::string ArrowState(int skin, int lane) { return fmt::format("Note{} {} click", skin, lane); }
std::string EffectState(int effect, int lane) { return fmt::format("effect{} {}", effect, lane); }
// Skin 2, lane 3 gives 3 + 2 x 4 = 11; callers must check the result against their own list.
int TailSpriteIndex(int skin, int lane) { return lane + skin * 4; }

float ArrowScale(int skin) {
  switch (skin) {
    case 4:
    case 12:
    case 13:
    case 21:
      return 1.4f;
    case 11:
      return 1.6f;
    case 20:
    case 24:
      return 1.3f;
    default:
      return 1.f;
  }
}

float ReceptorPressScale(int skin) {
  switch (skin) {
    case 4:
    case 12:
    case 13:
    case 21:
      return 1.6f;
    case 20:
    case 24:
      return 1.5f;
    case 11:
      return 1.8f;
    default:
      return 1.2f;
  }
}

int LaneOfKey(std::string_view key) { return PlayerSettings::Current().LaneOfKey(key); }

}  // namespace battle
