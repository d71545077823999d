// The playground played as a player would, on the runtime with a headless script: start-up with the
// store file and the analytics file in a data folder, the hand-over straight to "TestScene" with
// "demise" selected, taps through the event system, advertisements in test mode. The run sings 100
// notes to the music, 150 more to the swap, buys the battle with a (test-mode) video, goes through
// the wheel to the battle and back, and checks what reached the store file.
#include "support/FrameHarness.h"
#include "unit/game/playground/PlaygroundContent.h"

#include "engine/assets/RemoteCatalog.h"
#include "engine/audio/VirtualAudioDevice.h"
#include "engine/render/Material.h"
#include "engine/core/Log.h"
#include "engine/core/Lockstep.h"
#include "engine/loop/ScriptProbes.h"
#include "engine/net/Http.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/JsonlAnalytics.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/content/ContentLoaders.h"
#include "game/content/ContentPopups.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/battle/AnimCharacter.h"
#include "game/playground/CharController.h"
#include "game/playground/Test3CharNumber.h"
#include "game/playground/TestScene.h"
#include "game/popups/FortuneWheel.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/SceneLoader.h"
#include "game/ui/UiBuild.h"
#include "support/StoreRows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::platform::Phase;
using engine::platform::Runtime;

std::map<std::string, std::string> StoreRows(const fs::path& file) { return testsupport::StoreValues(file); }

// The battle as far as this run needs it: it closes the loading overlay and offers the way back.
void BuildBattleStandIn(engine::Scene& scene) {
  engine::Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  struct Arrive : engine::Component {
    void Start() override { SceneLoader::instance->UnLoad(); }
  };
  canvas->AddComponent<Arrive>();
  // The script finds this button by its node name, so the name here and in the script must match.
  gameui::AddButton(canvas, "BtnBackToPlayground", {0.5f, 0.5f}, {400, 160}, {0, 0}, nullptr, "BACK", 50)
      ->onClick.AddListener([] { SceneLoader::instance->LoadScene("TestScene", true); });
}

// Where the vocal track stood as a frame's audio was mixed.
struct AudioStep {
  int64_t frame;  // frames mixed before this frame's audio
  double track;   // the vocal's position then, seconds
  bool playing;
};

class PlaygroundRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal clears what an earlier process with the same id left.
    root = fs::temp_directory_path() / ("beatbout-playground-run-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The folders come first because an ofstream creates none: without settings the JSON below
    // would silently not be written.
    for (const char* d : {"data", "content/pack", "settings"}) fs::create_directories(root / d);
    playground_test::WriteContent(root / "content/builtin");
    std::ofstream(root / "settings/AdNetworkManager.json") << R"({"appKeyAndroid": "", "isTest": true})";
    options.contentRoots = {(root / "content").string()};
    options.settingsFolder = root / "settings";
    options.scene = "TestScene";
    options.song = "demise";
    // With a fixed draw each of the three rewards pays the same, which is why the script can
    // expect exactly 8, 11 and 14 coins.
    FortuneWheel::SetRandom([](float lo, float hi) { return lo == 0 && hi == 100 ? 50.f : (lo + hi) / 2; });  // 3 coins
  }
  // Puts the process-wide services back to neutral ones for the next test. Analytics and store are
  // replaced before the folder goes, since both work on files inside it.
  void TearDown() override {
    engine::SetLockstep(false);
    FortuneWheel::SetRandom(nullptr);
    SetContentPopups(nullptr);
    TestData::SetUnloadUnusedAssets({});
    GameUtils::SetIconLibraryLoader({});
    engine::services::SetAnalytics(std::make_unique<engine::services::NullAnalytics>());
    engine::store::SetPrefs(engine::store::PreferenceStore::InMemory());
    // The error_code overload reports a failed removal without throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // Runs start-up and the script on the runtime, as the application wires them.
  void Run(const std::string& script) {
    mix.clear();
    steps.clear();
    engine::store::SetPrefs(engine::store::PreferenceStore::Open(root / "data/prefs.sqlite"));
    engine::services::Device().version = "0.1.0";
    Runtime::Options o;
    o.maxSeconds = 200;
    testsupport::FrameHarness frames(o, false);  // the run starts at the runtime's first frame
    auto& rt = frames.Runtime();
    engine::SetLockstep(true);  // the virtual clock must not outrun the song's decode
    engine::services::SetAnalytics(std::make_unique<engine::services::JsonlAnalytics>(
        root / "data", [] { return Runtime::Instance().Time().realTime; }));
    engine::ui::Canvas::SetScreenSize(1080, 1920);

    auto* mixer = dynamic_cast<engine::audio::VirtualAudioDevice*>(&engine::sound::System().Device());
    if (mixer) {
      mixBase = mixer->FramesRendered();
      mixer->SetCapture(&mix);
    }
    rt.AddHook(Phase::FrameStart, [this, mixer] {
      // Where the vocal track stands as this frame's audio is mixed (seeks happen in the updates,
      // after the mix).
      if (mixer)
        if (engine::Node* n = engine::SceneManager::Instance().Find("Voice"))
          if (auto* voice = n->GetComponent<engine::sound::AudioSource>())
            steps.push_back({mixer->FramesRendered() - mixBase, voice->Time(), voice->IsPlaying()});
    });
    rt.AddHook(Phase::FrameStart, [this] {
      auto& sm = engine::SceneManager::Instance();
      if (sm.ActiveSceneName() != "TestScene") return;
      if (baseline.empty()) baseline = StoreRows(root / "data/prefs.sqlite");  // what start-up wrote
      if (engine::Node* stage = sm.Find("Stage"))
        if (auto* chars = stage->GetComponent<CharController>()) {
          shownCopies = chars->VisibleCount();
          copyMaterials.clear();
          for (auto* list : {&chars->listDadAnim, &chars->listBFAnim})
            for (AnimCharacter* copy : *list)
              if (auto* sr = copy->node().GetComponent<engine::ui::SpriteRenderer>(); sr && sr->material)
                copyMaterials.insert(sr->material->Name());
        }
      for (int n = 1; n <= 5; ++n)
        if (engine::Node* item = sm.Find(("Test3Copies_" + std::to_string(n)).c_str());
            item && item->ActiveInHierarchy())
          if (auto* copies = item->GetComponent<Test3CharNumber>(); copies && copies->select->ActiveSelf())
            chosenCopies = n;
      if (engine::Node* inst = sm.Find("Inst"))
        if (auto* source = inst->GetComponent<engine::sound::AudioSource>(); source && source->Clip()) {
          const bool unlocked = engine::store::Prefs().GetInt("UNLOCK_BGM_TEST1_demise", 0) == 1;
          (unlocked ? volumeUnlocked : volumeLocked).insert(source->Volume());
        }
    });

    engine::platform::ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.LoadText(script, "playground.txt", error)) << error;
    runner.SetProbes(engine::loop::MakeScriptProbes());  // the application's probes
    runner.Attach();

    RegisterGameScenes(options);
    RegisterTestScene();
    engine::SceneManager::Instance().Register("BattleScene", BuildBattleStandIn);
    ConnectContentLoaders();
    playground_test::ShipSecondSong();
    engine::SceneManager::Instance().LoadScene(FirstSceneName());
    frames.RunToQuit();
    failure = runner.Failed() ? runner.FailureMessage() : runner.Finished() ? "" : "the script did not finish";
    rt.Shutdown();
    if (mixer) {
      sampleRate = mixer->SampleRate();
      mixer->SetCapture(nullptr);
    }
    engine::store::Prefs().Commit();
    engine::store::SetPrefs(engine::store::PreferenceStore::InMemory());
  }

  fs::path root;
  GameOptions options;
  std::string failure;
  std::map<std::string, std::string> baseline;
  std::set<float> volumeLocked, volumeUnlocked;
  // The audio the virtual device mixed (interleaved stereo) and, per frame, where the vocal stood.
  std::vector<float> mix;
  std::vector<AudioStep> steps;
  int64_t mixBase = 0;  // frames the device had mixed when the capture began
  int sampleRate = 48000;
  // The stage at the last frame of the playground: copies shown, materials on every copy.
  int shownCopies = -1;
  std::set<std::string> copyMaterials;
  int chosenCopies = -1;  // the copies item Test3 shows as chosen
};

std::string Repeat(const std::string& lines, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += lines;
  return out;
}

