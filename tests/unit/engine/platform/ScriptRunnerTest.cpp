/*
 * Tests input scripts in two stages: loading, where a bad line must be refused with its file name
 * and line number, and running to the end against the real runtime on a virtual clock. For runs,
 * the fixture registers two scenes, gives the runner probes that stand in for text, audio and
 * screenshots, and attaches it. A hook in the Time phase then records the input events the script
 * causes and switches scenes at 2 s. Tests compare those records, the exit status and the failure
 * message. Runtime, SceneManager and Input are singletons, so the fixture works on shared state.
 */
#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/script/ScriptChecks.h"
#include "support/FrameHarness.h"
#include "support/FuzzSeeds.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;

namespace {

struct LoadCase {
  const char* text;
  const char* error;  // expected substring, or nullptr when the script is valid
};

class ScriptLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ScriptLoad, MalformedLinesAreNamedByLineNumber) {
  ScriptRunner runner;
  std::string error;
  bool ok = runner.LoadText(GetParam().text, "s.txt", error);
  if (GetParam().error) {
    EXPECT_FALSE(ok);
    // A substring is enough, so a case may give just the start of a longer usage message.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  } else {
    EXPECT_TRUE(ok) << error;
  }
}

// The number cases cover what a standard parser such as strtod accepts but a script must not: inf,
// nan, 1e999, which overflows a double, and 1e300 or -1e39, which fit a double but not a float
// (about 3.4e38 at most). A drag of 0 seconds is valid, one of -1 is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLoad,
    ::testing::Values(LoadCase{"# comment\n\nwait 1.5\nexpect-text Title Hello world  # trailing\nquit\n", nullptr},
                      LoadCase{"wait 1\nfly away\n", "s.txt:2: unknown step 'fly'"},
                      LoadCase{"wait soon\n", "s.txt:1: 'soon' is not a number"},
                      LoadCase{"key press Enterr\n", "s.txt:1: unknown key 'Enterr'"},
                      LoadCase{"at-audio Voice 1.0 key sideways A\n", "s.txt:1: expected: at-audio"},
                      LoadCase{"tap\n", "s.txt:1: wrong number of arguments"},
                      LoadCase{"at-audio \"Voice Track\" 2.25 key down Left\n", nullptr},
                      LoadCase{"wait-audio Voice 27.5\nwait-audio Voice 30 5\nexpect-active Dad no\n", nullptr},
                      LoadCase{"wait-audio Voice soon\n", "s.txt:1: expected: wait-audio"},
                      LoadCase{"expect-active Dad maybe\n", "s.txt:1: expected: expect-active"},
                      LoadCase{"drag 100 200 500.5 200 0.5\ndrag 1 2 3 4 0\n", nullptr},
                      LoadCase{"drag 100 200 500 200\n", "s.txt:1: wrong number of arguments"},
                      LoadCase{"drag 100 200 right 200 1\n", "s.txt:1: expected: drag X1 Y1 X2 Y2 SECONDS"},
                      LoadCase{"drag 100 200 500 200 -1\n", "s.txt:1: expected: drag"},
                      LoadCase{"wait inf\n", "s.txt:1: 'inf' is not a number"},
                      LoadCase{"wait nan\n", "s.txt:1: 'nan' is not a number"},
                      LoadCase{"wait-scene SelectMod nan\n", "s.txt:1: bad timeout"},
                      LoadCase{"tap-at 1e999 5\n", "s.txt:1: coordinates must be numbers"},
                      LoadCase{"tap-at 1e300 5\n", "s.txt:1: coordinates must be numbers"},  // beyond a float
                      LoadCase{"drag 0 0 -1e39 0 1\n", "s.txt:1: expected: drag"},
                      LoadCase{"tap \"Song Row\ntap Play\n", "s.txt:1: a quote is not closed"}));

// The fuzz target's seeds load, or are refused naming their line; the loaded ones run to their end.
TEST(ScriptLoad, FuzzSeedsLoadOrAreRefusedCleanly) {
  const auto seeds = testsupport::FuzzSeeds("tests/fuzz/script/seeds");
  // Without this floor, a wrong folder or an empty one would let the loop below pass without
  // checking anything.
  ASSERT_GE(seeds.size(), 10u);
  for (const auto& [name, text] : seeds) EXPECT_EQ(script_checks::CheckScript(text), "") << name;
}

