/*
 * Fills in the level screen from the stored count of finished levels and reacts to its buttons.
 * Enabling it reads the stored level, sets the label, dots, help and chest, and sizes the camera
 * from the creator's board, or from a 5 x 5 board without a creator. Completion arrives through
 * GameEvents, while hints, restart and home are called directly. Widgets are tested for null
 * before use, so a scene may leave some of them out.
 */
#include "game/minigames/dotgame/InGameUi.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/minigames/dotgame/DotGameManager.h"
#include "game/minigames/dotgame/DotGameNames.h"
#include "game/minigames/dotgame/GameBoardCreator.h"
#include "game/minigames/dotgame/GameEvents.h"
#include "game/popups/PopupManager.h"
#include "game/startup/SceneLoader.h"

#include <algorithm>
#include <string>

// Takes the largest of three half-heights: the base for the screen shape, the one that fits the
// columns and the one that fits the rows. The visible width is 2 * size * aspect, hence the
// division. For 8 x 8 at 0.5625 the base is 6, the columns need 8.6 / 1.125 = 7.64 and the rows
// 12.5 / 2 = 6.25, so the answer is 7.64. An aspect of 0 or less skips the column fit, which would
// divide by zero.
float InGameUi::CameraSize(float aspect, int columns, int rows) {
  float size = aspect <= 0.5f ? 7.f : 6.f;
  // Wide or tall boards still fit, with room for the bars above and below.
  if (aspect > 0) size = std::max(size, (static_cast<float>(columns) + 0.6f) / (2 * aspect));
  return std::max(size, (static_cast<float>(rows) + 4.5f) / 2);
}

void InGameUi::OnEnable() {
  // Tied to the enabled state because OnEnable can run again; the listener ends on disable, so
  // enabling twice does not leave two.
  GameEvents::OnLevelComplete.Listen(this, &InGameUi::OnLevelComplete, engine::Until::Disabled);
  const int finished = engine::store::Prefs().GetInt(dotnames::kLevel, 0);
  const int k = ProgressStep(finished);
  if (levelText) {
    levelText->text = "LEVEL " + std::to_string(finished + 1);
    // The last colour serves for the steps beyond the list: with 3 colours and k = 4 the index is
    // 2. The empty test must come first, since the index would otherwise be -1.
    if (!daColors.empty())
      levelText->color = daColors[static_cast<size_t>(std::min<int>(k, static_cast<int>(daColors.size()) - 1))];
  }
  // Shows dots 0 to k, so one dot is lit even at k = 0. With 7 levels finished k is 2 and three
  // dots show; with 5 finished k is back to 0.
  for (size_t i = 0; i < dots.size(); ++i)
    if (dots[i]) dots[i]->SetActive(k >= static_cast<int>(i));
  if (m_Help) m_Help->SetActive(finished == 0);
  if (helpText) helpText->SetActive(finished == 0);
  if (camera) {
    const int w = engine::ui::Canvas::ScreenPixelWidth(), h = engine::ui::Canvas::ScreenPixelHeight();
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0.5625f;
    camera->orthographicSize = CameraSize(aspect, creator ? creator->columns : 5, creator ? creator->rows : 5);
  }
  ShowChest(false);
}

void InGameUi::OnLevelComplete(int) {
  // The first level's help goes with the board it explains: the NEXT button rises over its line.
  if (m_Help) m_Help->SetActive(false);
  if (helpText) helpText->SetActive(false);
  if (nextButton) {
    nextButton->SetActive(true);
    engine::ui::DOLocalMove(nextButton, {nextButton->localPosition.x, kNextButtonY, 0}, kNextButtonSec)
        .SetEase(engine::flow::Ease::OutBack);
  }
}

void InGameUi::ShowChest(bool open) {
  if (chestOpen) chestOpen->SetActive(open);
  if (chestClosed) chestClosed->SetActive(!open);
}

void InGameUi::Hint() {
  // A finished level sells no hint, and neither does one whose hint is already bought.
  if (hintBought_ || (DotGameManager::Instance && DotGameManager::Instance->LevelComplete)) return;
  // This test comes before hintBought_ is set, so a player who was short of coins can press again
  // after getting more. Exactly costHint coins are enough.
  if (GameConfig::Coin < costHint) {
    GameUtils::LogDesignEvent("log_dot_game_user_hint_not_enought_coin");
    PopupManager::Ensure().ShowMoreCoinPopup();
    return;
  }
  GameUtils::LogDesignEvent("log_dot_game_user_hint_enought_coin");
  // One hint per level: the path stays drawn, so a second press would pay for nothing.
  hintBought_ = true;
  if (hintButton) hintButton->interactable = false;
  // The coroutine captures its own copy of the path, so its loop does not depend on the creator's
  // vector while it waits between points. Without a creator the path is empty and no point is
  // drawn.
  std::vector<engine::Vec3> path = creator ? creator->hintPath : std::vector<engine::Vec3>{};
  engine::StartCoroutine(*this, [this, path]() -> engine::flow::Task {
    co_await engine::flow::Seconds(kHintDelaySec);
    // The first point appears after 1 s and the others follow 0.1 s apart, so the twelfth comes at
    // about 2.1 s.
    for (const engine::Vec3& p : path) {
      if (hintLine) hintLine->points.push_back({p.x, p.y});
      co_await engine::flow::Seconds(kHintStepSec);
    }
  });
  GameConfig::UpdateCoin(-costHint, "buy_item");
}

void InGameUi::Restart() { DotGameManager::ReloadLevel(); }

// Prefers the loader when there is one and falls back to a direct scene change, so the button also
// works where no SceneLoader exists.
void InGameUi::Home() {
  if (SceneLoader::instance) SceneLoader::instance->LoadScene(dotnames::kMenuScene, true);
  else engine::SceneManager::Instance().LoadScene(dotnames::kMenuScene);
}