TEST_F(PlaygroundRun, SingingToTheMusicAndTheSwapThenTheBattleAndBack) {
  // A new screen shows the music's progress with a decimal, 0.0%, while singing shows it without
  // one, 99%.
  std::string script = R"(
wait-scene TestScene 20
wait 1.5                                   # the content loads behind the overlay
expect-text TxtBgmProgress 0.0%
expect-text TxtTestChar TEST BF
tap BtnUnlockPlay                          # too early: a hint, nothing else
wait 0.3
)";
  // 49 rounds of two taps make 98 notes; BtnNote1 below is the 99th and the BtnNote0 after it the
  // 100th, which opens the music.
  script += Repeat("tap BtnNote0\nwait 0.05\ntap BtnNote2\nwait 0.05\n", 49);
  script += R"(
tap BtnNote1
wait 0.05
expect-text TxtBgmProgress 99%
tap BtnNote0
wait 0.3
expect-text RewardTitle NEW ITEM UNLOCKED
expect-text TxtBgmStatus BGM ON
expect-pref UNLOCK_BGM_TEST1_demise 1
tap RewardBtnOk
wait 0.3
expect-text TxtCoin 8
)";
  // 149 of the swap's 150 notes give 99.33, shown as 99.3%; the single tap that follows opens it.
  // No notes are sung after that, so the battle's counter stays 0 when the video buys it.
  script += Repeat("tap BtnNote2\nwait 0.05\n", 149);
  script += R"(
expect-text TxtBfProgress 99.3%
tap BtnNote2
wait 0.3
expect-pref UNLOCK_BF_TEST1_demise 1
expect-text TxtTestChar TEST DAD           # the swap shows the bf at once
expect-text RewardTitle NEW ITEM UNLOCKED
tap RewardBtnOk
wait 0.3
expect-text TxtCoin 11
tap BtnUnlockPlay                          # now a (test-mode) video buys the battle
wait 1
tap BtnSkip
wait 0.3
expect-text RewardTitle UNLOCK BATTLE REWARD
expect-text TxtTokenReward + 3
tap RewardBtnOk
wait 0.3
expect-text TxtCoin 14
expect-pref UNLOCK_PLAY_TEST1_demise 1
tap BtnPlay
wait-scene BattleScene 10
expect-pref TEST1_PROGRESS_demise 100
expect-pref TEST1_BF_PROGRESS_demise 150
expect-pref TEST1_BATTLE_PROGRESS_demise 0
wait 1
tap BtnBackToPlayground
wait-scene TestScene 10
wait 1.5
expect-text TxtTestChar TEST DAD           # back from the battle: still the bf
expect-text TxtBgmStatus BGM ON
quit
)";
  Run(script);
  EXPECT_EQ(failure, "");

  const auto rows = StoreRows(root / "data/prefs.sqlite");
  // Keeps only keys that start-up had not written; a key already in the baseline is left out
  // whatever its value is now.
  std::map<std::string, std::string> added;
  for (const auto& [k, v] : rows)
    if (!baseline.count(k)) added[k] = v;
  const std::map<std::string, std::string> expected = {
      {"COIN", "14"},
      {"UNLOCK_BGM_TEST1_demise", "1"},
      {"UNLOCK_BF_TEST1_demise", "1"},
      {"UNLOCK_PLAY_TEST1_demise", "1"},
      // Written again as the scene closed at the end: the music's counter is no longer read once the
      // music is open, so the controller holds 0 for it; the swap's is read on every refresh.
      {"TEST1_PROGRESS_demise", "0"},
      {"TEST1_BF_PROGRESS_demise", "150"},
      {"TEST1_BATTLE_PROGRESS_demise", "0"},
  };
  // Comparing whole maps also fails on a key nobody expected, not just on a missing or wrong one.
  EXPECT_EQ(added, expected);
  // Equality with the one-element set also fails if no sample was taken at all. The check after it
  // only asks that full volume was seen, so other values may appear too.
  EXPECT_EQ(volumeLocked, std::set<float>{0.f}) << "the instrumental is silent while the music is locked";
  EXPECT_TRUE(volumeUnlocked.count(1.f)) << "and audible once it opened";
}

