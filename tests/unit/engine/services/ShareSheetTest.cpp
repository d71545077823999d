/*
 * Checks that sharing a file copies it into the data folder's "shared" directory under its own
 * name, and that what cannot be shared is refused.
 */
#include "engine/services/DesktopShareSheet.h"

#include "ServicesTestSupport.h"

#include <gtest/gtest.h>

namespace {

using servicestest::LogCapture;
using servicestest::ReadAll;
using servicestest::TempDir;

TEST(DesktopShareSheet, CopiesIntoTheSharedFolderReplacingTheEarlierShare) {
  TempDir dir;
  engine::services::DesktopShareSheet sheet(dir / "data");
  const auto shot = dir / "Screenshot.png";
  std::ofstream(shot, std::ios::binary) << "first picture";
  ASSERT_TRUE(sheet.ShareFile(shot));
  std::ofstream(shot, std::ios::binary) << "second";
  ASSERT_TRUE(sheet.ShareFile(shot));
  EXPECT_EQ(ReadAll(dir / "data" / "shared" / "Screenshot.png"), "second");

  // Capture starts after the successful shares, so the two lines counted are one for each refusal.
  LogCapture log;
  EXPECT_FALSE(sheet.ShareFile(dir / "missing.png"));
  EXPECT_FALSE(sheet.ShareFile(dir / "data"));  // a folder is not a file to share
  EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
