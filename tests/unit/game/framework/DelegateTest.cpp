/*
 * Checks delayed callbacks bound to an owner component, and settings that fall back to the
 * caller's default. The first test schedules calls for three owners, then destroys one and
 * disables another before the delay is over, so that only the untouched owner's call may run. The
 * second parses JSON text directly and counts the captured log lines to see that problems are
 * reported.
 */
#include "game/framework/Delegate.h"
#include "game/framework/Settings.h"

#include "support/FrameHarness.h"

#include <gtest/gtest.h>

namespace {

using engine::Scene;

// Has no behaviour; it only gives a scheduled call something to belong to.
class Owner : public engine::Component {};

// A scheduled call runs once on real time (also at time scale 0) unless its owner stops first.
TEST(DelegateSchedule, RunsOnRealTimeOnlyWhileTheOwnerLives) {
  testsupport::FrameHarness h;
  h.Load("A", [](Scene& s) {
    s.CreateRoot("Kept")->AddComponent<Owner>();
    s.CreateRoot("Destroyed")->AddComponent<Owner>();
    s.CreateRoot("Disabled")->AddComponent<Owner>();
  });
  auto* scene = engine::SceneManager::Instance().ActiveScene();
  auto* kept = scene->Find("Kept")->GetComponent<Owner>();
  auto* destroyed = scene->Find("Destroyed")->GetComponent<Owner>();
  auto* disabled = scene->Find("Disabled")->GetComponent<Owner>();
  int ran = 0, lost = 0;
  engine::GetServices().clock.SetTimeScale(0);
  Vask::Delegate::Schedule(*kept, 0.5f, [&] { ++ran; });
  Vask::Delegate::Schedule(*destroyed, 0.5f, [&] { ++lost; });
  Vask::Delegate::Schedule(*disabled, 0.5f, [&] { ++lost; });
  EXPECT_FALSE(Vask::Delegate::Schedule(*kept, 0.1f, nullptr)) << "a null callback schedules nothing";
  h.Frame();
  engine::Destroy(&destroyed->node());
  disabled->SetEnabled(false);
  h.RunFor(0.4);
  EXPECT_EQ(ran, 0);
  // Brings the total to just over 0.6 seconds, past the 0.5 delay.
  h.RunFor(0.2);
  EXPECT_EQ(ran, 1);
  h.RunFor(1.0);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(lost, 0);
  // The clock is reached through the shared services, so the scale is put back.
  engine::GetServices().clock.SetTimeScale(1);
}

TEST(Settings, WrongTypesAndMalformedFilesKeepTheBuiltInValues) {
  testsupport::FrameHarness h;
  h.CaptureLog();
  auto s = Vask::Settings::Parse(R"({"url": "x", "timeout": "soon", "test": 1, "nested": {"a": 1}})", "t.json");
  EXPECT_TRUE(s.Loaded());
  EXPECT_EQ(s.GetString("url", "d"), "x");
  EXPECT_EQ(s.GetNumber("timeout", 10), 10);
  EXPECT_TRUE(s.GetBool("test", true));
  EXPECT_EQ(s.GetString("missing", "d"), "d");
  // A nested object counts as absent, yet the rest of the file stays usable.
  EXPECT_FALSE(s.Has("nested"));
  EXPECT_EQ(h.Count("settings t.json: \"timeout\" should be a number; using the built-in value"), 1);
  EXPECT_EQ(h.Count("settings t.json: \"test\" should be true or false; using the built-in value"), 1);

  for (const char* bad : {"", "[1, 2]", "{\"a\": ", "\xff\xfe"}) {
    auto m = Vask::Settings::Parse(bad, "bad.json");
    EXPECT_FALSE(m.Loaded()) << bad;
    EXPECT_EQ(m.GetNumber("a", 3), 3);
  }
  // One line per bad text: the GetNumber calls add none.
  EXPECT_EQ(h.Count("settings bad.json is not a JSON object; using the built-in values"), 4);
}

}  // namespace
