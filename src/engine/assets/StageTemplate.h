#pragma once
// A stage template read from a built-in `*.stage.json`: the stage's design size, the floor line
// characters stand on, and its picture layers back to front, each with its sprite already loaded.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::assets {

struct StageLayer {
  std::string name;
  std::string spritePath;                        // built-in picture path of the layer
  std::shared_ptr<const render::Sprite> sprite;  // that picture, loaded
  Vec2 position{0, 0};                           // design pixels of the top-left corner, y down
  Vec2 size{0, 0};                               // design pixels
  int sortingOrder = 0;
  float parallax = 1;  // 0 fixed to the camera, 1 moves with the world
  Color color{1, 1, 1, 1};
};

struct StageTemplate {
  Vec2 size{0, 0};   // design pixels
  float floorY = 0;  // design pixels from the top
  std::vector<StageLayer> layers;
};

}  // namespace engine::assets
