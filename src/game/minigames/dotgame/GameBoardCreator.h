#pragma once
// Reads the level to play when it wakes: the level number comes from the store ("Level" + 1); past
// the authored levels a reserve level is chosen (dotgame::ChooseLevel) and remembered in "fakeLevel".
// The file's rows become m_Levels ('P', '1', '0') and its solution the hint path; the camera is put
// over the middle of the grid. A missing or broken file leaves `failed` set (the manager answers it).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class CameraComponent;
}

class GameBoardCreator : public engine::Component {
 public:
  int maxLevel = 99;          // authored levels (a setting of the scene)
  int columns = 5, rows = 5;  // until a level is read
  std::vector<std::string> m_Levels;
  std::vector<engine::Vec3> hintPath;
  engine::ui::CameraComponent* m_Camera = nullptr;
  int levelNumber = 0;  // the real level being played
  int fileNumber = 0;
  bool loaded = false, failed = false;

  // Uniform integer in [lo, hi] for the reserve draw (tests replace it; empty: a random engine).
  static std::function<int(int lo, int hi)> draw;

  void Awake() override { Load(); }
  // Reads the level once (later calls answer what the first found).
  bool Load();
  // The camera position over a grid: the middle cell, (count - 1) / 2 on each axis, at z = -10.
  static engine::Vec3 CameraCentre(int columns, int rows);
};