// How the sung notes sound in the mixed audio: every stretch of play starts on a note of the chart
// (a tap or auto-play seeks to one), and every note of the chart inside a stretch starts within 5 ms
// of where the track reaches its time. A note's onset is the first sample, searched from 10 ms
// before, that passes a quarter of the level over the note's first 10 ms (the vocal of "rushing" is
// silent between its notes).
struct Onsets {
  int stretches = 0, offNote = 0;  // stretches of play; of them, starting off every note of the chart
  int heard = 0;                   // notes found in the mix
  double worstMs = 0;
  std::vector<std::string> faults;
};

Onsets CheckOnsets(const std::vector<float>& mix, const std::vector<AudioStep>& steps, int rate,
                   const std::vector<double>& notes) {
  Onsets r;
  auto level = [&](int64_t f) {
    const auto i = static_cast<size_t>(f) * 2;
    return i + 1 < mix.size() ? std::max(std::fabs(mix[i]), std::fabs(mix[i + 1])) : 0.f;
  };
  const int64_t window = rate / 100;
  for (size_t k = 0; k + 1 < steps.size(); ++k) {
    const auto& s = steps[k];
    if (!s.playing) continue;
    const double span = static_cast<double>(steps[k + 1].frame - s.frame) / rate;
    const bool continues =
        k > 0 && steps[k - 1].playing &&
        std::fabs(steps[k - 1].track + static_cast<double>(s.frame - steps[k - 1].frame) / rate - s.track) < 1e-3;
    if (!continues) {
      ++r.stretches;
      if (std::none_of(notes.begin(), notes.end(), [&](double t) { return std::fabs(t - s.track) < 1e-3; })) {
        ++r.offNote;
        r.faults.push_back("play started at " + std::to_string(s.track) + " s, on no note");
      }
    }
    for (double t : notes) {
      if (t < s.track - 1e-6 || t >= s.track + span) continue;
      const int64_t at = s.frame + static_cast<int64_t>(std::llround((t - s.track) * rate));
      float peak = 0;
      for (int64_t f = at; f < at + window; ++f) peak = std::max(peak, level(f));
      int64_t onset = -1;
      for (int64_t f = at - window; f < at + window && onset < 0; ++f)
        if (peak > 0.05f && level(f) > 0.25f * peak) onset = f;
      if (onset < 0) {
        r.faults.push_back("the note at " + std::to_string(t) + " s is not heard at mix frame " + std::to_string(at));
        continue;
      }
      ++r.heard;
      const double ms = static_cast<double>(onset - at) * 1000.0 / rate;
      r.worstMs = std::max(r.worstMs, std::fabs(ms));
      if (std::fabs(ms) > 5)
        r.faults.push_back("the note at " + std::to_string(t) + " s starts " + std::to_string(ms) + " ms off");
    }
  }
  return r;
}

// Test2 and Test3 as a new player meets them, on "rushing": auto-play to the music, 150 taps to the
// swap, 200 more to the battle with the wheel, the battle and back onto Test2, two copies and an
// effect bought in Test3, and after a restart the stage still dressed so. The store file holds
// exactly what this path writes, and every sung note is heard on its chart time.
TEST_F(PlaygroundRun, Test2ToTheBattleThenTest3AndTheChoicesSurviveARestart) {
  options.song = "rushing";
  std::string script = R"(
wait-scene TestScene 20
wait 1.5
tap Test2Toggle
wait 0.3
expect-text Test2Section 1/2
expect-text Test2TxtBgmProgress 0.0%
tap Test2AutoPlay
wait 2.2                                   # both opponent sections; the last note opens the music
expect-text RewardTitle NEW ITEM UNLOCKED
expect-pref UNLOCK_BGM_TEST2_rushing 1
expect-pref LASTEST_DAD_NOTE_rushing 5
expect-text Test2Section 1/2
expect-text Test2TxtBgmStatus BGM ON
tap RewardBtnOk
wait 0.3
expect-text TxtCoin 8
)";
  script += Repeat("tap Test2Note_1\nwait 0.05\n", 149);  // in turn or not, every tap counts
  script += R"(
expect-text Test2TxtBfProgress 99.3%
tap Test2Note_1
wait 0.3
expect-pref UNLOCK_BF_TEST2_rushing 1
expect-text Test2TxtTestChar TEST DAD      # the swap shows the bf at once
expect-text RewardTitle NEW ITEM UNLOCKED
tap RewardBtnOk
wait 0.3
expect-text TxtCoin 11
)";
  script += Repeat("tap Test2Note_1\nwait 0.05\n", 199);
  script += R"(
