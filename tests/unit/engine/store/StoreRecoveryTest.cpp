/*
 * Breaks a PreferenceStore's file or its surroundings and checks what survives. Helpers write a
 * store with a known set of keys, overwrite bytes in it and ask SQLite for its verdict. One group
 * of tests damages the file and expects the .bak copy, or an empty store with the damaged file set
 * aside. The others make paths unusable, folders read-only or the disk seem full, and expect
 * values to stay in memory, failures to be logged once and a later Commit to succeed. Stores are
 * closed before their file is reopened or checked.
 */
#include "engine/store/PreferenceStore.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using engine::store::PreferenceStore;
using storetest::LogCapture;
using storetest::TempDir;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Opening for both reading and writing keeps the existing content, so only count bytes from offset
// change; out alone would truncate the file.
void Overwrite(const fs::path& p, size_t offset, size_t count, char byte) {
  std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(offset));
  std::string junk(count, byte);
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Opens read-only, so the check itself neither creates nor changes the file; a missing one gives
// "cannot open".
std::string QuickCheck(const fs::path& p) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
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

// Two sessions of 400 keys (several pages), so the copy is refreshed by the second open.
void WriteTwoSessions(const fs::path& file) {
  {
    // The inner scope closes the first session before the second open below. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    auto store = PreferenceStore::Open(file);
    for (int i = 0; i < 400; ++i) store->SetString("UNLOCK_SONG_" + std::to_string(i), std::string(20, 'x'));
    store->SetInt("COIN", 120);
    ASSERT_TRUE(store->Commit());
  }
  ASSERT_EQ(PreferenceStore::Open(file)->GetInt("COIN"), 120);
}

// apply is a plain function pointer, so the lambdas in the table cannot capture anything.
struct Damage {
  const char* name;
  void (*apply)(const fs::path& file);
};

// The first 100 bytes are SQLite's file header. Offset 4096 * 3 is the start of the fourth page
// when pages are 4096 bytes, which leaves the header intact and damages content instead.
const Damage kDamages[] = {
    {"header overwritten", [](const fs::path& f) { Overwrite(f, 0, 100, 'Z'); }},
    {"table page overwritten", [](const fs::path& f) { Overwrite(f, 4096 * 3, 4096, '\x55'); }},
    {"cut to zero bytes", [](const fs::path& f) { fs::resize_file(f, 0); }},
    {"file removed", [](const fs::path& f) { fs::remove(f); }},
};

TEST(StoreRecovery, DamagedFileIsRestoredFromTheLastGoodCopy) {
  for (const auto& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    TempDir dir;
    const auto file = dir / "prefs.sqlite";
    WriteTwoSessions(file);
    ASSERT_TRUE(fs::exists(dir / "prefs.sqlite.bak"));
    damage.apply(file);
    // Capturing starts after the damage, so only what the reopening logs is counted.
    LogCapture log;
    {
      auto store = PreferenceStore::Open(file);
      ASSERT_TRUE(store->IsPersistent());
      EXPECT_EQ(store->GetInt("COIN"), 120);
      // 400 song keys plus COIN, so the copy held the whole first session.
      EXPECT_EQ(store->Size(), 401u);
      EXPECT_EQ(log.Count("restored the last good copy"), 1u) << (log.lines.empty() ? "" : log.lines[0]);
      EXPECT_EQ(log.lines.size(), 1u);
      // The restored store must also take new commits. The scope then closes it, so the check and
      // the reopening below see the finished file.
      store->SetInt("COIN", 121);
      EXPECT_TRUE(store->Commit());
    }
    EXPECT_EQ(QuickCheck(file), "ok");
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("COIN"), 121);
  }
}

TEST(StoreRecovery, DamageWithoutACopyKeepsTheDamagedFileAndStartsEmpty) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  WriteTwoSessions(file);
  fs::remove(dir / "prefs.sqlite.bak");
  Overwrite(file, 4096 * 3, 4096, '\x55');
  // Read before the open, which moves the damaged bytes aside and puts an empty store in their
  // place.
  const std::string damaged = ReadAll(file);
  LogCapture log;
  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(store->Size(), 0u);
  EXPECT_EQ(log.Count("has no usable copy"), 1u);
  EXPECT_EQ(ReadAll(dir / "prefs.sqlite.damaged"), damaged);  // kept byte for byte, never written over
  store->SetInt("COIN", 5);
  EXPECT_TRUE(store->Commit());
}

