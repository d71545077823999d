#pragma once
// The dot game's pictures from the content (cached): world sprites sized in board units (a cell is one
// unit) and interface pictures in canvas units.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace dotart {

using SpritePtr = std::shared_ptr<const engine::render::Sprite>;

// World: the tile under a cell (a dark rounded square; a faint one for a cell with no dot).
SpritePtr CellTile(bool dot);
// World: a white dot (tinted by its renderer) and the start dot with a ring.
SpritePtr Dot();
SpritePtr StartDot();
// Interface: a treasure chest, closed or open with coins.
SpritePtr Chest(bool open);
// Interface: a pointing hand (the first level's help).
SpritePtr Hand();
// The palette of line colours and the level number colours.
const std::vector<engine::Color>& LineColors();
const std::vector<engine::Color>& LevelColors();

}  // namespace dotart
