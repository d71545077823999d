#pragma once
// Stage backgrounds (portrait, 1080 x 1920 design pixels): each stage is a few layers (sky,
// back scenery, floor, front props) painted separately and trimmed, a composite picture of all
// of them, and stage templates that list the layers with their positions and sorting orders.
// Also the full-screen mod backgrounds of the selection hub.
#include <cstdint>
#include <string>
#include <vector>

#include "Draw.h"

namespace contentgen::art {

inline constexpr int kStageCount = 7;
inline constexpr int kStageWidth = 1080;
inline constexpr int kStageHeight = 1920;
inline constexpr int kStageFloorY = 1240;  // where feet stand, design pixels from the top

struct StageLayer {
  std::string name;  // "sky", "back", "floor", "front"
  Image image;       // trimmed
  int x = 0, y = 0;  // top-left corner in design pixels (y down)
  int sortingOrder = 0;
  double parallax = 1.0;
};

struct StagePictures {
  std::vector<StageLayer> layers;
  Image composite;  // every layer at once, kStageWidth x kStageHeight
};

// Theme name of a stage index (for logs and the contact sheet).
const char* StageTheme(int index);
StagePictures PaintStage(int index, uint64_t seed);
// A stage template: {"size", "floorY", "layers": [{"name", "sprite", "position", "size", "sortingOrder", "parallax",
// "color"}]}. `layerPath(name)` gives the resource path of a layer picture; the gameplay variant dims the back layers
// so notes read well.
std::string StageTemplateJson(const StagePictures& stage, const std::vector<std::string>& layerPaths, bool gameplay);
// The selection hub's background of a mod: its colours and its first opponent, large.
Image PaintModBackground(const std::string& modKey, const std::string& opponentKey, uint64_t seed);

}  // namespace contentgen::art
