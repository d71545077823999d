#pragma once
// The playground scene built by its real builder and stepped frame by frame on the headless runtime: a
// fresh store file, the content of PlaygroundContent.h as built-in resources, the content loaders
// and the popup host in the persistent scene, the advertisement manager in test mode (rewards at
// once), and "demise" (Door: Rush against BF) selected.
#include "support/FrameHarness.h"
#include "unit/game/core/TempPrefs.h"
#include "unit/game/playground/PlaygroundContent.h"

#include "engine/assets/Resources.h"
#include "engine/core/Lockstep.h"
#include "engine/scene/Node.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/battle/AnimCharacter.h"
#include "game/content/ContentLoaders.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "game/content/ContentPopups.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/ModsConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/economy/AdNetworkManager.h"
#include "game/playground/CharController.h"
#include "game/playground/Test1Controller.h"
#include "game/playground/TestScene.h"
#include "game/playground/TestSceneController.h"
#include "game/popups/PopupLoading.h"
#include "game/popups/PopupManager.h"
#include "game/popups/RewardPopupController.h"

#include <filesystem>
#include <string>

#include <unistd.h>

class PlaygroundHarness {
 public:
  // With `builtin`, that content folder instead of the small one written here; `songIndex` picks
  // the song of the Door mod (0 "demise", 1 "rushing").
  explicit PlaygroundHarness(const std::filesystem::path& builtin = {}, int songIndex = 0) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("beatbout-playground-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    if (builtin.empty()) playground_test::WriteContent(root_ / "builtin");
    engine::assets::Resources::Instance().SetRoot(builtin.empty() ? root_ / "builtin" : builtin);
    GameUtils::SetIconLibraryLoader({});
    engine::SetLockstep(true);  // frames step a virtual clock: decodes keep in step
    engine::ui::Canvas::SetScreenSize(1080, 1920);
    ModsConfig::ClearActive();
    ModsConfig::AddMod("Alphabet");
    ModsConfig::AddMod("Door");
    GameConfig::SelectingSongId = {1, songIndex};
    GameConfig::TurnOnBf = GameConfig::TurnOnBgMusic = GameConfig::OnTest2 = false;
    GameConfig::BattleAsDad = false;
    GameConfig::LastScene = "SelectMod";
    GameConfig::Coin = 5;
    GameConfig::CurrentTestData = {};
    GameConfig::listPlayingDadSectionIdx.clear();  // the run's memory of Test2's sections
    GameConfig::listPlayingBfSectionIdx.clear();
    Test1Controller::selectingDirect = 0;
    UsePopupHostForContent();
    // What start-up writes for every song: note 0 of each direction, one copy, effect 0.
    const std::string song = Song();
    for (const char* side : {"True", "False"})
      for (int d = 0; d < 4; ++d)
        Pelm::PelmPlayerPrefs::SetBool(Pelm::BoolPrefs::UNLOCK_NOTE_TEST,
                                       std::string(side) + "_" + std::to_string(d) + "_" + song + "_0", true);
    Pelm::PelmPlayerPrefs::SetBool(Pelm::BoolPrefs::UNLOCK_CHAR_NUMBER, "1_" + song, true);
    Pelm::PelmPlayerPrefs::SetBool(Pelm::BoolPrefs::UNLOCK_CHAR_EFFECT, "0_" + song, true);
  }
  ~PlaygroundHarness() {
    GameConfig::CurrentTestData = {};
    SetContentPopups(nullptr);
    GameUtils::SetIconLibraryLoader({});
    engine::SetLockstep(false);
    engine::assets::Resources::Instance().SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // The persistent objects, then the scene; runs until the content is in (or `seconds` passed).
  // With testAds, advertisements are in test mode (rewards at once); otherwise the ad service the
  // test set plays them.
  void Open(double seconds = 1.5, bool testAds = true) {
    CreateContentLoaders();
    playground_test::ShipSecondSong();
    PopupManager::Ensure();
    auto* ads = AdNetworkManager::Instance();
    ads->isTest = testAds;
    engine::SceneManager::Instance().Register("TestScene", BuildTestScene);
    engine::SceneManager::Instance().LoadScene("TestScene");
    Run(seconds);
  }

  void Frame(double dt = 1.0 / 60) { frames.Frame(dt); }
  void Run(double seconds, double dt = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
  }

  static engine::Node* Find(const char* name) { return engine::SceneManager::Instance().Find(name); }
  static TestSceneController& Host() { return *Find("TestSceneController")->GetComponent<TestSceneController>(); }
  static Test1Controller& Test1() { return *Host().test1; }
  static CharController& Stage() { return *Host().charController; }
  static engine::ui::Text& Text(const char* name) { return *Find(name)->GetComponent<engine::ui::Text>(); }
  static bool Shown(const char* name) {
    engine::Node* n = Find(name);
    return n && n->ActiveInHierarchy();
  }
  static std::string Song() { return GameConfig::GetCurrentSong(); }
  static bool Bool(Pelm::BoolPrefs key) { return Pelm::PelmPlayerPrefs::GetBool(key, Song(), false); }
  static int Int(Pelm::IntPrefs key) { return Pelm::PelmPlayerPrefs::GetInt(key, -1, Song()); }
  // The pose each visible copy of the shown character plays.
  static std::string Pose() {
    for (AnimCharacter* c : *Stage().listAnim)
      if (c->node().ActiveInHierarchy()) return c->statePlaying;
    return "<none shown>";
  }
  static bool RewardPopupShowing() {
    return PopupManager::Instance && PopupManager::Instance->rewardPopup &&
           PopupManager::Instance->rewardPopup->IsShowing();
  }

  // Taps an arrow (press) and lets `seconds` pass.
  void Sing(int direction, double seconds = 0) {
    Test1().OnVoiceClick(direction);
    if (seconds > 0) Run(seconds);
  }

  TempPrefs prefs;
  testsupport::FrameHarness frames;  // declared after the store: the scenes go first

 private:
  std::filesystem::path root_;
};
