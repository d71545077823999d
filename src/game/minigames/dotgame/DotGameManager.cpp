/*
 * Follows one level from waking to completion. The count arrives through
 * GameEvents::OnCountChange, and the first count that reaches the target stores the progress; then
 * either OnLevelComplete goes out at once or the bonus popup and an interstitial come first. The
 * bonus path also reloads the scene itself, while the plain path leaves the next step to the
 * event's listeners.
 */
#include "game/minigames/dotgame/DotGameManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "game/core/GameUtils.h"
#include "game/economy/AdNetworkManager.h"
#include "game/minigames/dotgame/DotGameArt.h"
#include "game/minigames/dotgame/DotGameNames.h"
#include "game/minigames/dotgame/GameBoardCreator.h"
#include "game/minigames/dotgame/GameEvents.h"
#include "game/minigames/dotgame/InGameUi.h"
#include "game/popups/PopupManager.h"
#include "game/startup/SceneLoader.h"

#include <random>

std::function<int(int count)> DotGameManager::pickColor;

void DotGameManager::Awake() {
  Instance = this;
  if (m_GameColors.empty()) m_GameColors = dotart::LineColors();
  static std::mt19937 engine{std::random_device{}()};
  const int n = static_cast<int>(m_GameColors.size());
  const int i = pickColor ? pickColor(n) : std::uniform_int_distribution<int>(0, n - 1)(engine);
  // The clamp keeps an index from a replaced pickColor inside the palette: with 7 colours, 9
  // becomes 6.
  m_CurrentColor = m_GameColors[static_cast<size_t>(std::clamp(i, 0, n - 1))];
  if (m_LineRenderer) m_LineRenderer->color = m_CurrentColor;
}

void DotGameManager::OnEnable() {
  GameEvents::OnCountChange.Listen(this, &DotGameManager::OnCountChange, engine::Until::Disabled);
}

void DotGameManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DotGameManager::Start() {
  if (SceneLoader::instance) SceneLoader::instance->UnLoad();
  if (creator && creator->failed)
    PopupManager::Ensure().ShowLoadError("", [] {
      if (SceneLoader::instance) SceneLoader::instance->LoadScene("SelectMod", true);
      else engine::SceneManager::Instance().LoadScene("SelectMod");
    });
}

void DotGameManager::ReloadLevel() {
  const std::string scene = engine::SceneManager::Instance().ActiveSceneName();
  if (SceneLoader::instance) SceneLoader::instance->LoadScene(scene, true);
  else engine::SceneManager::Instance().LoadScene(scene);
}

void DotGameManager::OnCountChange(int count) {
  circleCollected = count;
  // The target is 0 until dots are added, and 0 >= 0 would otherwise finish an empty board.
  if (!LevelComplete && CircleToCollect > 0 && circleCollected >= CircleToCollect) Complete();
}

void DotGameManager::Complete() {
  // Set first, so a later count change cannot finish the level twice.
  LevelComplete = true;
  auto& prefs = engine::store::Prefs();
  const int n = prefs.GetInt(dotnames::kLevel, 0) + 1;
  // The old value has to be copied before the next line clears it.
  prefs.SetInt(dotnames::kFakeLevelPre, prefs.GetInt(dotnames::kFakeLevel, 0));
  prefs.SetInt(dotnames::kFakeLevel, 0);
  prefs.SetInt(dotnames::kLevel, n);
  GameUtils::LogDesignEvent("log_dot_game_finish_level_" + std::to_string(n));
  engine::log::Info("dot game: level {} finished", n);
  // Level 4 goes straight on, 5 takes the bonus path, and 6 leaves a remainder of 1 and goes
  // straight on.
  if (n < kBonusEvery || n % kBonusEvery != 0) {
    GameEvents::OnLevelComplete.Dispatch(n);
    return;
  }
  ShowBonus(n);
}

void DotGameManager::ShowBonus(int level) {
  if (m_HintLine) m_HintLine->node().SetActive(false);
  if (ui) ui->ShowChest(true);
  if (m_LineRenderer) m_LineRenderer->node().SetActive(false);
  // The popup pays its coin on OK (after a forced interstitial); then the next level follows an
  // interstitial of its own. The popup outlives the scene, so the next level comes only while it is here.
  auto next = engine::WhileAlive(*this, [this, level] {
    // Undoes the hiding above before listeners hear of the finished level.
    if (m_LineRenderer) m_LineRenderer->node().SetActive(true);
    GameEvents::OnLevelComplete.Dispatch(level);
    ReloadLevel();
  });
  // next is copied into the popup's callback, so it outlasts this call.
  PopupManager::Ensure().ShowCoinRewardPopup(
      "BONUS COIN", kBonusCoins, [next] { AdNetworkManager::Instance()->ShowInterstitialAd(next, "", false); });
}
