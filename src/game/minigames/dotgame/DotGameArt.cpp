/*
 * Loads the dot game's pictures and palettes on demand and hands them out shared. Pictures for the
 * board are copies scaled to board units, kept in function statics after the first call.
 */
#include "game/minigames/dotgame/DotGameArt.h"

#include "game/ui/UiArt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace dotart {
namespace {

using engine::Color;

// The same picture as a world sprite `units` wide.
SpritePtr InWorld(const SpritePtr& picture, float units) {
  if (!picture) return nullptr;
  // Works on a copy, so the interface picture keeps its own scale. A frame 184 pixels wide asked
  // for 0.92 units gets 200 pixels per unit.
  auto s = std::make_shared<engine::render::Sprite>(*picture);
  s->pixelsPerUnit = s->FrameSize().x / units;
  return s;
}

}  // namespace

SpritePtr CellTile(bool dot) {
  static SpritePtr tiles[2];
  SpritePtr& t = tiles[dot ? 1 : 0];
  // A missing tile is looked up again on the next call, whereas Dot and StartDot keep their first
  // result, even null.
  if (!t) t = InWorld(gameui::Picture(dot ? "UI/Dots/Cell" : "UI/Dots/CellEmpty"), 0.92f);
  return t;
}

SpritePtr Dot() {
  static SpritePtr s = InWorld(gameui::Picture("UI/Dots/Dot"), 0.56f);
  return s;
}

SpritePtr StartDot() {
  static SpritePtr s = InWorld(gameui::Picture("UI/Dots/Start"), 0.76f);
  return s;
}

SpritePtr Chest(bool open) { return gameui::Picture(open ? "UI/Dots/ChestOpen" : "UI/Dots/Chest"); }

SpritePtr Hand() { return gameui::Picture("UI/Dots/Hand"); }

const std::vector<Color>& LineColors() {
  static const std::vector<Color> colors = {
      {0.16f, 0.78f, 1.00f, 1}, {1.00f, 0.36f, 0.56f, 1}, {0.40f, 0.90f, 0.38f, 1}, {1.00f, 0.72f, 0.16f, 1},
      {0.70f, 0.46f, 1.00f, 1}, {1.00f, 0.52f, 0.24f, 1}, {0.20f, 0.92f, 0.78f, 1}};
  return colors;
}

const std::vector<Color>& LevelColors() {
  static const std::vector<Color> colors = {
      {1, 1, 1, 1}, {0.55f, 0.90f, 1, 1}, {0.60f, 1, 0.55f, 1}, {1, 0.88f, 0.35f, 1}, {1, 0.55f, 0.70f, 1}};
  return colors;
}

}  // namespace dotart
