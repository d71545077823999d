#pragma once
// Writes a composed song as a chart in the community JSON format the game's readers take:
// {"song": {"song", "bpm", "speed", "needsVoices", "player1", "player2", ["gfVersion"],
// "notes": [{"lengthInSteps", "mustHitSection", ["gfSection"], "sectionNotes": [[ms, lane, holdMs(, tag)]]}]}}.
#include <string>

#include "Composer.h"

namespace contentgen::music {

// The chart text of a song (deterministic: same song, same bytes).
std::string WriteChart(const Song& song);

}  // namespace contentgen::music
