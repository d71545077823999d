#pragma once
// Kills a child process that writes and commits preferences in a loop, at random moments, and
// checks the file after every kill: it opens, passes quick_check, holds every commit the child
// had acknowledged, and no transaction is half applied. Shared by the unit test and the soak run.
#include <cstdint>
#include <filesystem>
#include <string>

namespace storetest {

struct CrashReport {
  int kills = 0;                 // children killed by SIGKILL
  int quickCheckFailures = 0;    // file not "ok" after a kill
  int repairs = 0;               // opens that had to restore the copy (should never be needed)
  int lostAcknowledged = 0;      // kills after which an acknowledged commit was missing
  int tornTransactions = 0;      // kills after which a transaction was half applied
  int childFailures = 0;         // children that stopped by themselves
  long acknowledgedCommits = 0;  // commits acknowledged by all children together
  std::string firstProblem;
  bool Clean() const { return quickCheckFailures + repairs + lostAcknowledged + tornTransactions + childFailures == 0; }
};

// Runs `kills` rounds in `dir` (one store file kept across rounds).
CrashReport RunCrashLoop(const std::filesystem::path& dir, int kills, uint32_t seed);

}  // namespace storetest
