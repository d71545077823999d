#pragma once
// Palette PNGs for flat-coloured art: the picture's colours (with alpha) are reduced to at most
// 256 by median cut and written as an indexed PNG with a transparency table. Outlined, flat-filled
// sprites lose almost nothing and shrink to a third; pictures with wide gradients stay RGBA.
#include <string>

#include "Draw.h"

namespace contentgen::art {

// Indexed PNG bytes of the image (deterministic); empty on failure.
std::string EncodePalettePng(const Image& image);

}  // namespace contentgen::art
