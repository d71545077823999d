#include "App.h"

#include "Engine.h"
#include "Showcase.h"

#include "engine/loop/ScriptProbes.h"
#include "game/charts/ChartInspect.h"
#include "game/content/ContentLoaders.h"
#include "game/core/GameConfig.h"
#include "game/framework/Device.h"
#include "game/scenes/GameScenes.h"
#include "game/settings/SettingsPanel.h"
#include "pack/PackBuild.h"

#include "engine/core/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/SceneManager.h"

#include <iostream>

namespace app {

namespace {

// After the last frame: the script's verdict, the final screenshot, the store's last commit.
int FinishGame(const Options& options, engine::platform::ScriptRunner& script, int status) {
  if (script.Failed()) {
    std::cerr << script.FailureMessage() << "\n";
    status = 1;
  }
  if (!options.screenshot.empty()) {
    if (QueueScreenshot(options.screenshot)) RenderNow();
    else engine::log::Warn("--screenshot needs rendering; none was available");
  }
  // A headless run that could not save what it did has not done it.
  if (!StopEngine() && options.headless && status == 0) status = 1;
  return status;
}

}  // namespace

int RunGame(const Options& options) {
  // Kept for the whole run: in the browser the frames run after this function has returned.
  static engine::platform::ScriptRunner script;
  if (!options.script.empty()) {
    std::string error;
    if (!script.Load(options.script, error)) {
      std::cerr << "beatbout: " << error << "\n";
      return 2;
    }
  }
  static EngineSetup setup;
  if (!StartEngine(options, setup, script.TakesScreenshots())) return 1;
  RegisterShowcase();
  LoadPlayerSettings();  // volumes, keys and scrolling as the player left them
  GameOptions game;
  game.switchUrl = options.switchUrl;
  // Content roots hold pack/ (and builtin/): the local folder, or the address above a remote pack.
  if (!setup.contentDir.empty()) {
    game.contentRoots.push_back(setup.contentDir.string());
  } else if (std::string url = setup.packUrl; !url.empty()) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    if (url.size() > 5 && url.compare(url.size() - 5, 5, "/pack") == 0)
      game.contentRoots.push_back(url.substr(0, url.size() - 5));
  }
  game.settingsFolder = setup.settingsDir;
  game.dataFolder = setup.dataDir;
  game.offline = options.offline;
  game.scene = options.scene;
  game.song = options.song;
  game.asDad = options.asDad;
  if (options.headless) game.randomSeed = options.seed;  // scripted runs draw the same prizes every time
  RegisterGameScenes(game);
  ConnectContentLoaders();
  // The framework's object files live in the data folder; their secrets must be usable before any opens.
  Vask::Device::SetDataFolder(setup.dataDir);
  if (std::string why = Vask::Device::instance().SettingsError(); !why.empty()) {
    std::cerr << "beatbout: " << why << "\n";
    StopEngine();
    return 2;
  }
  std::string first = FirstSceneName();
  if (!options.scene.empty() && !engine::SceneManager::Instance().IsRegistered(options.scene)) {
    std::cerr << "beatbout: unknown scene '" << options.scene << "'\n";
    StopEngine();
    return 2;
  }
  // The engine showcase opens directly (it is not part of the game's flow).
  if (options.scene == "Showcase") first = "Showcase";

  if (!options.script.empty()) {
    script.SetProbes(engine::loop::MakeScriptProbes(QueueScreenshot));
    script.Attach();
  }

  engine::SceneManager::Instance().LoadScene(first);
  static int status;
  status = 0;
  engine::platform::Runtime::Instance().RunThen([options](int ran) {
    status = FinishGame(options, script, ran);
#ifdef __EMSCRIPTEN__
    engine::log::Info("run finished with exit status {}", status);  // what the page waits for
#endif
  });
  return status;
}

int RunChartInspect(const ChartInspect& args, const Options&) {
  ChartInspectArgs a;
  a.file = args.file;
  a.reader = args.reader == "test"    ? ChartReaderKind::Test
             : args.reader == "first" ? ChartReaderKind::First
                                      : ChartReaderKind::Battle;
  a.song = args.song;
  a.songName = GameConfig::ParseSongname(args.song);
  a.dadKey = args.dad.empty() ? GameConfig::GetDadBySong(args.song) : args.dad;
  a.listCharToSwap.assign(GameConfig::listCharToSwap.begin(), GameConfig::listCharToSwap.end());
  return ::RunChartInspect(a, std::cout, std::cerr);
}

int RunPackBuild(const PackBuild& args) { return pack::RunPackBuild(args.source, args.out, std::cout); }

}  // namespace app
