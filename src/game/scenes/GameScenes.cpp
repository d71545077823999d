/*
 * Fills in the state the scenes rely on and then registers their builders. RegisterGameScenes
 * stores the options and the settings folder first, because every later settings read goes through
 * that folder. Content limits, start-up configuration, resource root and the loader's ad and error
 * steps follow, and scene registration comes last, so a builder finds them in place.
 * CurrentGameOptions returns a reference to the same stored copy.
 */
#include "game/scenes/GameScenes.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/BattleScene.h"
#include "game/battle/CalibrationScreen.h"
#include "game/capture/CaptureScenes.h"
#include "game/economy/AdNetworkManager.h"
#include "game/economy/GachaRules.h"
#include "game/economy/GachaScene.h"
#include "game/economy/HouseAdList.h"
#include "game/framework/Settings.h"
#include "game/minigames/alphabet/AlphabetScenes.h"
#include "game/minigames/dotgame/DotGameScene.h"
#include "game/playground/TestScene.h"
#include "game/popups/PopupManager.h"
#include "game/scenes/SceneBuilders.h"
#include "game/selection/SelectModScene.h"
#include "game/settings/SettingsPanel.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/StartupConfig.h"

namespace {

GameOptions& Options() {
  static GameOptions options;
  return options;
}

// The first content folder that holds built-in resources ("" when none does).
std::filesystem::path BuiltinFolder(const std::vector<std::string>& roots) {
  std::error_code ec;
  for (const std::string& root : roots) {
    // Addresses cannot be tested as directories, so only local folders count; the error code keeps
    // an unreadable path from throwing and simply moves on to the next root.
    if (root.find("://") != std::string::npos) continue;
    const auto dir = std::filesystem::path(root) / "builtin";
    if (std::filesystem::is_directory(dir, ec)) return dir;
  }
  return {};
}

// Limits on what downloaded or modded content may ask of the device.
void ApplyContentLimits(const Vask::Settings& settings) {
  const double pixels = settings.GetNumber("maxPicturePixels", double(engine::render::Bitmap::kDefaultMaxPixels));
  // The range is checked on the double, before the cast, so negative, huge or NaN values reach the
  // error branch and leave the limit unset. A fraction is cut off: 1.9 becomes 1.
  if (pixels >= 1 && pixels <= 16384.0 * 16384.0) {
    engine::render::Bitmap::SetMaxPixels(static_cast<uint64_t>(pixels));
  } else {
    engine::log::Error("settings content: \"maxPicturePixels\" must be 1 to 268435456; using {}",
                       engine::render::Bitmap::kDefaultMaxPixels);
  }
}

}  // namespace

void RegisterGameScenes(const GameOptions& options) {
  Options() = options;
  Vask::Settings::SetFolder(options.settingsFolder);
  ApplyContentLimits(Vask::Settings::Read("content"));

  StartupConfig config =
      StartupConfig::Resolve(Vask::Settings::Read("startup"), options.switchUrl, options.contentRoots);
  config.scene = options.scene.empty() ? "SelectMod" : options.scene;
  config.song = options.song;
  config.asDad = options.asDad;
  // Current() receives a copy, so scene, song and asDad must be filled in before this line.
  StartupConfig::Current() = config;
  engine::log::Info("start-up: mod-switch document {}", config.switchUrl);

  // The built-in resources: where the application put them, else the first content folder's builtin/.
  auto& resources = engine::assets::Resources::Instance();
  if (resources.Root().empty()) {
    const std::filesystem::path builtin = BuiltinFolder(options.contentRoots);
    if (builtin.empty())
      engine::log::Warn("no built-in resources in the content folders; icons and pictures stay empty");
    else resources.SetRoot(builtin);
  }
  HouseAdList::Offer();
  SettingsPanel::SetCalibrationOpener([] { battle::OpenCalibration(); });
  // Only the low 32 bits of the seed count: 4294967297 draws like 1. Without a seed the default
  // generator is left alone.
  if (options.randomSeed) GachaRandom::Default() = GachaRandom::Seeded(static_cast<uint32_t>(*options.randomSeed));

  // The manager is looked up when the step runs, not here, since the start scene creates it only
  // when that scene is built.
  SceneLoader::SetInterstitialStep(
      [](std::function<void()> done) { AdNetworkManager::Instance()->ShowInterstitialAd(std::move(done), "", false); });
  SceneLoader::SetLoadErrorStep(
      [](std::function<void()> ok) { PopupManager::Ensure().ShowLoadError("", std::move(ok)); });

  auto& scenes = engine::SceneManager::Instance();
  scenes.Register(FirstSceneName(), BuildStartScene);
  RegisterSelectModHub();
  RegisterTestScene();
  RegisterBattleScene();
  RegisterGachaScene();
  RegisterCaptureScenes();
  RegisterAlphabetScenes();
  RegisterDotGameScenes(options.dataFolder);
}

const char* FirstSceneName() { return "StartScene"; }

const GameOptions& CurrentGameOptions() { return Options(); }
