#pragma once
// The board on screen and the touch that draws on it.
//
// GameCube: one per cell, a world node "c r" at (c, r, 0): `Column`, `Row`, `isPlayer`, the line
// colour `m_Color` and the off colour `m_Color1`; its number on the line is the board's countNumber.
//
// GameController: when enabled (the level has been read by then) it makes the GameBoard and the cell
// views. Each frame while the pointer is held it finds the cell under it (the camera's view of the
// canvas point) and applies the drawing rules (DotStroke), walking the cells between this frame's
// point and the last one. A cell switched on or off is recoloured, punch-scaled by 1.1 over 0.3 s, and
// the line is redrawn through all points in order; switching on raises PlaySound("Blip").
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/minigames/dotgame/GameBoard.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine::ui {
class SpriteRenderer;
class CameraComponent;
}  // namespace engine::ui
class GameBoardCreator;
class DotGameManager;

class GameCube : public engine::Component {
 public:
  int Column = 0, Row = 0;
  bool isPlayer = false;
  engine::Color m_Color{1, 1, 1, 1};
  engine::Color m_Color1{0.86f, 0.86f, 0.92f, 1};
  engine::ui::SpriteRenderer* view = nullptr;
  // Shows the on or off look and punches the scale.
  void SetOn(bool on);
};

class GameController : public engine::Component {
 public:
  GameBoardCreator* creator = nullptr;
  DotGameManager* manager = nullptr;
  engine::ui::CameraComponent* camera = nullptr;
  engine::Node* boardRoot = nullptr;  // parent of the cell nodes
  engine::Node* helpHand = nullptr;   // put on the start dot when the board is built

  void OnEnable() override;
  void Update() override;

  GameBoard* Board() const { return board_.get(); }
  DotStroke* Stroke() const { return stroke_.get(); }
  GameCube* Cube(int c, int r) const;
  // The board point under a canvas point (1080 units wide, origin bottom-left), through the camera.
  engine::Vec2 BoardPoint(engine::Vec2 canvas) const;

 private:
  void Build();
  void OnCubeChanged(int c, int r, bool on);
  std::unique_ptr<GameBoard> board_;
  std::unique_ptr<DotStroke> stroke_;
  std::vector<std::vector<GameCube*>> cubes_;  // [column][row]
  std::optional<engine::Vec2> lastPoint_;      // board point of the previous frame while held
};