TEST(ScriptLoad, AFolderIsNotAScript) {
  ScriptRunner runner;
  std::string error;
  // On Linux a folder can be opened for reading and only the read itself fails, so checking the
  // open alone would not catch this.
  EXPECT_FALSE(runner.Load(BEATBOUT_SOURCE_DIR, error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// A headless run draws only for scripts that take screenshots (a comment naming one does not count).
TEST(ScriptLoad, TellsWhetherItTakesScreenshots) {
  std::string error;
  ScriptRunner shoots, silent;
  ASSERT_TRUE(shoots.LoadText("wait 1\nscreenshot end.png\n", "a.txt", error)) << error;
  ASSERT_TRUE(silent.LoadText("# screenshot later\nwait 1\nquit\n", "b.txt", error)) << error;
  EXPECT_TRUE(shoots.TakesScreenshots());
  EXPECT_FALSE(silent.TakesScreenshots());
}

// Runs a script to its end on the virtual clock with two scenes and a fake text and audio probe.
class ScriptRun : public ::testing::Test {
 protected:
  // Each scene has one root that the other lacks, so expect-active on Title or Voice tells which
  // scene is loaded.
  void SetUp() override {
    auto& sm = SceneManager::Instance();
    sm.Register("First", [](Scene& s) { s.CreateRoot("Title"); });
    sm.Register("Second", [](Scene& s) { s.CreateRoot("Voice"); });
    sm.LoadScene("First");
  }

  // Loads the script, installs the probes, attaches the runner and runs frames until the runtime
  // quits. Returns the exit status: 0 when the script got through, 1 when an expectation failed or
  // a wait timed out. A script that does not load is recorded as a test failure here, but the run
  // still goes ahead.
  int Run(const std::string& script) {
    std::string error;
    EXPECT_TRUE(runner.LoadText(script, "t.txt", error)) << error;
    ScriptProbes probes;
    probes.text = [](Node* n) -> std::optional<std::string> { return n->Name() == "Title" ? "Hello world" : ""; };
    // A track started at 1 s: its position, as the last frame left it, follows that frame's time.
    probes.audioPosition = [](Node*) -> std::optional<double> { return Runtime::Instance().Time().realTime - 1.0; };
    // Writes no image; it notes the frame of the request and reports success.
    probes.screenshot = [this](const std::string&) {
      shotFrames.push_back(Runtime::Instance().Time().frame);
      return true;
    };
    runner.SetProbes(probes);
    runner.Attach();
    Runtime::Instance().AddHook(Phase::Time, [this] {
      for (auto& e : input::Input::Instance().Events()) {
        // Key releases are left out, so one "key press" step adds one entry.
        if (e.type == input::EventType::KeyDown) {
          keyTimes.push_back(e.time);
          keyFrames.push_back(Runtime::Instance().Time().frame);
        }
        if (e.type == input::EventType::PointerDown || e.type == input::EventType::PointerMove ||
            e.type == input::EventType::PointerUp)
          pointer.push_back({e.type, e.position, e.time, input::Input::Instance().PointerHeld()});
      }
      // Gives wait-scene something to wait for. The check of the scene's name keeps Second from
      // being loaded again in later frames.
      if (Runtime::Instance().Time().realTime >= 2.0 && SceneManager::Instance().ActiveSceneName() == "First")
        SceneManager::Instance().LoadScene("Second");
    });
    return frames.RunToQuit();
  }
  struct PointerSeen {
    input::EventType type;
    Vec2 at;
    double time;
    // The held state at the moment the hook sees the event, not at the event's own time.
    bool heldAfterFrame;
  };
  // The 60 s limit ends a run whose script would otherwise never finish.
  testsupport::FrameHarness frames{{.maxSeconds = 60}, false};  // the run starts at the runtime's first frame
  ScriptRunner runner;
  std::vector<double> keyTimes;
  std::vector<uint64_t> keyFrames, shotFrames;
  std::vector<PointerSeen> pointer;
};

TEST_F(ScriptRun, ExpectationsHoldAndAudioCuesCarryTheirExactMoment) {
  // Audio position is the clock minus 1 s, so the cue at 1.5 s falls at 2.5 s and the wait for 4 s
  // ends at 5.0 s. The 0.05 leaves room for the frame that notices it. The scene switch at 2 s
  // lies well within the 5 s given to wait-scene.
  int status =
      Run("expect-scene First\n"
          "expect-text Title Hello world\n"
          "wait-scene Second 5\n"
          "at-audio Voice 1.5 key down A\n"
          "wait 1\n"
          "expect-active Voice yes\n"
          "expect-active Title no\n"
          "wait-audio Voice 4\n");
  EXPECT_EQ(status, 0) << runner.FailureMessage();
  ASSERT_EQ(keyTimes.size(), 1u);
  EXPECT_NEAR(keyTimes[0], 2.5, 1e-9) << "the key carries the moment the audio passed 1.5 s";
  EXPECT_NEAR(Runtime::Instance().Time().realTime, 5.0, 0.05) << "waited until the track passed 4 s";
}

// A drag presses at its start, moves a little each frame along the line while held, reaches the end
// while still held, and releases there; the next step waits for the release.
TEST_F(ScriptRun, DragMovesThePressedPointerOverItsTimeThenReleases) {
  ASSERT_EQ(Run("wait 0.5\ndrag 100 200 400 800 0.5\ntap-at 10 10\n"), 0) << runner.FailureMessage();
  // Half a second at 60 frames a second gives about 30 moves, plus the press, the release and the
  // tap.
  ASSERT_GE(pointer.size(), 30u) << "about one move a frame over half a second";
  EXPECT_EQ(pointer.front().type, input::EventType::PointerDown);
  EXPECT_EQ(pointer.front().at, Vec2(100, 200));
  const double start = pointer.front().time;
  // Ends as the index of the first event after the press that is not a move, which must be the
  // release.
  size_t up = 1;
  for (; up < pointer.size() && pointer[up].type == input::EventType::PointerMove; ++up) {
    const Vec2 step = pointer[up].at - pointer[up - 1].at;
    EXPECT_GE(step.x, 0);
    // The drag covers 300 across and 600 down, so y moves twice as far as x in each step.
    EXPECT_NEAR(step.y, 2 * step.x, 1e-3) << "on the straight line, move " << up;
    // The whole way is about 671 long; over 30 frames that is some 22 a step, so 30 leaves a
    // margin yet catches a jump.
    EXPECT_LT(glm::length(step), 30.0f) << "in small steps, move " << up;
    EXPECT_TRUE(pointer[up].heldAfterFrame);
  }
  // Guards the indexing below in case the release never came.
  ASSERT_LT(up, pointer.size());
  EXPECT_EQ(pointer[up - 1].at, Vec2(400, 800)) << "the end point is reached while held";
  EXPECT_EQ(pointer[up].type, input::EventType::PointerUp);
  EXPECT_EQ(pointer[up].at, Vec2(400, 800));
  EXPECT_NEAR(pointer[up].time - start, 0.5, 2.0 / 60) << "over the drag's time";
  // Events 0 to up belong to the drag, then exactly two for the tap, which sends no move of its
  // own.
  ASSERT_EQ(pointer.size(), up + 3) << "then the tap: down and up";
  EXPECT_EQ(pointer[up + 1].type, input::EventType::PointerDown);
  EXPECT_EQ(pointer[up + 1].at, Vec2(10, 10));
  // The tap may share the release's time but not come before it; the 1e-9 allows for rounding.
  EXPECT_GT(pointer[up + 1].time, pointer[up].time - 1e-9);
}

// A shot is of the frame drawn at the end of the frame it is asked in: what the steps before it did
// shows in it, what the steps after it do (a key closing a popup) must not.
TEST_F(ScriptRun, StepsAfterAScreenshotRunInTheNextFrame) {
  // With A in frame n, shot a is in n as well, Escape and shot b follow in n + 1 and shot c in n +
  // 2: each shot closes its frame to later steps.
  ASSERT_EQ(Run("wait 0.5\nkey press A\nscreenshot a.png\nkey press Escape\nscreenshot b.png\nscreenshot c.png\n"), 0)
      << runner.FailureMessage();
  // These two sizes are asserted, not just expected, because the lines below index into both
  // lists.
  ASSERT_EQ(keyFrames.size(), 2u);
  ASSERT_EQ(shotFrames.size(), 3u);
  EXPECT_EQ(shotFrames[0], keyFrames[0]) << "the key before the shot is in it";
  EXPECT_EQ(keyFrames[1], shotFrames[0] + 1) << "the key after the shot waits a frame";
  EXPECT_EQ(shotFrames[1], keyFrames[1]);
  EXPECT_EQ(shotFrames[2], shotFrames[1] + 1) << "two shots in a row are two frames";
}

TEST_F(ScriptRun, WaitAudioTimesOut) {
  // The wait gives up after 3 s, when the fake track stands at 3 - 1 = 2.0 s; that is the position
  // the message reports.
  EXPECT_EQ(Run("wait-audio Voice 10 3\n"), 1);
  EXPECT_NE(runner.FailureMessage().find("t.txt:1: expected Voice playing past 10 s, found 2.0"), std::string::npos)
      << runner.FailureMessage();
}

TEST_F(ScriptRun, FirstFailedExpectationEndsTheRunWithItsLine) {
  int status = Run("expect-scene First\nexpect-text Title Goodbye\nexpect-scene Nowhere\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(runner.FailureMessage(), "t.txt:2: expected text 'Goodbye' on Title, found 'Hello world'");
}

TEST_F(ScriptRun, WaitSceneTimesOut) {
  // No scene called Third is registered, and the 1 s limit passes before the hook's switch at 2 s,
  // so First is still active when the wait fails.
  int status = Run("wait-scene Third 1\n");
  EXPECT_EQ(status, 1);
  EXPECT_NE(runner.FailureMessage().find("t.txt:1: expected scene Third"), std::string::npos)
      << runner.FailureMessage();
}

}  // namespace
