// The dot game's board scene on a manual frame loop, over small fixture levels: completion and what it
// stores, the bonus coin of every fifth level, the hint with and without coins, the reserve pool and
// the replay of an unfinished reserve level, a level that cannot be read, and a drag on the screen.
#include "unit/game/popups/PopupFixture.h"

#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/store/PreferenceStore.h"
#include "game/minigames/dotgame/DotGameManager.h"
#include "game/minigames/dotgame/DotGameScene.h"
#include "game/minigames/dotgame/GameBoardCreator.h"
#include "game/minigames/dotgame/GameController.h"
#include "game/minigames/dotgame/InGameUi.h"
#include "game/minigames/dotgame/LevelCreator.h"
#include "game/minigames/dotgame/GameEvents.h"
#include "game/minigames/dotgame/SoundController.h"
#include "engine/services/UrlOpener.h"
#include "engine/sound/AudioSource.h"
#include "game/framework/Settings.h"
#include "game/popups/PopupViews.h"
#include "game/popups/RewardPopupController.h"

#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Every authored level is this 2 x 2 board (start at the bottom left, then right, up, left);
// reserve level 123 is a 3 x 1 row; level 6 is missing.
//   row 1:  4 3
//   row 0:  1 2
constexpr const char* kSquare = R"({"level":["1-2","4-3"]})";

class DotGameTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    levels = fs::temp_directory_path() / ("beatbout-dotgame-" + std::to_string(::getpid()));
    fs::remove_all(levels);
    fs::create_directories(levels / "DotsGame");
    for (int n : {1, 2, 3, 4, 5, 7, 99})
      std::ofstream(levels / "DotsGame" / ("Level" + std::to_string(n) + ".json")) << kSquare;
    std::ofstream(levels / "DotsGame" / "Level123.json") << R"({"level":["1-2-3"]})";
    engine::assets::Resources::Instance().SetRoot(levels);
    RegisterDotGameScenes(levels);
    engine::SceneManager::Instance().Register("SelectMod", [](engine::Scene& s) { s.CreateRoot("Hub"); });
    DotGameManager::pickColor = [](int) { return 0; };
    GameBoardCreator::draw = [this](int, int) {
      draws.push_back(nextDraws.empty() ? 300 : nextDraws.front());
      if (!nextDraws.empty()) nextDraws.erase(nextDraws.begin());
      return draws.back();
    };
  }
  void TearDown() override {
    GameBoardCreator::draw = nullptr;
    DotGameManager::pickColor = nullptr;
    engine::assets::Resources::Instance().SetRoot({});
    PopupTest::TearDown();
    fs::remove_all(levels);
  }

  void OpenBoard() {
    engine::SceneManager::Instance().LoadScene("DotGame");
    RunFrame();
    RunFrame();
    controller = engine::SceneManager::Instance().ActiveScene()->Find("DotGame")->GetComponent<GameController>();
    ASSERT_TRUE(controller);
  }
  GameController* Controller() {
    return engine::SceneManager::Instance().Find("DotGame")->GetComponent<GameController>();
  }
  void Draw(std::initializer_list<std::pair<int, int>> cells) {
    DotStroke* stroke = Controller()->Stroke();
    ASSERT_TRUE(stroke) << "no board was built";
    for (auto [c, r] : cells) stroke->Touch(c, r);
  }
  int Pref(const char* key) const { return engine::store::Prefs().GetInt(key, -1); }
  bool Sent(const std::string& event) const {
    auto events = analytics.Events();
    return std::find(events.begin(), events.end(), event) != events.end();
  }

  fs::path levels;
  std::vector<int> nextDraws, draws;
  GameController* controller = nullptr;
};

