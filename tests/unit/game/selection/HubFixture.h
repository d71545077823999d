#pragma once
// The fixture of the hub's scene tests: the content of HubContent.h, the store on a file, the
// remote catalog on the pack (file://), the house-ads provider, the virtual audio device, the
// popup host, the content loaders and the scene loader, and the application's frame run on the
// headless runtime's virtual clock. StartHub switches the mods on as start-up does (with its
// default unlocks) and opens "SelectMod"; a stand-in "TestScene" records arrival;
// "GachaScene" is the real one.
#include "engine/core/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Node.h"
#include "support/FrameHarness.h"
#include "unit/game/core/RecordedAnalytics.h"
#include "unit/game/selection/HubContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class SelectModSceneController;
class SongItem;
class ToggleModItem;

namespace hub_test {

class HubFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Alphabet, Door, BanBan and the extra mods switched on (or, without `switchOn`, the mods the test
  // switched on itself), start-up's default unlocks, the hub opened and its first selection loaded.
  void StartHub(const std::vector<std::string>& extraMods = {}, bool switchOn = true);
  void Frame(double dt = 1.0 / 60);
  void Run(double seconds);
  // Frames until `done` holds; false after maxSeconds of virtual time.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 20);
  // Frames until the hub has ended its selection's load and its download popup has gone.
  bool Settle(double maxSeconds = 20);

  SelectModSceneController& Hub();
  engine::Node* Find(const std::string& name);
  engine::Node* SongRow(const std::string& song);  // the row node (named after the song)
  ToggleModItem* ModCard(const std::string& mod);
  SongItem* Song(const std::string& song);
  // Active children of a list container, in order.
  std::vector<std::string> Shown(const char* container);
  bool Active(const std::string& name);
  // Taps a button by its node name (false when it is not there, hidden or not interactable).
  bool Tap(const std::string& name);
  // Closes the house ad on the screen once its countdown allows it.
  bool CloseAd();
  // Pointer input through the event system, over the next frames (canvas units): a press at `from`,
  // moves in `steps` frames to `to`, a release there.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6);
  void Wheel(engine::Vec2 at, engine::Vec2 wheel);

  int ErrorLines();
  bool Logged(const std::string& line);
  std::vector<std::string> Events() const { return analytics_->Events(); }
  bool Event(const std::string& line) const;
  bool StoreBool(const std::string& key);

  HubContent content;
  fs::path useContent;  // set before SetUp: run on this content folder instead of making the small one
  fs::path dir;
  std::string arrivedAt;  // "TestScene" once the stand-in opened

 private:
  testsupport::FrameHarness frames_;
  std::unique_ptr<RecordedAnalytics> analytics_;
  std::vector<engine::input::InputEvent> pending_;  // handed to the input at the next frame
  std::mutex mutex_;
  std::vector<std::pair<engine::log::Level, std::string>> lines_;
};

}  // namespace hub_test
