/*
 * Tests a preference store's durability by forking a child that commits without pause and killing
 * it at a random moment. The child reports each commit through a pipe, so the parent knows the
 * least the file must contain. After each kill the parent checks the database with SQLite
 * directly, reopens it as a PreferenceStore and compares the stored values. The file is kept
 * between rounds, and each child counts on from what it finds there.
 */
#include "CrashLoop.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

namespace storetest {
namespace {

using engine::store::PreferenceStore;

// The child: every commit writes a counter and values derived from it; it acknowledges each
// successful commit on the pipe. It only stops when killed.
[[noreturn]] void WriteForever(const std::filesystem::path& file, int ackFd) {
  auto store = PreferenceStore::Open(file);
  // _exit skips the exit handlers and stdio buffers the child inherited from the test process.
  // Distinct codes tell the parent whether the open, the commit or the pipe failed.
  if (!store->IsPersistent()) ::_exit(3);
  int counter = store->GetInt("counter", 0);
  for (;;) {
    ++counter;
    store->SetInt("counter", counter);
    store->SetInt("mirror", -counter);
    store->SetString("text", "value " + std::to_string(counter));
    store->SetFloat("half", static_cast<float>(counter) / 2.f);
    store->SetInt("slot" + std::to_string(counter % 37), counter);
    if (!store->Commit()) ::_exit(4);
    // Sent only after Commit returned true, so each number the parent reads is a promise that the
    // commit is on file. A write this small goes into a pipe whole.
    if (::write(ackFd, &counter, sizeof counter) != sizeof counter) ::_exit(5);
  }
}

// Returns "ok" for a sound file, otherwise the first finding or SQLite's error text. The handle is
// closed even when the open failed, as SQLite asks for.
std::string QuickCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  // Read-write so that SQLite recovers the WAL the killed child left, as the next run would.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    } else {
      answer = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return answer;
}

}  // namespace

CrashReport RunCrashLoop(const std::filesystem::path& dir, int kills, uint32_t seed) {
  CrashReport report;
  const auto file = dir / "prefs.sqlite";
  std::mt19937 rng(seed);
  int lastAck = 0;
  // Counts a failure and keeps the text of the first one only. The round shown is the number of
  // kills so far.
  auto problem = [&](int& counter, std::string what) {
    ++counter;
    if (report.firstProblem.empty()) report.firstProblem = "round " + std::to_string(report.kills) + ": " + what;
  };
  for (int round = 0; round < kills; ++round) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      problem(report.childFailures, "pipe failed");
      break;
    }
    // The parent closes its copy of the write end after the fork; with it open, the draining loop
    // below would never see the end of the pipe.
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      WriteForever(file, fds[1]);
    }
    ::close(fds[1]);
    // Kill after a random number of acknowledged commits, or (one round in four) during start-up.
    const bool duringOpen = rng() % 4 == 0;
    int wanted = duringOpen ? 0 : static_cast<int>(1 + rng() % 60);
    int value = 0;
    for (int seen = 0; seen < wanted && ::read(fds[0], &value, sizeof value) == sizeof value; ++seen) lastAck = value;
    // The extra delay lets the kill land anywhere within a commit or the start-up, not just right
    // after an acknowledgement.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % (duringOpen ? 20000 : 3000)));
    ::kill(pid, SIGKILL);
    // Waits for the child's death before draining, so that everything it managed to send is in the
    // pipe and the loop ends at end of file.
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (::read(fds[0], &value, sizeof value) == sizeof value) lastAck = value;  // sent before it died
    ::close(fds[0]);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
      ++report.kills;
    } else {
      problem(report.childFailures, "child stopped by itself with status " + std::to_string(status));
      continue;
    }

    // Has to come before PreferenceStore::Open, which may repair the file and hide the damage.
    if (std::string check = QuickCheck(file); check != "ok")
      problem(report.quickCheckFailures, "quick_check: " + check);
    int repairLines = 0;
    engine::log::SetListener([&](engine::log::Level, std::string_view line) {
      repairLines += line.find("damaged") != std::string_view::npos || line.find("missing") != std::string_view::npos;
    });
    auto store = PreferenceStore::Open(file);
    engine::log::SetListener({});
    if (repairLines > 0) problem(report.repairs, "the open had to repair the file");
    const int counter = store->GetInt("counter", 0);
    // Finding more than was acknowledged is fine: the child may die between the commit and its
    // message. With 57 acknowledged, 58 passes and 56 is a loss.
    if (counter < lastAck) {
      problem(report.lostAcknowledged,
              "acknowledged " + std::to_string(lastAck) + " but found " + std::to_string(counter));
    }
    // All values of one commit must agree. For counter 40 that is mirror -40, text "value 40",
    // half 20 and slot3 40. A counter of 0 means nothing was committed yet.
    const bool whole = counter == 0 || (store->GetInt("mirror") == -counter &&
                                        store->GetString("text") == "value " + std::to_string(counter) &&
                                        store->GetFloat("half") == static_cast<float>(counter) / 2.f &&
                                        store->GetInt("slot" + std::to_string(counter % 37)) == counter);
    if (!whole) problem(report.tornTransactions, "values of commit " + std::to_string(counter) + " half applied");
    lastAck = counter;  // the next child continues from what is stored
  }
  report.acknowledgedCommits = lastAck;
  return report;
}

}  // namespace storetest
