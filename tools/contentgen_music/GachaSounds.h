#pragma once
// The claw-crane machine's sounds, shipped as built-in resources beside the other effect sounds:
//   Musics/gacha        a bouncy arcade loop (8 bars at 120 bpm: bass, bell arpeggio over C Am F G)
//   Sounds/claw-hum     the claw's motor hum (a one-second loop of whole cycles)
//   Sounds/claw-move    the gantry's whirr while the claw travels (a loop)
//   Sounds/prize-land   the prize landing in the tray: a thump and a bright chime
#include <string>
#include <vector>

#include "Dsp.h"

namespace contentgen::music {

const std::vector<std::string>& GachaSoundPaths();
// Renders one of those paths; an unknown path gives an empty buffer.
StereoBuffer RenderGachaSound(const std::string& path);

}  // namespace contentgen::music
