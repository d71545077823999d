#pragma once
// How headless scripts see the game: tap points, texts, audio positions and stored values.
#include "engine/platform/ScriptRunner.h"

namespace app {

engine::platform::ScriptProbes MakeScriptProbes();

}  // namespace app
