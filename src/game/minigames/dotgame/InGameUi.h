#pragma once
// The level screen over the board. When enabled: the level number ("Level" + 1) in its colour, the
// progress dots towards the next bonus (k = "Level" below 5 ? "Level" : "Level" mod 5; dot i shows when
// k >= i; the number takes daColors[min(k, count - 1)]), the help hand only while "Level" is 0, the
// camera's size by the screen's shape (7 when width / height <= 0.5, else 6; larger when the board
// would not fit), the chest closed. OnLevelComplete slides the next button up to y = -550 in 1 s.
// Hint: with fewer coins than costHint the more-coins offer opens; otherwise the hint is paid
// ("buy_item") and drawn on the hint line, one point every 0.1 s after 1 s.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine::ui {
class Text;
class Image;
class Button;
class CameraComponent;
class LineRenderer;
}  // namespace engine::ui
class GameBoardCreator;

class InGameUi : public engine::Component {
 public:
  static constexpr float kNextButtonY = -550;
  static constexpr double kNextButtonSec = 1.0;
  static constexpr double kHintDelaySec = 1.0;
  static constexpr double kHintStepSec = 0.1;

  int costHint = 8;
  engine::ui::Text* levelText = nullptr;
  std::vector<engine::Node*> dots;  // progress dots 0..4
  std::vector<engine::Color> daColors;
  engine::Node* m_Help = nullptr;
  engine::Node* helpText = nullptr;  // the first level's line of help, shown with the hand
  engine::Node* nextButton = nullptr;
  engine::Node* chestOpen = nullptr;
  engine::Node* chestClosed = nullptr;
  engine::ui::Button* hintButton = nullptr;
  engine::ui::CameraComponent* camera = nullptr;
  engine::ui::LineRenderer* hintLine = nullptr;
  GameBoardCreator* creator = nullptr;

  void OnEnable() override;

  void Hint();
  void Restart();
  void Home();
  void ShowChest(bool open);

  // The camera's vertical half-size for a screen of that width / height and a board of that size.
  static float CameraSize(float aspect, int columns, int rows);
  // Progress towards the next bonus from the stored "Level".
  static int ProgressStep(int finishedLevels) { return finishedLevels < 5 ? finishedLevels : finishedLevels % 5; }

 private:
  void OnLevelComplete(int level);  // the next button comes in
  bool hintBought_ = false;
};
