#include "CrashLoop.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

// 20 SIGKILLs of a child that commits in a loop; tests/bench/store runs the same loop 200 times.
TEST(StoreCrash, KilledWriterNeverDamagesTheFileOrLosesAcknowledgedCommits) {
  storetest::TempDir dir;
  const storetest::CrashReport report = storetest::RunCrashLoop(dir.Path(), 20, 20240611);
  EXPECT_EQ(report.kills, 20);
  EXPECT_TRUE(report.Clean()) << report.firstProblem;
  EXPECT_GT(report.acknowledgedCommits, 20);
}

}  // namespace
