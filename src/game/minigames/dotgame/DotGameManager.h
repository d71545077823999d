#pragma once
// The level in play: it picks the line colour when it wakes, counts the dots to collect (the board
// adds them as it is built) and, when the line reaches the last one, completes the level: the store
// moves on ("fakeLevelPre" = "fakeLevel", "fakeLevel" = 0, "Level" = n), "log_dot_game_finish_level_" + n
// is sent, and OnLevelComplete is raised; at levels 5, 10, 15, ... the bonus coin comes first (the
// "BONUS COIN" popup with 1 coin, then an interstitial, then the next level). It hides the loading
// overlay when the scene starts; a level that cannot be read shows the load-error popup and goes back
// to the hub.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace engine::ui {
class LineRenderer;
}
class GameBoardCreator;
class InGameUi;

class DotGameManager : public engine::Component {
 public:
  static inline DotGameManager* Instance = nullptr;
  static constexpr int kBonusEvery = 5;
  static constexpr int kBonusCoins = 1;

  int CircleToCollect = 0;  // dots including the start
  int circleCollected = 0;
  bool LevelComplete = false;
  std::vector<engine::Color> m_GameColors;
  engine::Color m_CurrentColor{1, 1, 1, 1};
  engine::ui::LineRenderer* m_LineRenderer = nullptr;
  engine::ui::LineRenderer* m_HintLine = nullptr;
  GameBoardCreator* creator = nullptr;
  InGameUi* ui = nullptr;

  // Picks the palette index in [0, count) (tests replace it; empty: a random engine).
  static std::function<int(int count)> pickColor;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Loads the current scene again: the next level (through the scene loader when there is one).
  static void ReloadLevel();

 private:
  void OnCountChange(int count);
  void Complete();
  void ShowBonus(int level);
};
