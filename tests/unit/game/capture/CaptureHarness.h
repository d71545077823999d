#pragma once
// A recording scene built by its real builder and stepped frame by frame on a virtual clock: a fresh
// store, the playground tests' small content as built-in resources with a chart whose opponent
// sings two phrases, the content loaders in the persistent scene, and "demise" (Door: Rush) selected.
//
//   opponent group 0: left 1.0 s, down 1.5 s (held 0.6 s), up 2.0 s      (taps last 0.5 s)
//   opponent group 1: right 4.0 s, left 4.5 s                           (both tracks 8 s long)
// The mod "Alphabet" before "Door" has songs without content here: moving to them shows what a
// scene does without its chart, tracks and character.
#include "unit/game/core/TempPrefs.h"
#include "support/FrameHarness.h"
#include "unit/game/playground/PlaygroundContent.h"

#include "engine/assets/RemoteCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/core/Lockstep.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "game/battle/AnimCharacter.h"
#include "game/capture/CaptureNames.h"
#include "game/capture/CaptureScenes.h"
#include "game/content/ContentLoaders.h"
#include "game/content/ContentPopups.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/ModsConfig.h"
#include "game/popups/PopupLoading.h"
#include "game/popups/PopupManager.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

class CaptureHarness {
 public:
  CaptureHarness() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("beatbout-capture-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    playground_test::WriteContent(root_ / "builtin");
    std::ofstream(root_ / "builtin/Prefabs/Data/demise.json")
        << R"({"song": {"song": "demise", "bpm": 120, "speed": 2, "notes": [)"
           R"({"mustHitSection": false, "sectionNotes": [[1000, 0, 0], [1500, 1, 600], [2000, 2, 0]]},)"
           R"({"mustHitSection": true, "sectionNotes": [[3000, 0, 0]]},)"
           R"({"mustHitSection": false, "sectionNotes": [[4000, 3, 0], [4500, 0, 0]]}]}})";
    engine::assets::Resources::Instance().SetRoot(root_ / "builtin");
    GameUtils::SetIconLibraryLoader({});
    engine::SetLockstep(true);
    engine::ui::Canvas::SetScreenSize(1080, 1920);
    ModsConfig::ClearActive();
    ModsConfig::AddMod("Alphabet");
    ModsConfig::AddMod("Door");
    GameConfig::SelectingSongId = {1, 0};  // "demise"
    GameConfig::CurrentTestData = {};
    UsePopupHostForContent();
    RegisterCaptureScenes();
  }
  ~CaptureHarness() {
    engine::input::Input::Instance().BeginFrame({});
    GameConfig::CurrentTestData = {};
    SetContentPopups(nullptr);
    engine::SetLockstep(false);
    engine::assets::Resources::Instance().SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // The loaders, then the scene; runs until its content is in.
  void Open(const char* scene, double seconds = 0.5) {
    CreateContentLoaders();
    engine::SceneManager::Instance().LoadScene(scene);
    Run(seconds);
  }

  // One frame; `keys` are pressed (and released) in it, stamped where the last frame left the clock.
  void Frame(std::vector<std::string> keys = {}, double dt = 1.0 / 60) {
    for (auto& k : keys) {
      frames.Inject({engine::input::EventType::KeyDown, engine::Time().realTime, k});
      frames.Inject({engine::input::EventType::KeyUp, engine::Time().realTime, k});
    }
    frames.Frame(dt);
  }
  void Press(const std::string& key) { Frame({key}); }
  void Run(double seconds, double dt = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += dt) Frame({}, dt);
  }

  static engine::Node* Find(const std::string& name) { return engine::SceneManager::Instance().Find(name); }
  template <typename T>
  static T& Controller() {
    return *Find(capturenames::kController)->GetComponent<T>();
  }
  static bool Shown(const std::string& name) {
    engine::Node* n = Find(name);
    return n && n->ActiveInHierarchy();
  }

  TempPrefs prefs;
  testsupport::FrameHarness frames;

 private:
  std::filesystem::path root_;
};
