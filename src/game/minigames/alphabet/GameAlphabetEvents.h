#pragma once
// The dress-up game's one event: a cell was chosen. Every cell listens while it is enabled.
#include "game/framework/Signal.h"
#include "game/minigames/alphabet/AlphabetData.h"

struct GameAlphabetEvents {
  static Signal<const ItemData&> OnSelectItem;
};
