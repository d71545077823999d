#pragma once
// The level editor (a developer screen, "DotLevelEditor"): two sliders give the width and height;
// "create" lays out width x height number fields row by row; touching a field still named "Field..."
// writes the next number (1, 2, 3, ...) into it and renames it "Used"; "save" writes the level file
// (rows joined with "-") to <data folder>/Resources/Level<n>.json and adds 1 to the stored "l". The
// level number is typed on the screen's keypad; only a positive whole number is taken, so the file
// always lands in that folder.
#include "engine/scene/Component.h"
#include "game/minigames/dotgame/DotLevel.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class LevelCreator : public engine::Component {
 public:
  engine::ui::Slider* widthSlider = nullptr;
  engine::ui::Slider* heightSlider = nullptr;
  engine::Node* fieldParent = nullptr;
  engine::ui::Text* levelNumberField = nullptr;  // what was typed
  engine::ui::Text* status = nullptr;
  std::filesystem::path dataFolder;

  int width = 3, height = 3;
  int nextNumber = 1;
  dotgame::CellGrid cells;  // [row][column], 0 where untouched

  void Start() override;
  // Lays out width x height fields (from the sliders when there are any).
  void Create();
  // A touch on field (column, row): the next number when it is still a "Field".
  void TouchField(int column, int row);
  // Writes the level; answers the file, or empty (with the reason on the status line) when the typed
  // number is refused or the file cannot be written.
  std::filesystem::path Save(const std::string& typed);

 private:
  std::vector<engine::Node*> fields_;  // row by row
};
