// The battle scene's controller on a small chart, driven frame by frame without the loaders: the
// start at the first tagged opponent note, the characters to load and their placement with swaps
// hidden, the opponent's playback one note a frame, health and the loss, pause and resume with the
// whole countdown, and the win.
#include "unit/game/battle/BattleHarness.h"
#include "unit/game/core/RecordedAnalytics.h"
#include "unit/game/core/TempPrefs.h"

#include "engine/audio/AudioSystem.h"
#include "engine/loop/ScriptProbes.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/battle/AnimCharacter.h"
#include "game/battle/BattleKit.h"
#include "game/battle/BattleSceneController.h"
#include "game/battle/LaneController.h"
#include "game/battle/NoteSpawnController.h"
#include "game/content/CharacterTemplate.h"
#include "game/core/ModsConfig.h"

#include <gmock/gmock.h>

namespace {

using battle_test::BattleHarness;
using battle_test::GeneratedArt;
using ::testing::ElementsAre;

// "coward" (opponent F, player N, no side character): the opponent opens with a "Knuckles" note at
// 30 s, then two notes at 31 s and a held one at 33 s; the player has one note at 32 s.
constexpr const char* kChart = R"({"song": {"song": "coward", "bpm": 120, "notes": [
  {"mustHitSection": false, "sectionNotes": [[30000, 1, 0, "Knuckles"], [31000, 2, 0], [31000, 3, 0], [33000, 0, 500]]},
  {"mustHitSection": true, "sectionNotes": [[32000, 0, 0]]}]}})";

// Builds a battle controller by hand on the harness canvas and steps it frame by frame on a
// controlled clock. The controller sits on an inactive root until its holders, canvases, slider,
// lanes and character templates are wired, then wakes. A test feeds it a chart, sets the end time,
// places the characters and runs through the 5 s countdown to the music. Lanes and controller
// share one battle clock, and health lives in the lanes' tally. The chart counts in milliseconds,
// while the controller's song times are in seconds.
class BattleSceneControllerTest : public BattleHarness {
 protected:
  // The harness goes first because it creates the scene and the canvas used here. Everything the
  // controller points to must be set before the root is activated on the last line.
  void SetUp() override {
    BattleHarness::SetUp();
    // Active mods are global state, so they are cleared before the one this song selection needs
    // is added.
    ModsConfig::ClearActive();
    ModsConfig::AddMod("Alphabet");
    GameConfig::SelectingSongId = {0, 0};  // "coward"
    GameConfig::BattleAsDad = false;

    engine::Scene& scene = *engine::SceneManager::Instance().ActiveScene();
    root = scene.CreateRoot("battle");
    root->SetActive(false);  // wakes once wired, as a scene does when it is loaded
    c = root->AddComponent<BattleSceneController>();
    // Keeps the controller from loading by itself on start. The tests hand over chart and
    // characters directly.
    c->loadOnStart = false;
    UseFrames(c->clock);
    for (engine::Node** holder : {&c->dadHolder, &c->bfHolder, &c->gfHolder})  // no background
      *holder = root->AddChild(engine::Node::Create("holder"));
    c->loseCanvas = root->AddChild(engine::Node::Create("lose"));
    c->pauseCanvas = root->AddChild(engine::Node::Create("pause"));
    c->loseCanvas->SetActive(false);
    c->pauseCanvas->SetActive(false);
    engine::Node* sliderNode = canvas->AddChild(engine::Node::Create("health"));
    sliderNode->AddComponent<engine::ui::RectTransform>();
    c->sldHealth = sliderNode->AddComponent<engine::ui::Slider>();
    // Matches the health cap of 10, so the slider can show full health without scaling it.
    c->sldHealth->maxValue = 10;
    engine::Node* bar = canvas->AddChild(engine::Node::Create("timer"));
    bar->AddComponent<engine::ui::RectTransform>();
    c->m_timerBar = bar->AddComponent<engine::ui::Image>();
    // The lanes receive the address of the controller's clock, so notes are judged on the same
    // time that drives the opponent. The clock must outlive the lanes' use of it.
    lanes = battle::BuildPlayerLanes(canvas, art, 0, 0, battle::ScreenMetrics::ForHeight(1920), &c->clock);
    c->lanes = lanes.controller;
    // One template for each character the charts name: opponent F, player N and the swap character
    // Knuckles.
    for (const char* key : {"F", "N", "Knuckles"}) c->listTemplate.push_back(Character(key));
    root->SetActive(true);
  }
  // Song data and mods are global and would leak into the next test. The harness comes last
  // because it shuts down the scenes that own the nodes.
  void TearDown() override {
    GameConfig::CurrentTestData.Clear();
    ModsConfig::ClearActive();
    BattleHarness::TearDown();
  }

