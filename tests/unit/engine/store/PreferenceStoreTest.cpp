/*
 * Checks the preference store as its callers see it: typed values, queued changes, commits and
 * reopening. Most tests work on a file in a temporary folder and close the store before opening it
 * again, so that what they read comes from disk and not from memory. One test also reads SQLite's
 * write-ahead log directly to count transactions. The last one covers the process-wide store.
 */
#include "engine/store/PreferenceStore.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

using engine::store::PreferenceStore;
using storetest::TempDir;

TEST(PreferenceStore, ValuesSurviveReopenWithTheirTypes) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  // The length is given because a plain C string would end at the embedded zero byte.
  const std::string withNul("a\0b", 3);
  {
    auto store = PreferenceStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("COIN", 5);
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetFloat("volume", 0.1f);
    store->SetFloat("huge", std::numeric_limits<float>::infinity());
    store->SetString("UNLOCK_SONG_rainbow 2d vs 3d", "True");
    store->SetString("nul", withNul);
    store->SetString("", "empty key");
    store->SetInt("gone", 1);
    ASSERT_TRUE(store->Commit());
    // The second commit has to carry both a removal and an overwrite of keys that are already in
    // the file.
    store->DeleteKey("gone");
    store->SetInt("COIN", 7);
    ASSERT_TRUE(store->Commit());
  }
  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(store->GetInt("COIN"), 7);
  EXPECT_EQ(store->GetInt("min"), INT_MIN);
  EXPECT_EQ(store->GetInt("max"), INT_MAX);
  EXPECT_EQ(store->GetFloat("volume"), 0.1f);  // exact: floats round-trip through SQLite's doubles
  EXPECT_TRUE(std::isinf(store->GetFloat("huge")));
  EXPECT_EQ(store->GetString("UNLOCK_SONG_rainbow 2d vs 3d"), "True");
  EXPECT_EQ(store->GetString("nul"), withNul);
  EXPECT_EQ(store->GetString(""), "empty key");
  EXPECT_FALSE(store->HasKey("gone"));
  // Nine keys were set and one was deleted; the empty key counts like the others.
  EXPECT_EQ(store->Size(), 8u);
}

TEST(PreferenceStore, ReadingAnotherTypeGivesTheDefault) {
  auto store = PreferenceStore::InMemory();
  store->SetInt("i", 3);
  store->SetFloat("f", 2.5f);
  store->SetString("s", "12");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // Values are not converted between types: the integer 3 does not read as 3.0, nor the text "12"
  // as 12.
  const Case cases[] = {
      {"i", 3, -1.f, "dflt"},
      {"f", -1, 2.5f, "dflt"},
      {"s", -1, -1.f, "12"},
      {"absent", -1, -1.f, "dflt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store->GetFloat(c.key, -1.f), c.asFloat);
    EXPECT_EQ(store->GetString(c.key, "dflt"), c.asString);
  }
  store->SetString("i", "now text");  // a key changes type when set with another
  EXPECT_EQ(store->GetInt("i", -1), -1);
  EXPECT_EQ(store->GetString("i"), "now text");
}

// Counts the commit frames of a WAL file: each transaction ends with exactly one.
int CommitFramesInWal(const std::filesystem::path& wal) {
  std::ifstream in(wal, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto be32 = [&](size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    // Each byte is widened before the shift, as a top byte of 128 or more would overflow a signed
    // int.
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
  };
  if (bytes.size() < 32) return 0;
  const uint32_t pageSize = be32(8), salt1 = be32(16), salt2 = be32(20);
  int commits = 0;
  // A frame is a 24-byte header and one page, so with 4096-byte pages the step is 4120. A frame
  // cut off at the end of the file is not counted.
  for (size_t at = 32; at + 24 + pageSize <= bytes.size(); at += 24 + pageSize) {
    if (be32(at + 8) != salt1 || be32(at + 12) != salt2) break;  // frames of an earlier generation
    // This header field is nonzero only in the frame that ends a transaction.
    commits += be32(at + 4) != 0;
  }
  return commits;
}

TEST(PreferenceStore, EachCommitIsOneTransaction) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  PreferenceStore::Open(file);  // creates the table; closing checkpoints and removes the WAL
  auto store = PreferenceStore::Open(file);
  for (int frame = 0; frame < 100; ++frame) {
    // The keys wrap at 1000, so each is written ten times. k999 is last set in frame 99 to 9999,
    // and k0 in frame 90 to 9000.
    for (int i = 0; i < 100; ++i) store->SetInt("k" + std::to_string((frame * 100 + i) % 1000), frame * 100 + i);
    EXPECT_EQ(store->PendingChanges(), 100u);
    ASSERT_TRUE(store->Commit());
    ASSERT_TRUE(store->Commit());  // nothing queued: no transaction
  }
  EXPECT_EQ(store->CommitCount(), 100u);
  // Read while the store is still open, because closing it removes the log.
  EXPECT_EQ(CommitFramesInWal(dir / "prefs.sqlite-wal"), 100);
  store.reset();
  store = PreferenceStore::Open(file);
  EXPECT_EQ(store->Size(), 1000u);
  EXPECT_EQ(store->GetInt("k999"), 9999);
  EXPECT_EQ(store->GetInt("k0"), 9000);
}

TEST(PreferenceStore, DeleteAllClearsTheFileButKeepsLaterWritesOfTheFrame) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  {
    auto store = PreferenceStore::Open(file);
    for (int i = 0; i < 50; ++i) store->SetInt("old" + std::to_string(i), i);
    ASSERT_TRUE(store->Commit());
    store->DeleteAll();
    store->SetInt("new", 1);
    // The clearing counts as one change and the new key as another; the clearing must be applied
    // first or the new key would be lost.
    EXPECT_EQ(store->PendingChanges(), 2u);
    ASSERT_TRUE(store->Commit());
  }
  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(store->Size(), 1u);
  EXPECT_EQ(store->GetInt("new"), 1);
}

TEST(PreferenceStore, NanIsRefusedAndDoesNotBlockLaterCommits) {
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  storetest::LogCapture log;
  {
    auto store = PreferenceStore::Open(file);
    store->SetFloat("f", 1.5f);
    // SQLite stores NaN as NULL, so the store turns it away when it is set. The earlier 1.5 stays,
    // and the change queued after it still commits.
    store->SetFloat("f", std::nanf(""));
    store->SetInt("after", 2);
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(store->GetFloat("f"), 1.5f);
  }
  EXPECT_EQ(log.Count("NaN"), 1u);
  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(store->GetFloat("f"), 1.5f);
  EXPECT_EQ(store->GetInt("after"), 2);
}

TEST(PreferenceStore, ProcessWideStoreIsInMemoryUntilSet) {
  // Holds only while nothing earlier in the process has set a store, so this test puts the
  // in-memory one back before it ends.
  EXPECT_FALSE(engine::store::Prefs().IsPersistent());
  TempDir dir;
  engine::store::SetPrefs(PreferenceStore::Open(dir / "prefs.sqlite"));
  EXPECT_TRUE(engine::store::Prefs().IsPersistent());
  engine::store::Prefs().SetInt("COIN", 9);
  engine::store::SetPrefs(nullptr);  // the replaced store commits what it still holds
  EXPECT_FALSE(engine::store::Prefs().IsPersistent());
  EXPECT_EQ(PreferenceStore::Open(dir / "prefs.sqlite")->GetInt("COIN"), 9);
}

}  // namespace