TEST(StoreRecovery, UnopenablePathKeepsValuesInMemoryWithOneLogLine) {
  TempDir dir;
  std::ofstream(dir / "plain-file") << "x";
  fs::create_directories(dir / "a-folder");
  // The first path has a plain file where its folder should be, the second is itself a folder;
  // SQLite can open neither as a database.
  const fs::path paths[] = {dir / "plain-file" / "prefs.sqlite", dir / "a-folder"};
  for (const auto& path : paths) {
    SCOPED_TRACE(path.string());
    LogCapture log;
    auto store = PreferenceStore::Open(path);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(log.lines.size(), 1u);
    store->SetInt("COIN", 3);
    // Without a file, Commit still returns true and adds no log line, so callers need no special
    // case for a store that lives in memory.
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("COIN"), 3);
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

TEST(StoreRecovery, ReadOnlyFolderOrFileFailsCommitsOnceReportedAndKeepsValues) {
  struct Case {
    const char* name;
    bool folder;
  };
  for (const Case c : {Case{"read-only folder", true}, Case{"read-only file", false}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // Permission bits do not hold back root, so the case runs as an unprivileged user, with the
    // folder handed over first.
    storetest::Unprivileged::Adopt(dir.Path());
    storetest::Unprivileged nobody;
    // AT_EACCESS tests the effective user, where a plain access call would test the real one.
    // Creating files in a folder takes both write and search permission. The skip leaves the whole
    // test, not just this case.
    if (::faccessat(AT_FDCWD, dir.Path().c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
      GTEST_SKIP() << "the temporary folder is out of reach of an unprivileged user";
    }
    const auto file = dir / "prefs.sqlite";
    {
      auto store = PreferenceStore::Open(file);
      store->SetInt("COIN", 10);
      ASSERT_TRUE(store->Commit());
    }
    // Locking the folder stops SQLite from creating its journal or WAL files beside the database;
    // locking the file stops writes to the database itself.
    const fs::path locked = c.folder ? dir.Path() : file;
    const auto writable = fs::status(locked).permissions();
    fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    LogCapture log;
    auto store = PreferenceStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("COIN"), 10);
    store->SetInt("COIN", 11);
    store->SetString("UNLOCK_MOD_Door", "1");
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->Commit());
    store->SetInt("COIN", 12);
    EXPECT_FALSE(store->Commit());
    // Three commits failed by now, with a changed value before the third, and still there is one
    // line.
    EXPECT_EQ(log.Count("commit failed"), 1u);
    EXPECT_EQ(store->GetInt("COIN"), 12);
    // Pending changes are counted by key: COIN was set twice but counts once, beside
    // UNLOCK_MOD_Door.
    EXPECT_EQ(store->PendingChanges(), 2u);

    fs::permissions(locked, writable);
    // The same open store recovers once the permissions are back, without being reopened and
    // without the values being set again.
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->PendingChanges(), 0u);
    store.reset();
    auto reopened = PreferenceStore::Open(file);
    EXPECT_EQ(reopened->GetInt("COIN"), 12);
    EXPECT_EQ(reopened->GetString("UNLOCK_MOD_Door"), "1");
  }
}

// A full disk, made with RLIMIT_FSIZE (writes past it fail with EFBIG).
TEST(StoreRecovery, FullDiskFailsCommitsOnceReportedAndRetriesLater) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  auto store = PreferenceStore::Open(file);
  store->SetInt("COIN", 1);
  ASSERT_TRUE(store->Commit());

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process when a write passes the limit; ignored, the write fails
  // with an error that SQLite can report.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can raise it
  // again afterwards.
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  LogCapture log;
  // 1 MiB is 16 times the 64 KiB limit, so this commit cannot fit.
  store->SetString("big", std::string(1 << 20, 'b'));
  store->SetInt("COIN", 2);
  // The limit holds for the whole process, so the results are only recorded here and checked once
  // it is lifted.
  const bool first = store->Commit();
  const bool second = store->Commit();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(log.Count("commit failed"), 1u);
  EXPECT_EQ(store->GetInt("COIN"), 2);
  // Nothing is set again before this call: the failed commits kept their changes, and this one
  // writes them.
  EXPECT_TRUE(store->Commit());
  store.reset();
  auto reopened = PreferenceStore::Open(file);
  EXPECT_EQ(reopened->GetInt("COIN"), 2);
  EXPECT_EQ(reopened->GetString("big").size(), size_t{1} << 20);
  EXPECT_EQ(QuickCheck(file), "ok");
}

// A disk that fills and frees again and again: one line for the first failure, one for the first
// recovery, however often it flaps.
TEST(StoreRecovery, AFlappingDiskIsReportedOnceEachWay) {
  TempDir dir;
  auto store = PreferenceStore::Open(dir / "prefs.sqlite");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64 * 1024;
  // Captures from Info upwards, so the line about the recovery is counted along with the failure.
  LogCapture log(engine::log::Level::Info);
  int failed = 0, succeeded = 0;
  for (int i = 0; i < 5; ++i) {
    // A different letter in each round makes the value a real change, so the commit has a full MiB
    // to write again.
    store->SetString("big", std::string(1 << 20, static_cast<char>('a' + i)));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    failed += !store->Commit();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    // Retries the value that has just failed, now without the limit, so each round has one failure
    // and one success.
    succeeded += store->Commit();
  }
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(failed, 5);
  EXPECT_EQ(succeeded, 5);
  EXPECT_EQ(log.Count("commit failed"), 1u);
  EXPECT_EQ(log.Count("succeeded again"), 1u);
}

}  // namespace
