/*
 * Connects the drawing rules to the scene: it builds a node for each cell, feeds the pointer to
 * the stroke and shows the results. Each frame the pointer's canvas position is converted to board
 * units and given to the stroke as a touch or a drag. Accepted steps come back through the board's
 * callback, which recolours the cube, rebuilds the line and plays the sound. Until a level has
 * loaded there is no board or stroke, and input is skipped.
 */
#include "game/minigames/dotgame/GameController.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Tweens.h"
#include "game/minigames/dotgame/DotGameArt.h"
#include "game/minigames/dotgame/DotGameManager.h"
#include "game/minigames/dotgame/GameBoardCreator.h"
#include "game/minigames/dotgame/GameEvents.h"

#include <string>

void GameCube::SetOn(bool on) {
  if (view) view->color = on ? m_Color : m_Color1;
  // A cube can be toggled again while its last punch still runs. Stopping that and going back to
  // scale 1 lets the new punch return to full size, not to a half-grown one.
  engine::ui::KillTweens(&node(), true);
  node().localScale = {1, 1, 1};
  // A punch: out to 1.1 and back within 0.3 s.
  engine::ui::DOScale(&node(), engine::Vec3{1.1f, 1.1f, 1}, 0.15).SetLoops(2, engine::flow::LoopType::Yoyo);
}

// Null before the board is built, outside it, and for cells without a dot.
GameCube* GameController::Cube(int c, int r) const {
  if (!board_ || !board_->Inside(c, r)) return nullptr;
  return cubes_[static_cast<size_t>(c)][static_cast<size_t>(r)];
}

void GameController::OnEnable() {
  // Enabling the object again keeps the board and the line drawn so far.
  if (!board_) Build();
}

void GameController::Build() {
  // Calling Load here makes the build independent of whether the creator has already woken.
  if (!creator || !creator->Load()) return;
  board_ = std::make_unique<GameBoard>(creator->m_Levels);
  // The stroke keeps a reference to the board, so the board is created first and must outlive it.
  stroke_ = std::make_unique<DotStroke>(*board_);
  board_->OnCubeChanged = [this](int c, int r, bool on) { OnCubeChanged(c, r, on); };
  stroke_->onCountChange = [](int count) { GameEvents::OnCountChange.Dispatch(count); };
  const engine::Color lineColor = manager ? manager->m_CurrentColor : engine::Color{0.2f, 0.7f, 1, 1};
  cubes_.assign(static_cast<size_t>(board_->Columns),
                std::vector<GameCube*>(static_cast<size_t>(board_->Rows), nullptr));
  engine::Node* parent = boardRoot ? boardRoot : &node();
  for (int r = 0; r < board_->Rows; ++r)
    for (int c = 0; c < board_->Columns; ++c) {
      const GameBoard::Cell& cell = board_->At(c, r);
      engine::Node* n = parent->AddChild(engine::Node::Create(std::to_string(c) + " " + std::to_string(r)));
      n->localPosition = {static_cast<float>(c), static_cast<float>(r), 0};
      auto* tile = n->AddChild(engine::Node::Create("Tile"))->AddComponent<engine::ui::SpriteRenderer>();
      tile->sprite = dotart::CellTile(cell.dot);
      tile->sortingOrder = -2;
      if (!cell.dot) continue;  // the empty-cell look only: no cube, nothing to collect
      auto* cube = n->AddComponent<GameCube>();
      cube->Column = c;
      cube->Row = r;
      cube->isPlayer = cell.isPlayer;
      cube->m_Color = lineColor;
      cube->view = n->AddComponent<engine::ui::SpriteRenderer>();
      cube->view->sprite = cell.isPlayer ? dotart::StartDot() : dotart::Dot();
      cube->view->color = cell.isPlayer ? lineColor : cube->m_Color1;
      cube->view->sortingOrder = 2;
      cubes_[static_cast<size_t>(c)][static_cast<size_t>(r)] = cube;
      // Counts the start dot as well, so the total grows by the board's DotCount().
      if (manager) ++manager->CircleToCollect;
      if (cell.isPlayer && helpHand) helpHand->localPosition = {c + 0.15f, r - 0.2f, 0};
    }
}

// An orthographic size is half the visible height, so 2 * size world units span screen.h. With
// size 5 and a height of 1000, a point 250 right of the centre lies 2.5 units right of the camera.
// Only the root's position is subtracted, so the result matches cell coordinates while the root is
// neither scaled nor rotated.
engine::Vec2 GameController::BoardPoint(engine::Vec2 canvas) const {
  const engine::Rect screen = engine::ui::Canvas::ScreenRect();
  const float size = camera ? camera->orthographicSize : 5;
  const engine::Vec3 at = camera ? camera->node().WorldPosition() : engine::Vec3{0, 0, 0};
  const float unitsPerCanvas = 2 * size / screen.h;
  engine::Vec2 world{at.x + (canvas.x - screen.x - screen.w / 2) * unitsPerCanvas,
                     at.y + (canvas.y - screen.y - screen.h / 2) * unitsPerCanvas};
  const engine::Vec3 origin = boardRoot ? boardRoot->WorldPosition() : engine::Vec3{0, 0, 0};
  return {world.x - origin.x, world.y - origin.y};
}

void GameController::Update() {
  if (!stroke_) return;
  stroke_->locked = manager && manager->LevelComplete;
  auto& input = engine::input::Input::Instance();
  if (!input.PointerHeld()) {
    // Forgetting the point on release keeps the next press from drawing a segment across the board
    // from the old place.
    lastPoint_.reset();
    return;
  }
  const engine::Vec2 p = BoardPoint(input.PointerPosition());
  // The frame of the press touches a single cell; later frames drag from the previous point, so
  // cells skipped between frames still count.
  if (lastPoint_ && !input.PointerDown()) {
    stroke_->Drag(*lastPoint_, p);
  } else {
    int c = 0, r = 0;
    DotStroke::CellOf(p, c, r);
    stroke_->Touch(c, r);
  }
  lastPoint_ = p;
}

// Runs inside DotStroke::Touch, when movePositions already holds the new line.
void GameController::OnCubeChanged(int c, int r, bool on) {
  if (GameCube* cube = Cube(c, r)) {
    cube->SetOn(on);
    if (cube->isPlayer && cube->view) cube->view->color = cube->m_Color;  // the start keeps its colour
  }
  if (manager && manager->m_LineRenderer) {
    auto& points = manager->m_LineRenderer->points;
    // Rebuilt in full, so the same code serves a step forward and a step back.
    points.clear();
    for (const engine::Vec3& p : stroke_->movePositions) points.push_back({p.x, p.y});
  }
  // Taking a step back is silent.
  if (on) GameEvents::PlaySound.Dispatch("Blip");
}