expect-text Test2TxtBattleProgress 99.5%
tap Test2Note_1
wait 1
tap BtnSkip
wait 0.3
expect-text RewardTitle UNLOCK BATTLE REWARD
tap RewardBtnOk
wait 0.3
expect-text TxtCoin 14
expect-pref UNLOCK_PLAY_TEST2_rushing 1
tap Test2BtnPlay
wait-scene BattleScene 10
expect-pref TEST2_BF_PROGRESS_rushing 150
expect-pref TEST2_BATTLE_PROGRESS_rushing 200
wait 1
tap BtnBackToPlayground
wait-scene TestScene 10
wait 1.5
expect-active Test2Panel yes               # back onto Test2, the bf still shown
expect-text Test2TxtTestChar TEST DAD
tap Test3Toggle
wait 0.3
tap Test3Copies_2
wait 0.2
tap Test3Effect_2
wait 0.2
expect-pref CHAR_NUMBER_rushing 2
expect-pref CHAR_EFFECT_rushing 2
expect-text TxtCoin 12
quit
)";
  Run(script);
  ASSERT_EQ(failure, "");
  EXPECT_EQ(shownCopies, 2);
  EXPECT_EQ(copyMaterials, std::set<std::string>{"Glitch"}) << "every copy of both characters";

  std::vector<double> notes(std::begin(playground_test::kRushingDadNotesSec),
                            std::end(playground_test::kRushingDadNotesSec));
  notes.insert(notes.end(), std::begin(playground_test::kRushingBfNotesSec),
               std::end(playground_test::kRushingBfNotesSec));
  const Onsets onsets = CheckOnsets(mix, steps, sampleRate, notes);
  EXPECT_TRUE(onsets.faults.empty()) << onsets.faults.size() << " faults, the first: " << onsets.faults.front();
  EXPECT_EQ(onsets.offNote, 0);
  // Auto-play's two sections and 349 taps: the tap that opens the swap is cut at once by the swap.
  EXPECT_EQ(onsets.stretches, 351);
  EXPECT_EQ(onsets.heard, 354);
  std::cout << "sung notes heard: " << onsets.heard << " in " << onsets.stretches << " stretches of play; worst onset "
            << onsets.worstMs << " ms off its chart time\n";

  const std::map<std::string, std::string> expected = {
      {"COIN", "12"},
      {"UNLOCK_BGM_TEST2_rushing", "1"},
      {"LASTEST_DAD_NOTE_rushing", "5"},
      {"UNLOCK_BF_TEST2_rushing", "1"},
      {"UNLOCK_PLAY_TEST2_rushing", "1"},
      {"TEST2_BF_PROGRESS_rushing", "150"},
      {"TEST2_BATTLE_PROGRESS_rushing", "200"},
      // Test1 was set up (and its tab closed) on the way: its counters, all 0.
      {"TEST1_PROGRESS_rushing", "0"},
      {"TEST1_BF_PROGRESS_rushing", "0"},
      {"TEST1_BATTLE_PROGRESS_rushing", "0"},
      {"CHAR_NUMBER_rushing", "2"},
      {"CHAR_EFFECT_rushing", "2"},
      {"UNLOCK_CHAR_NUMBER_2_rushing", "1"},
      {"UNLOCK_CHAR_EFFECT_2_rushing", "1"},
  };
  auto added = [this] {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : StoreRows(root / "data/prefs.sqlite"))
      if (!baseline.count(k) || baseline.at(k) != v) out[k] = v;
    return out;
  };
  EXPECT_EQ(added(), expected);

  // A restart: the stage is dressed the same, and Test3 shows the choices.
  shownCopies = -1;
  copyMaterials.clear();
  Run(R"(
wait-scene TestScene 20
wait 1.5
tap Test3Toggle
wait 0.3
quit
)");
  EXPECT_EQ(failure, "");
  EXPECT_EQ(shownCopies, 2);
  EXPECT_EQ(copyMaterials, std::set<std::string>{"Glitch"});
  EXPECT_EQ(chosenCopies, 2);
  EXPECT_EQ(added(), expected) << "the restart wrote nothing new";
}

}  // namespace
