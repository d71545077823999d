#pragma once
// The fixture of the loader tests: the three loaders on their persistent node, built-in resources
// and a remote pack made in a temporary folder (TinyContent.h), the process-wide catalog pointed at
// the pack (file:// unless a test serves it over HTTP), popups and analytics recorded, log lines
// collected, and the real frame run on the headless runtime.
#include "engine/assets/RemoteCatalog.h"
#include "engine/core/Log.h"
#include "game/content/CharacterLoader.h"
#include "game/content/ContentPopups.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "support/FrameHarness.h"
#include "unit/game/content/TinyContent.h"
#include "unit/game/core/RecordedAnalytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace content_test {

// Every popup call as a line: "error", "show", "hide", "lock 1", "count 2/4", "progress 0.25".
class RecordingPopups final : public ContentPopups {
 public:
  explicit RecordingPopups(std::vector<std::string>* lines) : lines_(lines) {}
  void ShowLoadError() override { lines_->push_back("error"); }
  void ShowLoadingData() override { lines_->push_back("show"); }
  void HideLoadingData() override { lines_->push_back("hide"); }
  void LockInput(bool lock) override { lines_->push_back(lock ? "lock 1" : "lock 0"); }
  void UpdateFileCount(int current, int total) override {
    lines_->push_back("count " + std::to_string(current) + "/" + std::to_string(total));
  }
  void UpdateProgress(float fraction) override { lines_->push_back(fmt::format("progress {}", fraction)); }

 private:
  std::vector<std::string>* lines_;
};

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Points the process-wide catalog at `baseUrl` (the pack's file:// address when empty).
  void UseCatalog(const std::string& baseUrl = "");
  // Serves the pack over HTTP (rate: bytes per second of its files, 0 for full speed) and points
  // the catalog at it. False when it did not start: the test is then skipped (no python3 here) or
  // failed, and must return.
  [[nodiscard]] bool ServePack(long rate = 0);
  void Frame();
  // Frames until `done` answers true; false after maxSec of real time.
  bool RunUntil(const std::function<bool()>& done, double maxSec = 30);
  // Frames for a while so anything still on its way arrives.
  void Settle(int frames = 30);

  int ErrorLines();
  bool HasLine(const std::string& line);
  std::vector<std::string> Lines();
  // The popup lines of kind `prefix` ("progress", "count").
  std::vector<std::string> PopupLines(const std::string& prefix) const;

  testsupport::FrameHarness frames_;
  fs::path dir_;
  BuiltIn builtIn_;
  Pack pack_;
  PackServer server_;
  std::vector<std::string> popups_;
  std::unique_ptr<RecordedAnalytics> analytics_;
  CharacterLoader* characters_ = nullptr;
  SongLoader* songs_ = nullptr;
  SongDataLoader* charts_ = nullptr;

 private:
  std::mutex mutex_;
  std::vector<std::pair<engine::log::Level, std::string>> lines_;
};

}  // namespace content_test
