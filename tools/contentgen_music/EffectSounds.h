#pragma once
// Short sounds outside the songs: the battle's four countdown calls ("three", "two", "one",
// "go", sung by an announcer voice) and the interface sounds: button click, score tick, result
// stamp and the dot game's "Blip". They ship as built-in resources named by these paths.
#include <string>
#include <vector>

#include "Dsp.h"

namespace contentgen::music {

// Built-in resource paths of every effect sound, countdown first: "Sounds/countdown3" is the
// first call of the countdown, "Sounds/countdownGo" the last.
const std::vector<std::string>& EffectSoundPaths();
// Renders the sound of one of those paths, of AlphabetVoicePaths() or of GachaSoundPaths(); an unknown path gives
// an empty buffer.
StereoBuffer RenderEffectSound(const std::string& path);

}  // namespace contentgen::music
