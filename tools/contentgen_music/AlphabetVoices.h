#pragma once
// The sound test's voices: every letter's name sung by a small bright voice ("Sounds/Alphabet/a" ..
// "Sounds/Alphabet/z"), and the long clip of the "charles" characters ("Sounds/Alphabet/charles"):
// 17 s of a tune at 85 beats per minute whose every sixteenth note is a sung syllable, so that a
// 0.15 s snippet starting on any sixteenth (12 s, 12.70588 s, 13.05881 s, ...) begins on a note.
#include <string>
#include <vector>

#include "Dsp.h"

namespace contentgen::music {

const std::vector<std::string>& AlphabetVoicePaths();
// An empty buffer for a path that is not one of them.
StereoBuffer RenderAlphabetVoice(const std::string& path);

}  // namespace contentgen::music