  // Gives every character an idle and one pose per lane, named by the lane number. Two frames at
  // the default 24 fps last about 0.08 s, so a pose is brief unless it is held.
  static std::shared_ptr<engine::Node> Character(const std::string& key) {
    return BuildCharacterTemplate(key, GeneratedArt::Set(key, {{"idle", 2}, {"0", 2}, {"1", 2}, {"2", 2}, {"3", 2}}));
  }

  // Chart read, characters placed: the countdown runs.
  void Ready(float endSec = 40) {
    // A failed assertion here leaves this helper, not the calling test, which goes on with an
    // unprepared battle.
    ASSERT_TRUE(c->TakeChart(kChart));
    // There is no vocal track in these tests to give a length, so the end is set by hand before
    // the characters are placed.
    c->timeEndSong = endSec;
    c->LoadCharacter();
  }
  // Frames until the music has started (countdown 5 s, then the lead-in).
  void RunToMusic() {
    // The limit is 480 frames, or 8 s at 60 frames a second. That covers the 5 s countdown and the
    // lead-in, and a battle that never starts fails below instead of hanging.
    for (int i = 0; i < 60 * 8 && !c->startGame; ++i) Frame();
    ASSERT_TRUE(c->startGame);
  }
  // Frames until the battle clock reaches ms.
  void RunToBattleMs(double ms) {
    // Stops on the first frame at or past the target, so it may overshoot by up to a frame. After
    // 1800 frames it gives up without failing, and the caller's next expectation has to catch
    // that.
    for (int i = 0; i < 60 * 30 && c->clock.BattleMs() < ms; ++i) Frame();
  }

  TempPrefs prefs;
  RecordedAnalytics analytics;
  // Hides the harness member of the same name. The lanes are built from this one.
  GeneratedArt art;
  engine::Node* root = nullptr;
  // Points into the scene under the root, so it must not be used after the scenes are shut down.
  BattleSceneController* c = nullptr;
  battle::PlayerLanes lanes;
};

