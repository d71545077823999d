/*
 * Decides which way out of the gacha scene is offered, keeps the coin text in step with
 * GameConfig::Coin and opens the more-coins popup. Both exits go through one helper that needs a
 * live SceneLoader, while coin updates and shortages arrive as signals subscribed in Awake.
 */
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/economy/GachaScene.h"
#include "game/framework/GameSignals.h"
#include "game/popups/PopupManager.h"
#include "game/startup/SceneLoader.h"

#include <string>

void GachaSceneController::Start() {
  if (SceneLoader::instance) SceneLoader::instance->UnLoad();
  // Both buttons sit at the same spot, so LastScene shows at most one; any other value hides both.
  if (btnMenu) btnMenu->node().SetActive(GameConfig::LastScene == "SelectMod");
  if (btnBack) btnBack->node().SetActive(GameConfig::LastScene == "TestScene");
}

namespace {
void Leave(const char* scene) {
  if (SceneLoader::instance) SceneLoader::instance->LoadScene(scene, true);
  else engine::log::Error("gacha: no SceneLoader; cannot open {}", scene);
}
}  // namespace

void GachaSceneController::OnMenuClick() { Leave("SelectMod"); }
void GachaSceneController::OnBackClick() { Leave("TestScene"); }

void GachaTokenController::UpdateCoin() {
  if (txtCoin) txtCoin->text = std::to_string(GameConfig::Coin);
}

void GachaTokenController::OnGetCoinClick() { PopupManager::Ensure().ShowMoreCoinPopup(); }

void GachaTokenController::Awake() {
  Signals::Get<UpdateCoinSignal>().Listen(this, &GachaTokenController::UpdateCoin, engine::Until::Destroyed);
  Signals::Get<NotEnoughCoinSignal>().Listen(this, &GachaTokenController::OnGetCoinClick, engine::Until::Destroyed);
}