TEST_F(DotGameTest, TheLastDotCompletesTheLevelAndMovesTheCounters) {
  engine::store::Prefs().SetInt("fakeLevelPre", 250);  // from an earlier reserve level
  OpenBoard();
  EXPECT_EQ(TextOf("DotLevelText"), "LEVEL 1");
  EXPECT_TRUE(Sent("design log_dot_game_play_level_1"));
  EXPECT_TRUE(Visible("DotHelpHand")) << "the help shows on the very first level";
  EXPECT_EQ(DotGameManager::Instance->CircleToCollect, 4);

  Draw({{0, 0}, {1, 0}, {1, 1}});
  EXPECT_FALSE(DotGameManager::Instance->LevelComplete);
  EXPECT_EQ(Pref("Level"), -1) << "nothing is stored before the last dot";
  Draw({{1, 0}, {1, 1}, {0, 1}});  // a step back and on again, then the last dot
  EXPECT_TRUE(DotGameManager::Instance->LevelComplete);
  EXPECT_EQ(Pref("Level"), 1);
  EXPECT_EQ(Pref("fakeLevel"), 0);
  EXPECT_EQ(Pref("fakeLevelPre"), 0) << "the reserve level played last is the one just finished: none";
  EXPECT_TRUE(Sent("design log_dot_game_finish_level_1"));

  // Input is ignored now; the next button slides up to y = -550 in 1 s.
  Draw({{0, 0}});
  RunFrame();
  EXPECT_EQ(Controller()->Stroke()->countNo, 4);
  engine::Node* next = Find("DotNextButton");
  EXPECT_TRUE(Visible("DotNextButton"));
  RunSeconds(1.05);
  EXPECT_FLOAT_EQ(next->localPosition.y, -550.f);
  EXPECT_FALSE(Visible("RewardPopup")) << "no bonus at level 1";

  Tap("DotNextButton");
  RunSeconds(0.1);
  EXPECT_EQ(TextOf("DotLevelText"), "LEVEL 2");
  EXPECT_FALSE(Visible("DotHelpHand"));
}

