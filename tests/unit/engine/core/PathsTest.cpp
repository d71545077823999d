/*
 * Checks that an atomic file write replaces the earlier content, leaves no temporary file and
 * fails in a missing directory, and that colours parse from six or eight hex digits.
 */
#include "engine/core/Math.h"
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(Paths, AtomicWriteReplacesAndLeavesNoTemporary) {
  fs::path dir = fs::temp_directory_path() / "beatbout_paths_test";
  // Clears what a run that stopped at an ASSERT may have left behind.
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path target = dir / "obj.json";
  ASSERT_TRUE(engine::paths::WriteFileAtomic(target, "first"));
  ASSERT_TRUE(engine::paths::WriteFileAtomic(target, "second"));
  std::string back;
  ASSERT_TRUE(engine::paths::ReadFile(target, back));
  EXPECT_EQ(back, "second");
  EXPECT_FALSE(fs::exists(dir / "obj.json.tmp"));
  EXPECT_FALSE(engine::paths::WriteFileAtomic(dir / "missing" / "x", "y"));
  fs::remove_all(dir);
}

TEST(Color, FromHexAcceptsSixOrEightDigitsOnly) {
  engine::Color c;
  ASSERT_TRUE(engine::Color::FromHex("#ff8000", c));
  EXPECT_FLOAT_EQ(c.r, 1.f);
  // 0x80 is 128 of 255; with six digits alpha defaults to 1.
  EXPECT_NEAR(c.g, 128 / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(c.a, 1.f);
  ASSERT_TRUE(engine::Color::FromHex("00000080", c));
  EXPECT_NEAR(c.a, 128 / 255.f, 1e-6);
  EXPECT_FALSE(engine::Color::FromHex("#ff80", c));
  EXPECT_FALSE(engine::Color::FromHex("#gg8000", c));
}
