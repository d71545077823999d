#pragma once
// Art of the claw-crane machine, as jobs of the art plan (built-in pictures the gacha scene looks up;
// the interface sheets carry them too, UiSheets.h):
//   builtin/Gacha/Box.png, Marquee.png          the cabinet and its sign
//   builtin/Gacha/Prizes.png                     the heap of capsules inside the glass box
//   builtin/Gacha/Claw.png, FingerLeft.png, FingerRight.png   the claw's head and its two fingers
//   builtin/Gacha/Lever.png, LeverBase.png       the steering lever (pivot near the stick's foot)
//   builtin/Gacha/Button.png, ButtonPressed.png  the big press button's two states
//   builtin/Gacha/Tray.png                       the prize tray
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ArtGenerator.h"
#include "Draw.h"

namespace contentgen::art {

// The machine's pictures by name ("Box", "Marquee", ...).
std::vector<std::pair<std::string, std::function<Image()>>> GachaPictures(uint64_t seed);
// Appends the machine's jobs to a plan (the same in the test subset: the gacha's tests use them).
void AppendGachaJobs(std::vector<ArtJob>& plan, uint64_t seed);

}  // namespace contentgen::art