TEST_F(DotGameTest, EveryFifthLevelPaysABonusCoinBeforeTheNext) {
  engine::store::Prefs().SetInt("Level", 4);
  OpenBoard();
  EXPECT_EQ(TextOf("DotLevelText"), "LEVEL 5");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Visible("DotProgress" + std::to_string(i))) << i;
  Draw({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_EQ(Pref("Level"), 5);
  EXPECT_TRUE(Visible("RewardPopup"));
  EXPECT_EQ(TextOf("RewardTitle"), "BONUS COIN");
  EXPECT_EQ(TextOf("TxtTokenReward"), "+ 1");
  EXPECT_TRUE(Visible("DotChestOpen"));
  EXPECT_FALSE(Visible("DotChestClosed"));
  EXPECT_FALSE(Visible("Line")) << "the drawn line hides under the popup";
  EXPECT_FALSE(Visible("DotNextButton")) << "the next level follows the popup, not the button";

  Tap("RewardBtnOk");  // in the first 90 s no interstitial plays: both steps run at once
  EXPECT_EQ(GameConfig::Coin, 1);
  RunSeconds(0.1);
  EXPECT_EQ(TextOf("DotLevelText"), "LEVEL 6") << "the scene was loaded again";
  EXPECT_FALSE(Visible("DotChestOpen"));
  EXPECT_TRUE(Visible("DotProgress0"));
  EXPECT_FALSE(Visible("DotProgress1")) << "the progress starts again after the chest";
}

TEST_F(DotGameTest, LevelSixPaysNoBonus) {
  engine::store::Prefs().SetInt("Level", 5);
  std::ofstream(levels / "DotsGame" / "Level6.json") << kSquare;
  OpenBoard();
  Draw({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_EQ(Pref("Level"), 6);
  EXPECT_FALSE(Visible("RewardPopup"));
  EXPECT_TRUE(Visible("DotNextButton"));
  EXPECT_EQ(GameConfig::Coin, 0);
}

TEST_F(DotGameTest, AHintCostsEightCoinsOrOpensTheMoreCoinsOffer) {
  GameConfig::Coin = 7;
  OpenBoard();
  Tap("DotHintButton");
  EXPECT_TRUE(Sent("design log_dot_game_user_hint_not_enought_coin"));
  EXPECT_TRUE(Visible("RewardPopup"));
  EXPECT_EQ(TextOf("RewardTitle"), "NEED MORE COIN?");
  EXPECT_EQ(GameConfig::Coin, 7);
  popups->rewardPopup->Hide();

  GameConfig::Coin = 10;
  Tap("DotHintButton");
  EXPECT_TRUE(Sent("design log_dot_game_user_hint_enought_coin"));
  EXPECT_TRUE(Sent("resource Sink Coins 8 type=buy_item id=buy_item"));
  EXPECT_EQ(GameConfig::Coin, 2);
  auto* hint = Find("HintLine")->GetComponent<engine::ui::LineRenderer>();
  RunSeconds(0.95);
  EXPECT_TRUE(hint->points.empty()) << "nothing for the first second";
  RunSeconds(0.1);
  ASSERT_EQ(hint->points.size(), 1u);
  EXPECT_EQ(hint->points[0], engine::Vec2(0, 0)) << "from the start dot";
  RunSeconds(0.3);
  EXPECT_EQ(hint->points, (std::vector<engine::Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));

  GameConfig::Coin = 10;
  Tap("DotHintButton");  // the hint is shown already: a second press is not paid
  EXPECT_EQ(GameConfig::Coin, 10);
}

TEST_F(DotGameTest, PastTheAuthoredLevelsAReserveLevelIsDrawnAndReplayedUntilFinished) {
  engine::store::Prefs().SetInt("Level", 99);
  engine::store::Prefs().SetInt("fakeLevelPre", 300);
  nextDraws = {300, 123};
  OpenBoard();
  EXPECT_EQ(draws, (std::vector<int>{300, 123})) << "the reserve level played last is drawn again";
  EXPECT_EQ(Pref("fakeLevel"), 123);
  EXPECT_EQ(TextOf("DotLevelText"), "LEVEL 100");
  EXPECT_TRUE(Sent("design log_dot_game_play_level_100"));
  EXPECT_EQ(DotGameManager::Instance->CircleToCollect, 3) << "the file of reserve level 123";

  // Left unfinished: the same level comes back, without a draw.
  engine::SceneManager::Instance().LoadScene("DotGame");
  RunSeconds(0.1);
  EXPECT_EQ(draws.size(), 2u);
  EXPECT_EQ(DotGameManager::Instance->CircleToCollect, 3);
  Draw({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(Pref("Level"), 100);
  EXPECT_EQ(Pref("fakeLevel"), 0);
  EXPECT_EQ(Pref("fakeLevelPre"), 123);
  EXPECT_TRUE(Sent("design log_dot_game_finish_level_100"));
}

TEST_F(DotGameTest, ALevelThatCannotBeReadShowsTheLoadErrorAndGoesBackToTheHub) {
  engine::store::Prefs().SetInt("Level", 5);  // level 6 has no file
  OpenBoard();
  EXPECT_TRUE(Visible("PopupLoadDataError"));
  EXPECT_FALSE(Sent("design log_dot_game_play_level_6"));
  Tap("BtnErrorOk");
  RunFrame();
  EXPECT_EQ(engine::SceneManager::Instance().ActiveSceneName(), "SelectMod");
}

// The pointer through the camera: pressed on the start dot and moved two cells in one frame.
TEST_F(DotGameTest, ADragOnTheScreenDrawsThroughTheCellsItCrosses) {
  OpenBoard();
  auto canvasOf = [&](float c, float r) {
    // Inverse of the controller's mapping, found by probing two points.
    const engine::Vec2 o = Controller()->BoardPoint({0, 0}), u = Controller()->BoardPoint({100, 100});
    const engine::Vec2 perUnit = engine::Vec2(100, 100) / (u - o);
    return (engine::Vec2(c, r) - o) * perUnit;
  };
  auto frame = [&](engine::input::EventType type, engine::Vec2 at) {
    engine::input::InputEvent e;
    e.type = type;
    e.position = at;
    e.time = engine::Time().realTime;
    frames.Inject(e);
    RunFrame();
  };
  frame(engine::input::EventType::PointerDown, canvasOf(0.1f, 1.1f));  // not the start: nothing
  frame(engine::input::EventType::PointerUp, canvasOf(0.1f, 1.1f));
  EXPECT_EQ(Controller()->Stroke()->countNo, 0);
  frame(engine::input::EventType::PointerDown, canvasOf(0, 0));
  frame(engine::input::EventType::PointerMove, canvasOf(1.1f, 0.9f));  // two cells in one frame
  EXPECT_EQ(Controller()->Stroke()->countNo, 3);
  frame(engine::input::EventType::PointerMove, canvasOf(-0.2f, 1.0f));
  frame(engine::input::EventType::PointerUp, canvasOf(-0.2f, 1.0f));
  EXPECT_TRUE(DotGameManager::Instance->LevelComplete);
  EXPECT_EQ(Find("Line")->GetComponent<engine::ui::LineRenderer>()->points.size(), 4u);
}

}  // namespace

namespace {

// The menu: its first-run defaults, the two switches, the consent panel, and the addresses from the
// shipped settings opened through the URL opener.
TEST_F(DotGameTest, TheMenuKeepsItsSwitchesAndOpensTheSettingsAddresses) {
  Vask::Settings::SetFolder(fs::path(BEATBOUT_SOURCE_DIR) / "resources/settings");
  auto opener = std::make_unique<engine::services::RecordingUrlOpener>();
  auto* urls = opener.get();
  engine::services::SetUrlOpener(std::move(opener));
  engine::SceneManager::Instance().LoadScene("Menu");
  RunSeconds(0.1);
  EXPECT_EQ(Pref("FirstTime"), 1);
  EXPECT_EQ(TextOf("DotSoundText"), "Sound On");
  EXPECT_TRUE(Visible("DotConsent"));
  Tap("DotConsentAccept");
  EXPECT_FALSE(Visible("DotConsent"));
  EXPECT_EQ(Pref("ConcentSet"), 1);
  EXPECT_EQ(engine::store::Prefs().GetString("Concent"), "True");

  Tap("DotMenuSettings");
  RunSeconds(1.05);
  Tap("DotSound");
  EXPECT_EQ(TextOf("DotSoundText"), "Sound Off");
  EXPECT_EQ(Pref("Sound"), 0);
  EXPECT_FLOAT_EQ(engine::sound::System().GetMixer().MasterVolume(), 0.f);
  Tap("DotSound");
  EXPECT_FLOAT_EQ(engine::sound::System().GetMixer().MasterVolume(), 1.f);
  engine::store::Prefs().SetInt("Vibration", 3);  // anything but 1 reads as off
  Tap("DotVibration");
  EXPECT_EQ(TextOf("DotVibrationText"), "Vibration On");
  Tap("DotPolicy");
  Tap("DotSettingsBack");
  RunSeconds(1.05);
  Tap("DotMenuRate");
  RunSeconds(0.05);
  EXPECT_EQ(urls->opened.size(), 1u) << "rate waits 0.1 s";
  RunSeconds(0.1);
  const Vask::Settings settings = Vask::Settings::Read("DotGame");
  EXPECT_EQ(urls->opened,
            (std::vector<std::string>{settings.GetString("privacyUrl", "?"), settings.GetString("storeUrl", "?")}));

  // A second visit keeps the consent and the switches.
  engine::SceneManager::Instance().LoadScene("Menu");
  RunSeconds(0.1);
  EXPECT_FALSE(Visible("DotConsent"));
  EXPECT_EQ(Pref("Sound"), 1);
  Vask::Settings::SetFolder({});
  engine::services::SetUrlOpener(nullptr);
}

// The editor: a level drawn on its fields is saved under the data folder's level folder; a typed
// number that is not a positive whole number writes nothing anywhere.
TEST_F(DotGameTest, TheEditorSavesOnlyUnderItsLevelFolder) {
  engine::SceneManager::Instance().LoadScene("DotLevelEditor");
  RunSeconds(0.1);
  auto* editor = engine::SceneManager::Instance().Find("LevelCreator")->GetComponent<LevelCreator>();
  editor->widthSlider->SetValue(3);
  editor->heightSlider->SetValue(2);
  Tap("EditorCreate");
  RunFrame();
  for (const char* field : {"Field 0 0", "Field 1 0", "Field 2 0", "Field 2 1"}) Tap(field);
  EXPECT_FALSE(Find("Field 2 0")) << "a used field is renamed";
  for (const char* key : {"Key1", "Key2"}) Tap(key);
  Tap("EditorSave");
  const fs::path saved = levels / "Resources" / "Level12.json";
  std::string error;
  std::ifstream in(saved);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(dotgame::ReadDotLevel(text, error)) << text << " " << error;
  EXPECT_EQ(dotgame::ReadDotCells(text, error), (dotgame::CellGrid{{1, 2, 3}, {0, 0, 4}}));
  EXPECT_EQ(Pref("l"), 1);

  for (const char* typed : {"../x", "1/2", "", "0"}) {
    EXPECT_TRUE(editor->Save(typed).empty()) << typed;
    EXPECT_NE(TextOf("EditorStatus").find("is not a level number"), std::string::npos);
  }
  EXPECT_EQ(Pref("l"), 1);
  EXPECT_FALSE(fs::exists(levels / "x.json"));
  EXPECT_FALSE(fs::exists(levels / "Resources" / "Level1"));
}

}  // namespace

namespace {

// The sound pool: up to ten players, an idle one reused (the last in pool order), a sound dropped while
// all ten are busy, each player idle again after its clip's length.
TEST_F(DotGameTest, SoundsShareAPoolOfTenPlayers) {
  auto& sounds = SoundController::Ensure();
  sounds.audios = {
      {"Blip", engine::audio::Clip::FromSamples("Blip", 1000, std::vector<float>(2 * 100, 0.1f))}};  // 0.1 s
  EXPECT_FALSE(sounds.PlaySound("Nothing"));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(sounds.PlaySound("Blip")) << i;
  EXPECT_EQ(sounds.PlayerCount(), 10u);
  EXPECT_FALSE(sounds.PlaySound("Blip")) << "all ten busy: the new sound is dropped";
  RunSeconds(0.15);
  EXPECT_EQ(sounds.BusyCount(), 0u);
  GameEvents::PlaySound.Dispatch("Blip");  // the board's event reaches the pool
  EXPECT_EQ(sounds.PlayerCount(), 10u) << "an idle player is reused";
  EXPECT_EQ(sounds.BusyCount(), 1u);
}

}  // namespace
