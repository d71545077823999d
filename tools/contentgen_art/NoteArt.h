#pragma once
// Note skins and hit effects. A note skin is an animated sprite set (same description format as
// a character) with, per lane 0..3, the receptor state "Note<skin> <lane>" and the pressed /
// travelling-arrow state "Note<skin> <lane> click", plus one tail picture per lane. A hit effect
// set has the states "effect<i> <lane>": a burst that ends on an empty frame, so the held last
// frame shows nothing.
#include <cstdint>
#include <string>

#include "Draw.h"

namespace contentgen::art {

inline constexpr int kNoteSkinCount = 44;
inline constexpr int kEffectCount = 35;

struct AnimFiles {
  std::string png, xml, json;
};

// State names used by the game.
std::string NoteStateName(int skin, int lane, bool click);
std::string EffectStateName(int effect, int lane);

// Skin display scales the battle applies to arrows; the art is drawn that much smaller.
double NoteSkinDisplayScale(int skin);

AnimFiles GenerateNoteSkin(int skin, uint64_t seed, const std::string& baseName);
// Tail picture of a skin's lane (uniform along its height, so it stretches cleanly).
Image PaintNoteTail(int skin, int lane, uint64_t seed);
AnimFiles GenerateEffect(int effect, uint64_t seed, const std::string& baseName);

}  // namespace contentgen::art
