#pragma once
// One headless start of the game, driven through the runtime the way the application drives it: a
// data folder with the store file and analytics.jsonl, a content folder whose pack may hold a
// mod-switch document, a settings folder, the application's frame (tests/support/FrameHarness.h), and
// the game's scenes.
// Run() starts at the start-up scene and returns once the hand-over reached its scene (or the
// virtual time ran out).
#include "support/FrameHarness.h"
#include "engine/assets/RemoteCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Lockstep.h"
#include "engine/loop/ScriptProbes.h"
#include "engine/net/Http.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/services/AdService.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/JsonlAnalytics.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "game/core/GameConfig.h"
#include "game/framework/Signals.h"
#include "game/scenes/GameScenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

class StartupRun {
 public:
  StartupRun() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() /
           ("beatbout-startup-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    for (const char* d : {"data", "content/pack", "settings"}) std::filesystem::create_directories(root / d);
    options.contentRoots = {(root / "content").string()};
    options.settingsFolder = root / "settings";
  }
  ~StartupRun() {
    engine::SetLockstep(false);
    engine::log::SetListener({});
    engine::services::SetAnalytics(std::make_unique<engine::services::NullAnalytics>());
    engine::store::SetPrefs(engine::store::PreferenceStore::InMemory());
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  void Write(const std::filesystem::path& rel, const std::string& text) const {
    std::filesystem::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  void Document(const std::string& text) const { Write("content/pack/mod-switch.txt", text); }

  // Runs start-up until `scene` is active (and one frame more), at most maxSeconds of virtual time.
  // With a script (scenario steps), runs until the script quits instead; scriptFailure tells why it failed.
  bool Run(const std::string& scene = "SelectMod", double maxSeconds = 20, const std::string& script = "") {
    namespace platform = engine::platform;
    engine::log::SetListener([this](engine::log::Level, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
    engine::store::SetPrefs(engine::store::PreferenceStore::Open(root / "data/prefs.sqlite"));
    engine::services::Device().version = "0.1.0";

    platform::Runtime::Options o;
    o.maxSeconds = maxSeconds;
    testsupport::FrameHarness frames(o, false);  // the run starts at the runtime's first frame
    auto& rt = frames.Runtime();
    engine::SetLockstep(true);  // the hub's first preview decodes in step with the clock
    engine::services::SetAnalytics(std::make_unique<engine::services::JsonlAnalytics>(
        root / "data", [] { return platform::Runtime::Instance().Time().realTime; }));

    int after = -1;
    platform::ScriptRunner runner;
    if (script.empty()) {
      rt.AddHook(platform::Phase::FrameStart, [&after, scene] {
        if (engine::SceneManager::Instance().ActiveSceneName() == scene && ++after >= 1)
          platform::Runtime::Instance().RequestQuit();
      });
    } else {
      std::string error;
      if (!runner.LoadText(script, "script", error)) scriptFailure = error;
      runner.SetProbes(engine::loop::MakeScriptProbes());  // the application's probes
      runner.Attach();
    }

    RegisterGameScenes(options);
    engine::SceneManager::Instance().LoadScene(FirstSceneName());
    frames.RunToQuit();
    if (!script.empty() && scriptFailure.empty()) {
      if (runner.Failed()) scriptFailure = runner.FailureMessage();
      else if (!runner.Finished()) scriptFailure = "the script did not finish";
    }
    reached = engine::SceneManager::Instance().ActiveSceneName();
    // The active mod list the hub was handed, in order.
    modListText.clear();
    for (const auto& mod : GameConfig::listMod) modListText += (modListText.empty() ? "" : ", ") + mod;
    rt.Shutdown();  // scenes, the persistent scene and the hooks
    // Every listener belonged to a component of those scenes: none is left behind.
    EXPECT_EQ(Signals::TotalListenerCount(), 0);
    engine::store::Prefs().Commit();
    engine::store::SetPrefs(engine::store::PreferenceStore::InMemory());
    engine::services::SetAnalytics(std::make_unique<engine::services::NullAnalytics>());
    engine::log::SetListener({});
    return script.empty() ? reached == scene : scriptFailure.empty();
  }

  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  bool Logged(const std::string& line) {
    for (const auto& l : Lines())
      if (l == line) return true;
    return false;
  }
  bool LoggedStart(const std::string& prefix) {
    for (const auto& l : Lines())
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
  std::vector<std::string> AnalyticsLines() const {
    std::ifstream in(root / "data/analytics.jsonl");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  std::filesystem::path root;
  GameOptions options;
  std::string reached;
  std::string modListText;
  std::string scriptFailure;

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};
