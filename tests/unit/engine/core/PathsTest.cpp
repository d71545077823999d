/*
 * Checks that an atomic file write replaces the old content and cleans up after itself, and that
 * hex colour parsing accepts only well-formed strings.
 */
#include "engine/core/Math.h"
#include "engine/core/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(Paths, AtomicWriteReplacesAndLeavesNoTemporary) {
  testsupport::TempDir tmp("paths");
  const fs::path dir = tmp.Path();
  fs::path target = dir / "obj.json";
  ASSERT_TRUE(engine::paths::WriteFileAtomic(target, "first"));
  ASSERT_TRUE(engine::paths::WriteFileAtomic(target, "second"));
  std::string back;
  ASSERT_TRUE(engine::paths::ReadFile(target, back));
  EXPECT_EQ(back, "second");
  EXPECT_FALSE(fs::exists(dir / "obj.json.tmp"));
  // Nothing creates the "missing" directory, so the write has to report failure instead of making
  // the parent.
  EXPECT_FALSE(engine::paths::WriteFileAtomic(dir / "missing" / "x", "y"));
}

TEST(Color, FromHexAcceptsSixOrEightDigitsOnly) {
  engine::Color c;
  ASSERT_TRUE(engine::Color::FromHex("#ff8000", c));
  EXPECT_FLOAT_EQ(c.r, 1.f);
  EXPECT_NEAR(c.g, 128 / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(c.a, 1.f);
  // The leading # is optional, and the last pair is alpha: 0x80 is 128, so about 0.502.
  ASSERT_TRUE(engine::Color::FromHex("00000080", c));
  EXPECT_NEAR(c.a, 128 / 255.f, 1e-6);
  // Four digits fail on length, while gg8000 has the right length but non-hex digits.
  EXPECT_FALSE(engine::Color::FromHex("#ff80", c));
  EXPECT_FALSE(engine::Color::FromHex("#gg8000", c));
}
