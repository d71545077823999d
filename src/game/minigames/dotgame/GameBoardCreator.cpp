/*
 * Picks the level from stored progress, reads its file once and keeps the rows, hint path and size
 * for whoever builds the board. The outcome is latched in loaded or failed, so Load can be called
 * from several places in whatever order they wake.
 */
#include "game/minigames/dotgame/GameBoardCreator.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "game/core/GameUtils.h"
#include "game/minigames/dotgame/DotGameNames.h"
#include "game/minigames/dotgame/DotLevel.h"

#include <random>

std::function<int(int lo, int hi)> GameBoardCreator::draw;

// Cells sit on whole numbers from 0, so 5 columns centre on 2 and 4 columns on 1.5, between two
// cells.
engine::Vec3 GameBoardCreator::CameraCentre(int columns, int rows) {
  return {(columns - 1) / 2.0f, (rows - 1) / 2.0f, -10};
}

bool GameBoardCreator::Load() {
  // A failure is remembered too: later calls answer false without reading again.
  if (loaded || failed) return loaded;
  auto& prefs = engine::store::Prefs();
  static std::mt19937 engine{std::random_device{}()};
  auto pick = draw ? draw : [](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); };
  const dotgame::LevelChoice choice =
      dotgame::ChooseLevel(prefs.GetInt(dotnames::kLevel, 0), maxLevel, prefs.GetInt(dotnames::kFakeLevel, 0),
                           prefs.GetInt(dotnames::kFakeLevelPre, 0), pick);
  // Stored before play starts, so a reserve level left unfinished can be found again.
  if (choice.reserve) prefs.SetInt(dotnames::kFakeLevel, choice.fakeLevel);
  levelNumber = choice.levelNumber;
  fileNumber = choice.fileNumber;

  const std::string path = dotgame::DotLevelPath(choice.fileNumber);
  auto text = engine::assets::Resources::Instance().LoadText(path);
  // Preset for an unreadable file; otherwise ReadDotLevel fills in its own reason.
  std::string error = text ? "" : "cannot be read";
  auto level = text ? dotgame::ReadDotLevel(*text, error) : std::nullopt;
  if (!level) {
    engine::log::Error("dot game: level file {} {}", path, error);
    failed = true;
    return false;
  }
  GameUtils::LogDesignEvent("log_dot_game_play_level_" + std::to_string(choice.levelNumber));
  m_Levels = std::move(level->m_Levels);
  hintPath = std::move(level->hintPath);
  columns = level->columns;
  rows = level->rows;
  if (m_Camera) m_Camera->node().localPosition = CameraCentre(columns, rows);
  loaded = true;
  return true;
}