TEST_F(BattleSceneControllerTest, ATaggedFirstOpponentNoteStartsTheBattleAndTheMusicThere) {
  // The start event is recorded when the controller wakes in the setup, before any chart is given.
  EXPECT_THAT(analytics.Events(), ElementsAre("progression Start play_as_bf_coward"));
  EXPECT_FLOAT_EQ(c->sldHealth->Value(), 0.f) << "the bar is shown once the battle runs";
  ASSERT_TRUE(c->TakeChart(kChart));
  // The tagged note at 30000 ms becomes the start of the chart, and the two song times hold the
  // same moment as 30 s.
  EXPECT_FLOAT_EQ(c->startTimeWithCurChar, 30000.f);
  EXPECT_FLOAT_EQ(c->time, 30000.f);
  EXPECT_FLOAT_EQ(c->timeStartSong, 30.f);
  EXPECT_FLOAT_EQ(c->currentTimeSong, 30.f);
  // The order is opponent, player, then the characters named by tagged notes.
  EXPECT_THAT(c->CharactersToLoad(), ElementsAre("F", "N", "Knuckles"));

  c->timeEndSong = 40;
  c->LoadCharacter();
  EXPECT_THAT(c->listDadName, ElementsAre("F", "Knuckles"));
  EXPECT_TRUE(c->listDadObject[0]->ActiveSelf());
  EXPECT_FALSE(c->listDadObject[1]->ActiveSelf()) << "a swap character waits hidden";
  EXPECT_THAT(c->listBfName, ElementsAre("N"));
  // The placeholder keeps slot 0 in use even though there is nobody to show.
  EXPECT_THAT(c->listGfName, ElementsAre("")) << "no side character: an empty first slot";
  EXPECT_EQ(lanes.controller->bfCharacter, c->listBfAnim[0]);

  RunFor(4.9);
  EXPECT_FALSE(c->clock.Started()) << "the countdown lasts 5 s";
  RunToMusic();
  // 20 ms allows for a little more than one frame of 16.7 ms.
  EXPECT_NEAR(c->clock.BattleMs(), 30000.0, 20.0);
  // Progress runs from 30 s to 40 s here. Measured from 0 it would already read 30/40 = 0.75.
  EXPECT_NEAR(c->m_timerBar->fill.amount, 0.f, 0.01f) << "the progress bar starts at the tagged note";
  EXPECT_EQ(c->dadIdx, 1) << "the tagged note swaps the opponent as it is sung";
  EXPECT_FALSE(c->listDadObject[0]->ActiveSelf());
  EXPECT_TRUE(c->listDadObject[1]->ActiveSelf());
  // The note is on lane 1, and the pose comes from the character just swapped in, not from the one
  // now hidden.
  EXPECT_EQ(c->listDadAnim[1]->statePlaying, "1");
}

// Chart times alone would make both notes of 31000 ms due in one frame, and the second pose would
// hide the first. One note a frame lets each be seen.
TEST_F(BattleSceneControllerTest, OpponentNotesOfOneTimeAreSungOnConsecutiveFrames) {
  Ready();
  RunToMusic();
  // The stop lies between 30975 and about 30992 ms, so neither note has been sung, and index 1
  // means that just the opening note is done.
  RunToBattleMs(30975);  // the frame before the two notes are due
  EXPECT_EQ(c->dadNoteIdx, 1);
  while (c->dadNoteIdx == 1) Frame();
  EXPECT_EQ(c->dadNoteIdx, 2);
  EXPECT_EQ(c->listDadAnim[1]->statePlaying, "2");
  Frame();
  EXPECT_EQ(c->dadNoteIdx, 3);
  EXPECT_EQ(c->listDadAnim[1]->statePlaying, "3");

  RunToBattleMs(33000);
  // One more frame gives the controller an update with the clock past 33000 ms, so the held note
  // is certain to have been taken.
  Frame();
  EXPECT_TRUE(c->isWaitDadIdle) << "a held note keeps its pose for its length";
  // The chart's length of 500 ms is kept as 0.5 s. The run of 0.55 s below passes its end and
  // brings idle back.
  EXPECT_FLOAT_EQ(c->timeLoopNoteDad, 0.5f);
  RunFor(0.55);
  EXPECT_FALSE(c->isWaitDadIdle);
  EXPECT_EQ(c->listDadAnim[1]->statePlaying, "idle");
}

TEST_F(BattleSceneControllerTest, HealthIsShownAtMostTenAndOnlyBelowZeroLoses) {
  Ready();
  RunToMusic();
  // A reference into the lanes' tally, so the test changes the very value that the controller
  // reads and caps.
  float& health = lanes.controller->tally.health;
  health = 12;
  Frame();
  // The cap is written back to the tally, not just applied to the bar. Otherwise a surplus of 2
  // would absorb later misses.
  EXPECT_FLOAT_EQ(health, 10.f);
  EXPECT_FLOAT_EQ(c->sldHealth->Value(), 10.f);
  health = 0;
  Frame();
  EXPECT_FALSE(c->lost) << "exactly 0 does not lose";
  EXPECT_TRUE(c->startGame);
  health = -0.01f;
  Frame();
  EXPECT_TRUE(c->lost);
  EXPECT_FALSE(c->startGame);
  EXPECT_TRUE(c->loseCanvas->ActiveSelf());
  EXPECT_FALSE(GameConfig::BattlePause) << "behind the loss screen the notes go on";
  EXPECT_THAT(analytics.Events(),
              ElementsAre("progression Start play_as_bf_coward", "progression Fail play_as_bf_coward"));
}

