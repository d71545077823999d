#pragma once
// Texture atlases: frames are drawn untrimmed (all frames of a sheet share one size, so the
// pivot stays put), trimmed to their opaque pixels, de-duplicated, shelf-packed into one image
// and described in the XML texture-atlas format (SubTexture x/y/width/height plus frameX/frameY
// <= 0 trim offsets and the untrimmed frameWidth/frameHeight).
#include <string>
#include <vector>

#include "Draw.h"

namespace contentgen::art {

struct AtlasFrame {
  std::string name;  // prefix + 4-digit number, e.g. "idle0003"
  Image image;       // untrimmed
};

struct SubTexture {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
};

struct Atlas {
  Image image;
  std::vector<SubTexture> subTextures;  // in the order the frames were given
};

// Packs the frames (consumed). A fully transparent frame becomes a 1x1 transparent SubTexture.
Atlas PackAtlas(std::vector<AtlasFrame> frames, int padding = 2);
// The XML document of an atlas whose picture is `imagePath` (a file name beside the XML).
std::string AtlasXml(const Atlas& atlas, const std::string& imagePath);
// "idle" + 3 -> "idle0003".
std::string FrameName(const std::string& prefix, int index);

}  // namespace contentgen::art
