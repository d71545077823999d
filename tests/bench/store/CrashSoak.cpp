// Kills a committing child process with SIGKILL many times and prints what the file looked like
// afterwards. Usage: store_crash_soak [KILLS=200] [SEED]. Exit status 0 when every check held.
#include "unit/engine/store/CrashLoop.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 200;
  const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
  std::string pattern = (std::filesystem::temp_directory_path() / "beatbout-store-soak-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 2;
  const storetest::CrashReport r = storetest::RunCrashLoop(pattern, kills, seed);
  std::filesystem::remove_all(pattern);
  std::printf("store crash soak: seed %u, %d kills, %ld commits acknowledged\n", seed, r.kills, r.acknowledgedCommits);
  std::printf(
      "  quick_check failures %d, repairs needed %d, acknowledged commits lost %d, half-applied transactions %d, "
      "children that stopped by themselves %d\n",
      r.quickCheckFailures, r.repairs, r.lostAcknowledged, r.tornTransactions, r.childFailures);
  if (!r.Clean()) std::printf("  first problem: %s\n", r.firstProblem.c_str());
  return r.Clean() && r.kills == kills ? 0 : 1;
}
