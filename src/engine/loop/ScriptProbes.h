#pragma once
// How headless scripts see a running game: tap points (a node's active pointer handler, at its
// centre), scrolling a node into view, texts, where audio sources are heard, mutes and stored
// values. The application and the tests' script runs hand these to their ScriptRunner; the
// screenshot probe is the caller's (it needs a renderer).
#include "engine/platform/ScriptRunner.h"

#include <functional>
#include <string>

namespace engine::loop {

platform::ScriptProbes MakeScriptProbes(std::function<bool(const std::string& file)> screenshot = {});

}  // namespace engine::loop
