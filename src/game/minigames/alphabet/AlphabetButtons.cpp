/*
 * Turns taps into scene changes: Start hands OnClick to Bind, which attaches it to the node's
 * Button, and OnClick reaches Open after a log entry or through an ad's callback.
 */
#include "game/minigames/alphabet/AlphabetButtons.h"

#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameUtils.h"
#include "game/economy/AdNetworkManager.h"
#include "game/startup/SceneLoader.h"

namespace {

void Bind(engine::Component& c, std::function<void()> fn) {
  // On a node without a Button nothing is bound, and taps never reach the component.
  if (auto* b = c.node().GetComponent<engine::ui::Button>()) b->onClick.AddListener(std::move(fn));
}

void Open(const char* scene) {
  // Without a scene loader the request is dropped silently.
  if (SceneLoader::instance) SceneLoader::instance->LoadScene(scene, true);
}

}  // namespace

void AlphabetGameButton::Start() {
  Bind(*this, [this] { OnClick(); });
}

void AlphabetGameButton::OnClick() {
  GameUtils::LogDesignEvent("log_open_alphabet_game");
  Open("AlphabetGame");
}

void AlphabetTestButton::Start() {
  Bind(*this, [this] { OnClick(); });
}

void AlphabetTestButton::OnClick() {
  GameUtils::LogDesignEvent("log_open_ALS");
  Open("MainSceneAlphabetTestSound");
}

void AlphabetHomeButton::Start() {
  Bind(*this, [this] { OnClick(); });
}

void AlphabetHomeButton::OnClick() {
  // The load is passed on as a callback, so the scene changes only when the ad manager runs it.
  AdNetworkManager::Instance()->ShowInterstitialAd(engine::WhileAlive(*this, [] { Open("SelectMod"); }),
                                                   "alphabet_test_voice_home_button");
}

bool AddAlphabetEntryButton(engine::Node& button, const std::string& scene) {
  // The scene name must match exactly, case included.
  if (scene == "AlphabetGame") return button.AddComponent<AlphabetGameButton>() != nullptr;
  if (scene == "MainSceneAlphabetTestSound") return button.AddComponent<AlphabetTestButton>() != nullptr;
  return false;
}
