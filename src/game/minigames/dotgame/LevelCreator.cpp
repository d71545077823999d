/*
 * Builds a number grid by touch and writes it out as a level file. Create sizes the grid and lays
 * out one button per cell, each button calls TouchField with its own column and row, and Save
 * turns the grid into text. The cells, the field nodes and the next number describe one layout, so
 * Create resets them together. Create has to run before a touch, because it gives the cells their
 * size.
 */
#include "game/minigames/dotgame/LevelCreator.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/minigames/dotgame/DotGameNames.h"
#include "game/startup/SceneLoader.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <fstream>

void LevelCreator::Start() {
  if (SceneLoader::instance) SceneLoader::instance->UnLoad();
}

void LevelCreator::Create() {
  if (widthSlider) width = static_cast<int>(widthSlider->Value());
  if (heightSlider) height = static_cast<int>(heightSlider->Value());
  // The clamp holds for slider values and preset sizes alike, so the divisions by width and height
  // below never meet a zero.
  width = std::clamp(width, 1, 12);
  height = std::clamp(height, 1, 12);
  // The old buttons go first; their listeners carry columns and rows of the previous size.
  for (engine::Node* f : fields_) engine::Destroy(f);
  fields_.clear();
  nextNumber = 1;
  cells.assign(static_cast<size_t>(height), std::vector<int>(static_cast<size_t>(width), 0));
  // Without a parent the grid still works as plain data: fields_ stays empty and TouchField then
  // goes by the cells alone.
  if (!fieldParent) return;
  // The smaller of the two quotients keeps cells square and the grid within 900 units both ways. A
  // 3 x 3 grid gets cells of 300 centred at -300, 0 and 300; a 6 x 3 grid gets cells of 150.
  const float cell = std::min(900.f / static_cast<float>(width), 900.f / static_cast<float>(height));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      // Row 0 at the bottom, as the board draws it.
      const engine::Vec2 at{(c - (width - 1) / 2.f) * cell, (r - (height - 1) / 2.f) * cell};
      auto* b = gameui::AddButton(fieldParent, "Field " + std::to_string(c) + " " + std::to_string(r), {0.5f, 0.5f},
                                  {cell - 10, cell - 10}, at, gameui::Picture("UI/Dots/Field"), "", cell * 0.4f);
      b->onClick.AddListener([this, c, r] { TouchField(c, r); });
      // The row loop is the outer one, so field (column, row) lands at row * width + column, the
      // index TouchField uses. Swapping the loops would mark the wrong buttons.
      fields_.push_back(&b->node());
    }
}

// A cell takes a number once. With buttons the node's name tells whether it is used; without them
// a non-zero cell does. An ignored touch leaves nextNumber alone, so the numbers run on without
// gaps.
void LevelCreator::TouchField(int column, int row) {
  if (row < 0 || column < 0 || row >= height || column >= width) return;
  engine::Node* f = fields_.empty() ? nullptr : fields_[static_cast<size_t>(row * width + column)];
  if (f && f->Name().find("Field") == std::string::npos) return;
  if (!f && cells[static_cast<size_t>(row)][static_cast<size_t>(column)] != 0) return;
  cells[static_cast<size_t>(row)][static_cast<size_t>(column)] = nextNumber;
  if (f) {
    f->SetName("Used");
    gameui::AddText(f, "Number", {0.5f, 0.5f}, {120, 100}, {0, 0}, std::to_string(nextNumber), 48,
                    {0.1f, 0.06f, 0.18f, 1});
  }
  ++nextNumber;
}

// The number is checked before the disk is touched, so a refused one creates neither folder nor
// file and leaves the stored count as it was.
std::filesystem::path LevelCreator::Save(const std::string& typed) {
  auto say = [this](const std::string& line) {
    if (status) status->text = line;
    engine::log::Info("level editor: {}", line);
  };
  const auto file = dotgame::EditorLevelFile(dataFolder, typed);
  if (!file) {
    say("'" + typed + "' is not a level number (a whole number from 1)");
    return {};
  }
  std::error_code ec;
  // With an error code the call reports failure without throwing; a folder that could not be made
  // shows up when the file fails to open.
  std::filesystem::create_directories(file->parent_path(), ec);
  std::ofstream out(*file, std::ios::trunc);
  out << dotgame::WriteDotLevel(cells) << "\n";
  // A stream that failed to open stays failed through the write, so this one test covers that case
  // too.
  if (!out) {
    say("cannot write " + file->string());
    return {};
  }
  auto& prefs = engine::store::Prefs();
  // Counts successful saves, not distinct levels: saving the same number twice adds 2.
  prefs.SetInt(dotnames::kEditorCount, prefs.GetInt(dotnames::kEditorCount, 0) + 1);
  say("saved " + file->filename().string());
  return *file;
}
