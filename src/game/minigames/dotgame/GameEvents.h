#pragma once
// The dot game's static events: OnCountChange (the line's new length), OnLevelComplete (the finished
// level number), PlaySound (a clip name). Listeners are the game's components, tied to them with
// Signal::Listen; see Signal.h for what a dispatch sees of changes made during it.
#include "game/framework/Signal.h"

#include <string>

struct GameEvents {
  static Signal<int> OnCountChange;
  static Signal<int> OnLevelComplete;
  static Signal<const std::string&> PlaySound;
};
