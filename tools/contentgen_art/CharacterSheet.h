#pragma once
// One character's files: every pose frame painted, packed into one atlas picture, the XML
// atlas and the character description (states "idle" and "0".."3" with prefixes, fps, loop
// flags, per-pose offsets in pixels with y up, and the display scale).
#include <cstdint>
#include <string>

namespace contentgen::art {

struct CharacterFiles {
  std::string png;   // the atlas picture
  std::string xml;   // the XML texture atlas (imagePath = baseName + ".png")
  std::string json;  // the description (atlas = baseName + ".xml", image = baseName + ".png")
};

// Paints and packs the character `key`; files refer to each other by `baseName`.
CharacterFiles GenerateCharacter(const std::string& key, uint64_t seed, const std::string& baseName);

}  // namespace contentgen::art
