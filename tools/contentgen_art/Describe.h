#pragma once
// The animated-sprite description shared by characters, note skins and hit effects:
// {"atlas", "image", "scale", "flipX", "states": [{"name", "prefix", "fps", "loop", "offset"}]}.
#include <string>
#include <vector>

namespace contentgen::art {

struct StateDesc {
  std::string name;
  std::string prefix;
  int fps = 24;
  bool loop = false;
  int offsetX = 0, offsetY = 0;  // pixels, y up
};

std::string DescriptionJson(const std::string& baseName, double scale, const std::vector<StateDesc>& states);

}  // namespace contentgen::art
