#pragma once
// Interface pictures: countdown words, judgement words, popup frames and panels (drawn in
// whites and greys so the scenes can tint them), buttons, lock, "new" badge, coin, music note,
// play pictures, and the icons of characters and mods.
#include <cstdint>
#include <string>
#include <vector>

#include "Draw.h"

namespace contentgen::art {

// Resource paths of every interface picture, e.g. "UI/Judgement/SICK", "UI/Countdown/go".
const std::vector<std::string>& InterfacePictureNames();
// Paints one of InterfacePictureNames(); an invalid Image for an unknown name.
Image PaintInterfacePicture(const std::string& name, uint64_t seed);
// The character's head on a transparent background (health bar, song lists).
Image PaintCharacterIcon(const std::string& key, uint64_t seed);
// A mod's tile: its colours and its first opponent's head.
Image PaintModIcon(const std::string& modKey, const std::string& opponentKey, uint64_t seed);

inline constexpr int kIconSize = 150;
inline constexpr int kModIconSize = 200;

}  // namespace contentgen::art
