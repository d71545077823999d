// Replays the fuzz seeds of the object file readers (tests/fuzz/vask/seeds) and of the settings
// readers (tests/fuzz/settings/seeds): no crash, no sanitizer report, and every result keeps what
// the fuzz targets check.
#include "engine/core/Paths.h"
#include "fuzz/settings/SettingsChecks.h"
#include "fuzz/vask/ReaderChecks.h"
#include "support/FuzzSeeds.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

template <typename Check>
size_t Replay(const char* folder, Check check) {
  size_t count = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(BEATBOUT_SOURCE_DIR) / "tests/fuzz/vask/seeds" / folder)) {
    std::string bytes;
    EXPECT_TRUE(engine::paths::ReadFile(entry.path(), bytes)) << entry.path();
    EXPECT_EQ(check(bytes), "") << entry.path().filename();
    ++count;
  }
  return count;
}

TEST(VaskSeeds, RecordSeedsReadOrFailCleanly) { EXPECT_GE(Replay("record", vask_checks::CheckRecord), 5u); }

TEST(VaskSeeds, ObjectFileSeedsReadOrFailCleanly) { EXPECT_GE(Replay("decrypt", vask_checks::CheckObjectFile), 6u); }

TEST(SettingsSeeds, ReadOrFallBackCleanlyAndWhatIsReadWritesBack) {
  const auto seeds = testsupport::FuzzSeeds("tests/fuzz/settings/seeds");
  ASSERT_GE(seeds.size(), 15u);
  for (const auto& [name, text] : seeds) EXPECT_EQ(settings_checks::CheckSettings(text), "") << name;
}

}  // namespace
