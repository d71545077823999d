#include "game/scenes/GameScenes.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/BattleScene.h"
#include "game/core/SceneLoader.h"
#include "game/core/StartupConfig.h"
#include "game/economy/AdNetworkManager.h"
#include "game/economy/GachaScene.h"
#include "game/economy/HouseAdList.h"
#include "game/framework/Settings.h"
#include "game/playground/TestScene.h"
#include "game/scenes/SceneBuilders.h"
#include "game/selection/SelectModScene.h"

namespace {

GameOptions& Options() {
  static GameOptions options;
  return options;
}

// The first content folder that holds built-in resources ("" when none does).
std::filesystem::path BuiltinFolder(const std::vector<std::string>& roots) {
  std::error_code ec;
  for (const std::string& root : roots) {
    if (root.find("://") != std::string::npos) continue;
    const auto dir = std::filesystem::path(root) / "builtin";
    if (std::filesystem::is_directory(dir, ec)) return dir;
  }
  return {};
}

}  // namespace

void RegisterGameScenes(const GameOptions& options) {
  Options() = options;
  Vask::Settings::SetFolder(options.settingsFolder);

  StartupConfig config = StartupConfig::Resolve(Vask::Settings::Read("startup"), options.switchUrl, options.contentRoots);
  config.scene = options.scene.empty() ? "SelectMod" : options.scene;
  config.song = options.song;
  config.asDad = options.asDad;
  StartupConfig::Current() = config;
  engine::log::Info("start-up: mod-switch document {}", config.switchUrl);

  // The built-in resources: where the application put them, else the first content folder's builtin/.
  auto& resources = engine::assets::Resources::Instance();
  if (resources.Root().empty()) {
    const std::filesystem::path builtin = BuiltinFolder(options.contentRoots);
    if (builtin.empty()) engine::log::Warn("no built-in resources in the content folders; icons and pictures stay empty");
    else resources.SetRoot(builtin);
  }
  HouseAdList::Offer();

  SceneLoader::SetInterstitialStep([](std::function<void()> done) {
    AdNetworkManager::Instance()->ShowInterstitialAd(std::move(done), "", false);
  });

  auto& scenes = engine::SceneManager::Instance();
  scenes.Register(FirstSceneName(), BuildStartScene);
  RegisterSelectModHub();
  RegisterTestScene();
  RegisterBattleScene();
  RegisterGachaScene();
}

const char* FirstSceneName() { return "StartScene"; }

const GameOptions& CurrentGameOptions() { return Options(); }
