/*
 * Gives each loader test its own temporary folder of built-in and remote content, and points the
 * process-wide resource root, catalog, popups and log listener at the fixture. Setup ends with the
 * three loaders created; teardown shuts the scene down first, then detaches catalog, server,
 * popups and listener, and deletes the folder last. In between, the test drives frames by hand,
 * and the waiting loops follow each frame with a wait on the HTTP client so transfers can advance.
 */
#include "unit/game/content/LoaderHarness.h"

#include "engine/assets/Resources.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "game/content/ContentLoaders.h"
#include "game/core/GameConfig.h"

#include <chrono>

namespace content_test {

void LoaderTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir_ = MakeTempDir(std::string(info->test_suite_name()) + "-" + info->name());
  engine::log::SetListener([this](engine::log::Level level, std::string_view line) {
    // Tracks decode on a worker thread that logs its own failures, so this can run off the frame
    // thread.
    std::lock_guard lock(mutex_);
    lines_.emplace_back(level, std::string(line));
  });
  engine::net::Http().SetOffline(false);
  analytics_ = std::make_unique<RecordedAnalytics>();
  SetContentPopups(std::make_unique<RecordingPopups>(&popups_));
  GameConfig::CurrentTestData.Clear();

  // Built in: three of the four shipped characters ("BanBan" is missing), the "coward" song.
  builtIn_.root = dir_ / "builtin";
  for (const char* name : {"BF", "F", "Rush"}) builtIn_.AddCharacter(name);
  builtIn_.AddTrack("coward");
  builtIn_.AddTrack("coward bg");
  builtIn_.AddChart("coward");
  engine::assets::Resources::Instance().SetRoot(builtIn_.root);

  // Remote: two characters and one that does not read, "bopeebo" with both tracks, "tutorial"
  // (a song without background track) and a track that is not audio.
  pack_.dir = dir_ / "pack";
  pack_.AddCharacter("Sonic");
  pack_.AddCharacter("Tails");
  pack_.AddBrokenCharacter("Broken");
  pack_.AddTrack("bopeebo bg");
  pack_.AddTrack("bopeebo");
  pack_.AddTrack("tutorial");
  pack_.AddChart("bopeebo");
  pack_.AddChart("tutorial");
  pack_.AddTrack("noisy");
  pack_.AddFile(Pack::TrackKey("noisy bg"), "not audio at all", ".mp3");
  pack_.Write();
  UseCatalog();

  CreateContentLoaders();
  Frame();
  characters_ = CharacterLoader::Instance();
  songs_ = SongLoader::Instance();
  charts_ = SongDataLoader::Instance();
  // A fatal failure in SetUp keeps the test body from running, so tests use these pointers without
  // checking them.
  ASSERT_TRUE(characters_ && songs_ && charts_);
}

void LoaderTest::TearDown() {
  // The scene goes first, while the catalog and popups the loaders use still exist.
  engine::SceneManager::Instance().Shutdown();
  engine::frame::DestroyPending();
  GameConfig::CurrentTestData.Clear();
  engine::assets::SetCatalog(nullptr);
  engine::net::Http().SetOffline(false);
  server_.Stop();
  // The recorder holds a plain pointer to popups_, so it must not outlive the fixture.
  SetContentPopups(nullptr);
  analytics_.reset();
  // The listener captures this fixture and must be gone before it is destroyed; removing it this
  // late still collects lines logged during shutdown.
  engine::log::SetListener({});
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void LoaderTest::UseCatalog(const std::string& baseUrl) {
  engine::assets::CatalogOptions options;
  options.baseUrl = baseUrl.empty() ? engine::assets::RemoteCatalog::FileUrl(pack_.dir) : baseUrl;
  options.cacheDir = dir_ / "cache";
  options.retryDelaysSec = {};  // a cut download fails at once instead of after the retries
  engine::assets::SetCatalog(std::make_unique<engine::assets::RemoteCatalog>(options));
}

bool LoaderTest::ServePack(long rate) {
  server_.Start(pack_.dir, rate);
  [this] { SKIP_OR_FAIL_UNLESS_STARTED(server_); }();  // records the skip or failure; we return false
  if (!server_.Started()) return false;
  UseCatalog(server_.Url());
  return true;
}

void LoaderTest::Frame() { frames_.Frame(); }

bool LoaderTest::RunUntil(const std::function<bool()>& done, double maxSec) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSec);
  // The condition is tested before the first frame, so one that already holds runs none, and the
  // deadline counts only while it is still false.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Frame();
    engine::net::Http().WaitForActivity(1);
  }
  return true;
}

void LoaderTest::Settle(int frames) {
  for (int i = 0; i < frames; ++i) {
    Frame();
    engine::net::Http().WaitForActivity(1);
  }
}

int LoaderTest::ErrorLines() {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& [level, line] : lines_) n += level == engine::log::Level::Error ? 1 : 0;
  return n;
}

bool LoaderTest::HasLine(const std::string& line) {
  std::lock_guard lock(mutex_);
  for (const auto& entry : lines_)
    if (entry.second == line) return true;
  return false;
}

std::vector<std::string> LoaderTest::Lines() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& entry : lines_) out.push_back(entry.second);
  return out;
}

std::vector<std::string> LoaderTest::PopupLines(const std::string& prefix) const {
  // Matches at the start of a line only: "count" picks "count 2/4", "2/4" picks nothing.
  std::vector<std::string> out;
  for (const auto& line : popups_)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace content_test