TEST_F(BattleSceneControllerTest, PauseStopsBothClocksAndResumeRunsTheWholeCountdown) {
  Ready();
  RunToMusic();
  RunFor(0.5);
  c->OnPauseClick();
  EXPECT_TRUE(c->pauseCanvas->ActiveSelf());
  // Clock, song time and note index are saved at about 30.5 s. Three more running seconds would
  // pass the notes at 31 s and 33 s, so an unchanged index proves that playback has stopped.
  const double battleMs = c->clock.BattleMs();
  const float song = c->currentTimeSong;
  const int32_t sung = c->dadNoteIdx;
  RunFor(3);
  EXPECT_DOUBLE_EQ(c->clock.BattleMs(), battleMs);
  EXPECT_FLOAT_EQ(c->currentTimeSong, song);
  EXPECT_EQ(c->dadNoteIdx, sung);

  c->OnResumeClick();
  EXPECT_FALSE(c->pauseCanvas->ActiveSelf());
  // The two runs add up to 5.05 s, which puts the end of the 5 s countdown between them.
  RunFor(4.95);
  EXPECT_TRUE(GameConfig::BattlePause) << "still counting down";
  EXPECT_DOUBLE_EQ(c->clock.BattleMs(), battleMs);
  RunFor(0.1);
  EXPECT_FALSE(GameConfig::BattlePause);
  const double resumedMs = c->clock.BattleMs();
  // The second run goes on a little after the countdown ends, so some progress is expected. A
  // clock that had counted the pause would be about 8 s ahead.
  EXPECT_NEAR(resumedMs, battleMs, 120.0) << "the clock goes on from where it stopped";
  RunFor(0.5);
  EXPECT_NEAR(c->clock.BattleMs(), resumedMs + 500.0, 20.0);
}

TEST_F(BattleSceneControllerTest, TheBattleIsWonAtTheEndTimeAndStopsThere) {
  Ready(31.5f);
  RunToMusic();
  RunToBattleMs(31400);
  EXPECT_FALSE(c->won);
  // 30 frames are 0.5 s, ample for the 0.1 s that remain, and the limit keeps a missed win from
  // looping forever.
  for (int i = 0; i < 30 && !c->won; ++i) Frame();
  EXPECT_TRUE(c->won);
  EXPECT_TRUE(GameConfig::BattlePause);
  EXPECT_FALSE(c->startGame);
  // The tolerance is far below a frame of 16.7 ms, so the song time must rest on the end itself
  // and not on the frame that passed it.
  EXPECT_NEAR(c->currentTimeSong, 31.5f, 0.001f);
}

// No opponent note is tagged, so this battle does not jump ahead. The player's swap follows the
// reach of the note rather than the moment it is sung.
TEST_F(BattleSceneControllerTest, APlayerNoteTaggedWithACharacterSwapsThePlayerAsItComesInReach) {
  constexpr const char* kSwapChart = R"({"song": {"song": "coward", "bpm": 120, "notes": [
    {"mustHitSection": true, "sectionNotes": [[2000, 0, 0], [4000, 1, 0, "Knuckles"]]}]}})";
  ASSERT_TRUE(c->TakeChart(kSwapChart));
  EXPECT_THAT(c->CharactersToLoad(), ElementsAre("F", "N", "Knuckles"));
  c->timeEndSong = 40;
  c->LoadCharacter();
  EXPECT_THAT(c->listBfName, ElementsAre("N", "Knuckles"));
  EXPECT_FALSE(c->listBfObject[1]->ActiveSelf());
  RunToMusic();
  // 3000 ms is a full second ahead of the tagged note. By 4000 ms, its own time, the swap must be
  // done.
  RunToBattleMs(3000);
  EXPECT_EQ(c->bfIdx, 0) << "not before the tagged note can be hit";
  RunToBattleMs(4000);
  EXPECT_EQ(c->bfIdx, 1);
  EXPECT_FALSE(c->listBfObject[0]->ActiveSelf());
  EXPECT_TRUE(c->listBfObject[1]->ActiveSelf());
  EXPECT_EQ(lanes.controller->bfCharacter, c->listBfAnim[1]) << "the lanes make the new character sing";
}

// With a 34 s vocal track on the virtual audio device.
class BattleSceneTrackTest : public BattleSceneControllerTest {
 protected:
  // The audio system is replaced before the base setup, so that the scene's sources are created on
  // the virtual device. The root is switched off again while the voice is wired and attached to
  // the clock, then wakes a second time.
  void SetUp() override {
    engine::sound::SetAudioSystem(std::make_unique<engine::audio::AudioSystem>(engine::audio::AudioConfig{true}));
    BattleSceneControllerTest::SetUp();
    root->SetActive(false);
    c->voice = root->AddChild(engine::Node::Create("Voice"))->AddComponent<engine::sound::AudioSource>();
    c->clock.FollowSource(c->voice);
    root->SetActive(true);
    ASSERT_TRUE(c->TakeChart(kChart));
    // 8000 samples a second for two channels and 34 seconds make 544000 silent values.
    c->voice->SetClip(engine::audio::Clip::FromSamples("voice", 8000, std::vector<float>(8000 * 2 * 34, 0.f)));
    // The end is 33.5 s, half a second before the clip runs out, so the win is seen while the
    // voice could still play on.
    c->timeEndSong = 34 - 0.5f;
    c->LoadCharacter();
  }
};

TEST_F(BattleSceneTrackTest, TheMusicStartsAtTheChartStartAndTheBattleIsWonWhenTheVoiceReachesTheEnd) {
  RunToMusic();
  EXPECT_TRUE(c->voice->IsPlaying());
  EXPECT_NEAR(c->voice->Time(), 30.0, 0.02);
  while (c->voice->Time() < 33.45 && !c->won) Frame();
  EXPECT_FALSE(c->won);
  // The loop left the voice near 33.45 s, and 0.1 s more takes it past the end at 33.5 s.
  RunFor(0.1);
  EXPECT_TRUE(c->won);
  EXPECT_FALSE(c->voice->IsPlaying()) << "both tracks pause at the win";
  EXPECT_TRUE(GameConfig::BattlePause);
}

// A script's audio cue keyed on the vocal track (a press at a note's time) waits for the track to play
// there: during the countdown the track is only set to the chart's start, which it has not reached.
TEST_F(BattleSceneTrackTest, AScriptHearsTheVoiceOnlyWhileItPlays) {
  const auto heard = engine::loop::MakeScriptProbes().audioPosition;
  // Puts the track on the cue's time without playing it, which is the case a check of the position
  // alone would get wrong.
  c->voice->SetTime(30.0);
  RunFor(1);
  EXPECT_EQ(heard(&c->voice->node()), std::nullopt) << "set to 30 s in the countdown, not yet at 30 s";
  RunToMusic();
  Frame();
  ASSERT_TRUE(heard(&c->voice->node()).has_value());
  EXPECT_NEAR(*heard(&c->voice->node()), 30.0, 0.05);
  c->OnPauseClick();
  Frame();
  EXPECT_EQ(heard(&c->voice->node()), std::nullopt) << "paused: it plays past nothing";
}

TEST_F(BattleSceneTrackTest, APausedTrackIsNotAnEndedOneWhenResetClearsThePause) {
  RunToMusic();
  RunFor(0.5);
  c->OnPauseClick();
  RunFor(0.5);
  c->OnResetClick();  // the reload takes a while (no scene loader here: it never comes)
  EXPECT_FALSE(GameConfig::BattlePause);
  // The pause flag is now clear while the voice stays stopped. Taking any silent track for a
  // finished one would set the win within this second.
  RunFor(1);
  EXPECT_FALSE(c->won);
}

}  // namespace
