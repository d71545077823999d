// The remote catalog over file:// (the embedded default) and over HTTP from nginx on 127.0.0.1.
#include "engine/assets/RemoteCatalog.h"

#include "TestSupport.h"
#include "engine/assets/Sha256.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>

using namespace assets_test;
using engine::assets::CatalogOptions;
using engine::assets::OpStatus;
using engine::assets::RemoteCatalog;
using engine::assets::Sha256;
using engine::log::Level;

namespace {

const std::string kChart = "Assets/_Resources_online/Data/bopeebo.json";
const std::string kTrack = "Assets/_Resources_online/Musics/bopeebo.mp3";
const std::string kSonic = "Assets/_Resources_online/Character/Sonic.prefab";
const std::string kKnuckles = "Assets/_Resources_online/Character/Knuckles.prefab";
// Not loaded by its own key in these tests; it is reached as the dependency of kKnuckles.
const std::string kShared = "Shared/palette";

// Each test gets its own pack and cache under one temporary folder, so it may damage or rewrite
// either without restoring it.
class CatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp = MakeTempDir("catalog");
    pack.dir = tmp / "pack";
    cache = tmp / "cache";
    chartText = R"({"song": {"song": "Bopeebo", "bpm": 100, "notes": []}})";
    pack.AddFile(kChart, chartText, ".json");
    pack.AddFile(kTrack, RandomBytes(300000, 1), ".mp3");
    pack.AddCharacter(kSonic);
    pack.AddFile(kKnuckles, RandomBytes(20000, 2), ".char.json");
    pack.AddFile(kShared, RandomBytes(50000, 3), ".bin");
    pack.AddDependency(kKnuckles, kShared);
    // Write comes last because it puts the index on disk; files and dependencies added later are
    // served only after another Write.
    pack.Write(1);
  }
  void TearDown() override { fs::remove_all(tmp); }

  // Catalogs made in one test share the cache folder and the HTTP client, so dropping one and
  // making another acts as a restart of the application.
  std::unique_ptr<RemoteCatalog> Make(const std::string& url = "") {
    CatalogOptions o;
    o.baseUrl = url.empty() ? RemoteCatalog::FileUrl(pack.dir) : url;
    o.cacheDir = cache;
    o.retryDelaysSec = {0.01, 0.02, 0.04};
    return std::make_unique<RemoteCatalog>(o, &http);
  }
  // Returns true for a failed operation as well, as long as it ended within 60 s; the status has
  // to be checked on its own.
  bool Run(RemoteCatalog& c, const engine::assets::Operation& op) { return c.WaitFor(op, 60); }
  // The reference points into the pack's index, so it must not be used after the key is erased,
  // and the key has to exist.
  const engine::assets::CatalogFile& FileOf(const std::string& key, size_t i = 0) {
    return pack.index.entries[key].files[i];
  }

  fs::path tmp, cache;
  TestPack pack;
  std::string chartText;
  engine::net::HttpClient http;
};

TEST_F(CatalogTest, SizesDownloadsLoadsAndReleasesOverFile) {
  auto catalog = Make();
  auto size = catalog->GetDownloadSize(kKnuckles);
  bool called = false;
  // Registered after the call has returned and still before any polling; the callback runs from
  // WaitFor.
  size->OnCompleted([&](engine::assets::Operation&) { called = true; });
  EXPECT_FALSE(called) << "callbacks never run inside the call";
  ASSERT_TRUE(Run(*catalog, *size));
  ASSERT_EQ(size->Status(), OpStatus::Succeeded) << size->Error();
  EXPECT_TRUE(called);
  EXPECT_EQ(size->Result(), 20000u + 50000u) << "the key's file and its dependency's";

  {
    // Captured in its own scope, so the count of one error covers this lookup alone.
    LogCapture log;
    auto unknown = catalog->GetDownloadSize("Assets/_Resources_online/Character/Nobody.prefab");
    ASSERT_TRUE(Run(*catalog, *unknown));
    EXPECT_EQ(unknown->Status(), OpStatus::Failed);
    EXPECT_TRUE(log.Has(Level::Error, "Nobody.prefab")) << log.All();
    EXPECT_EQ(log.Count(Level::Error), 1);
  }

  auto download = catalog->DownloadDependencies(kKnuckles);
  ASSERT_TRUE(Run(*catalog, *download));
  ASSERT_EQ(download->Status(), OpStatus::Succeeded) << download->Error();
  EXPECT_EQ(download->PercentComplete(), 1.f);
  EXPECT_EQ(catalog->RefCount(kKnuckles), 1) << "a dependency download holds its key until released";
  catalog->Release(download);
  // Releasing the same operation twice is deliberate: the second call must not take the count
  // below zero or drop someone else's reference.
  catalog->Release(download);
  EXPECT_EQ(catalog->RefCount(kKnuckles), 0);
  // Releasing gives up the reference, not the cached files, so nothing is left to download.
  auto again = catalog->GetDownloadSize(kKnuckles);
  ASSERT_TRUE(Run(*catalog, *again));
  EXPECT_EQ(again->Result(), 0u) << "everything of the key is cached and verified";

  // Cache files are named by their digest, never by the key.
  for (const auto& e : fs::directory_iterator(cache / "files")) {
    // A SHA-256 digest is 64 hex digits, and the extension follows it.
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(Sha256::IsHex(name.substr(0, 64))) << name;
  }

  auto chart = catalog->LoadAsset(kChart);
  // A second load of the same key takes its own reference, so the count is 2 and each operation
  // has to be released.
  auto chart2 = catalog->LoadAsset(kChart);
  auto sonic = catalog->LoadAsset(kSonic);
  for (auto* op : {chart.get(), chart2.get(), sonic.get()}) ASSERT_TRUE(Run(*catalog, *op));
  ASSERT_EQ(chart->Status(), OpStatus::Succeeded) << chart->Error();
  EXPECT_EQ(chart->Result().Text(), chartText);
  // The name is the key without its folders and extension.
  EXPECT_EQ(chart->Result().Name(), "bopeebo");
  EXPECT_EQ(catalog->RefCount(kChart), 2);
  ASSERT_EQ(sonic->Status(), OpStatus::Succeeded) << sonic->Error();
  auto set = sonic->Result().LoadCharacter();
  ASSERT_NE(set, nullptr) << "the description finds its atlas and picture in the cache";
  EXPECT_NE(set->Find("idle"), nullptr);
  EXPECT_EQ(set->Find("0")->offset.x, -5);
  catalog->Release(chart);
  catalog->Release(chart2);
  EXPECT_EQ(catalog->RefCount(kChart), 0);
}

TEST_F(CatalogTest, LoadManyInUnionModeSkipsUnknownKeysAndReleasesOnFailureWhenAsked) {
  auto catalog = Make();
  std::vector<std::string> arrived;
  // The middle key is not in the index. It is skipped rather than failing the rest, so two of the
  // three keys arrive, both in the result and through the callback.
  auto many = catalog->LoadAssets(
      {kChart, "Assets/_Resources_online/Data/none.json", kSonic},
      [&](const engine::assets::AssetHandle& h) { arrived.push_back(h.Key()); }, false);
  ASSERT_TRUE(Run(*catalog, *many));
  ASSERT_EQ(many->Status(), OpStatus::Succeeded) << many->Error();
  EXPECT_EQ(many->Result().size(), 2u) << "one handle per key that resolves: fewer than the keys asked for";
  EXPECT_EQ(arrived.size(), 2u);
  catalog->Release(many);

  // Skipping has a limit: when no key resolves at all, the operation fails.
  auto none = catalog->LoadAssets({"nothing"}, nullptr, true);
  ASSERT_TRUE(Run(*catalog, *none));
  EXPECT_EQ(none->Status(), OpStatus::Failed);

  // A key that resolves but whose file is gone from the pack makes the whole operation fail.
  fs::remove(pack.dir / FileOf(kTrack).path);
  // The chart loads and the track cannot. With releaseOnFailure the chart's handle is given back
  // at once (0 handles, count 0); without it the caller keeps it (1 handle, count 1) until
  // Release.
  for (bool releaseOnFailure : {true, false}) {
    LogCapture log;
    auto broken = catalog->LoadAssets({kChart, kTrack}, nullptr, releaseOnFailure);
    ASSERT_TRUE(Run(*catalog, *broken));
    EXPECT_EQ(broken->Status(), OpStatus::Failed);
    EXPECT_TRUE(log.Has(Level::Error, FileOf(kTrack).path)) << log.All();
    EXPECT_EQ(broken->Result().size(), releaseOnFailure ? 0u : 1u);
    EXPECT_EQ(catalog->RefCount(kChart), releaseOnFailure ? 0 : 1);
    // Also called after the automatic release, where it must change nothing.
    catalog->Release(broken);
    EXPECT_EQ(catalog->RefCount(kChart), 0);
  }
}

TEST_F(CatalogTest, SizeQueriesTrustTheVerifiedRecordWhileLoadsHashAgain) {
  {
    // This catalog ends with the block, so the next one knows the file only through what is on
    // disk.
    auto catalog = Make();
    auto d = catalog->DownloadDependencies(kChart, true);
    ASSERT_TRUE(Run(*catalog, *d));
    ASSERT_EQ(d->Status(), OpStatus::Succeeded);
    EXPECT_EQ(catalog->RefCount(kChart), 0) << "released automatically";
  }
  const fs::path cached = cache / "files" / fs::path(FileOf(kChart).path).filename();
  ASSERT_TRUE(fs::exists(cached));
  // Damage the cached file in place, keeping its size and time.
  struct stat before {};
  ::stat(cached.c_str(), &before);
  std::string damaged = chartText;
  // Flips the lowest bit of the g in the first "song", giving "sonf". The length stays the same
  // and the text is still valid JSON, so only hashing can find the damage.
  damaged[5] ^= 1;
  WriteAll(cached, damaged);
  // Access and modification time go back to their old values, because the rewrite changed them and
  // the file would no longer look like the recorded one.
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ::utimensat(AT_FDCWD, cached.c_str(), times, 0);

  auto catalog = Make();
  auto size = catalog->GetDownloadSize(kChart);
  ASSERT_TRUE(Run(*catalog, *size));
  EXPECT_EQ(size->Result(), 0u) << "a recorded file is not hashed again for a size query";
  LogCapture log;
  auto load = catalog->LoadAsset(kChart);
  ASSERT_TRUE(Run(*catalog, *load));
  // Damage in the cache is not an error to the caller: the load fetches the file again and
  // succeeds, leaving only a warning.
  ASSERT_EQ(load->Status(), OpStatus::Succeeded) << load->Error();
  EXPECT_EQ(load->Result().Text(), chartText) << "the damage was found at load and the file fetched again";
  EXPECT_TRUE(log.Has(Level::Warn, "does not match its digest")) << log.All();

  // Without the record, a cached file is hashed once and recorded again.
  catalog.reset();
  // The old catalog is gone before its record is deleted, so the next one cannot know the file as
  // verified and has to hash it.
  fs::remove(cache / "verified.json");
  WriteAll(cached, chartText.substr(0, 10));  // and this one is cut short
  catalog = Make();
  auto size2 = catalog->GetDownloadSize(kChart);
  ASSERT_TRUE(Run(*catalog, *size2));
  // Ten bytes cannot match the digest, so the whole file counts as missing again, with no credit
  // for what was there.
  EXPECT_EQ(size2->Result(), chartText.size());
  EXPECT_FALSE(fs::exists(cached)) << "a file that fails its check is removed";
}

TEST_F(CatalogTest, LeftoversGoAtStartButResumablePartsStay) {
  {
    auto catalog = Make();
    // Without a cached index the next catalog could not tell which parts belong to listed files.
    auto size = catalog->GetDownloadSize(kTrack);  // fetches the index
    ASSERT_TRUE(Run(*catalog, *size));
  }
  const auto& track = FileOf(kTrack);
  const std::string name = fs::path(track.path).filename().string();
  WriteAll(cache / "catalog.json.tmp", "x");
  WriteAll(cache / "files" / "junk.tmp", "x");
  // 1000 of 300000 bytes of a listed file: the one leftover that is worth resuming.
  WriteAll(cache / "files" / (name + ".part"), pack.bytes[track.path].substr(0, 1000));
  WriteAll(cache / "files" / (std::string(64, 'f') + ".png.part"), "not listed");
  // The file is listed, but 4096 bytes are more than the whole chart has, so this part cannot be a
  // beginning of it.
  WriteAll(cache / "files" / (fs::path(FileOf(kChart).path).filename().string() + ".part"), std::string(4096, 'x'));
  // The cleanup happens while the catalog is made; no operation is started before the folder is
  // read.
  auto catalog = Make();
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(cache / "files")) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{name + ".part"}) << "only the part of a listed file within its size";
  EXPECT_FALSE(fs::exists(cache / "catalog.json.tmp"));
}

TEST_F(CatalogTest, AnIndexIsReplacedOnlyByANewerOneThatVerifies) {
  auto catalog = Make();
  auto check = catalog->CheckForCatalogUpdates();
  ASSERT_TRUE(Run(*catalog, *check));
  // Nothing is cached yet, and a missing index counts as an available update.
  EXPECT_EQ(check->Result(), std::vector<std::string>{"content"});
  auto update = catalog->UpdateCatalogs(check->Result());
  ASSERT_TRUE(Run(*catalog, *update));
  ASSERT_EQ(update->Status(), OpStatus::Succeeded) << update->Error();
  EXPECT_EQ(catalog->Index()->version, 1);
  auto check2 = catalog->CheckForCatalogUpdates();
  ASSERT_TRUE(Run(*catalog, *check2));
  // An empty list means up to date, not a failed check.
  EXPECT_TRUE(check2->Result().empty());
  // Puts the track into the cache, so that its removal by version 2 can be seen later.
  auto warm = catalog->DownloadDependencies(kTrack, true);
  ASSERT_TRUE(Run(*catalog, *warm));

  // Version 2 drops the track and adds a key, but its index arrives damaged.
  const std::string trackFile = fs::path(FileOf(kTrack).path).filename().string();
  // The track's file name was taken before this, since FileOf would find no file for the key
  // afterwards.
  pack.index.entries.erase(kTrack);
  pack.AddFile("Assets/_Resources_online/Data/new.json", "{}", ".json");
  pack.Write(2);
  const std::string good = ReadAll(pack.dir / "catalog.json");
  std::string damaged = good;
  // The text "version": 2 is 12 characters with its quotes, and the replacement is just as long.
  // The result is still valid JSON and claims to be newer than the index in use, so the digest
  // alone gives it away.
  damaged.replace(damaged.find("\"version\": 2"), 12, "\"version\": 9");
  WriteAll(pack.dir / "catalog.json", damaged);
  {
    LogCapture log;
    auto u = catalog->UpdateCatalogs({"content"});
    ASSERT_TRUE(Run(*catalog, *u));
    EXPECT_EQ(u->Status(), OpStatus::Failed);
    EXPECT_TRUE(log.Has(Level::Error, "does not match catalog.hash")) << log.All();
    EXPECT_EQ(catalog->Index()->version, 1) << "the last good index stays in use";
    // The refused index must not trigger the cleanup either: the track's file goes only once
    // version 2 is really in use.
    EXPECT_TRUE(fs::exists(cache / "files" / trackFile));
  }
  // Only the served file changes; the catalog that just refused the damaged index has to accept
  // this one without a restart.
  WriteAll(pack.dir / "catalog.json", good);
  auto u2 = catalog->UpdateCatalogs({"content"});
  ASSERT_TRUE(Run(*catalog, *u2));
  ASSERT_EQ(u2->Status(), OpStatus::Succeeded) << u2->Error();
  EXPECT_EQ(u2->Result(), std::vector<std::string>{"content"});
  EXPECT_EQ(catalog->Index()->version, 2);
  EXPECT_NE(catalog->Index()->Find("Assets/_Resources_online/Data/new.json"), nullptr);
  EXPECT_FALSE(fs::exists(cache / "files" / trackFile)) << "files the new index no longer lists are removed";

  // An older index (a stale mirror) is refused.
  pack.Write(1);
  {
    LogCapture log;
    // Version 1 matches its own catalog.hash here, so it is refused for its number and not for its
    // digest.
    auto u3 = catalog->UpdateCatalogs({"content"});
    ASSERT_TRUE(Run(*catalog, *u3));
    EXPECT_EQ(u3->Status(), OpStatus::Failed);
    EXPECT_TRUE(log.Has(Level::Error, "older than the one in use")) << log.All();
  }
  EXPECT_EQ(catalog->Index()->version, 2);
  // The old catalog is dropped first, and the new one has its index without any operation being
  // run: it is read from the cache while the catalog is made.
  catalog.reset();
  EXPECT_EQ(Make()->Index()->version, 2) << "the cached index survives a restart";
}

TEST_F(CatalogTest, OfflineFailsHttpAtOnceWhileFileKeepsWorking) {
  http.SetOffline(true);
  // No server is needed at this address: the request is refused for being offline.
  auto remote = Make("http://127.0.0.1:9/pack");
  LogCapture log;
  auto size = remote->GetDownloadSize(kChart);
  ASSERT_TRUE(Run(*remote, *size));
  EXPECT_EQ(size->Status(), OpStatus::Failed);
  EXPECT_TRUE(log.Has(Level::Error, "offline")) << log.All();
  remote.reset();
  auto local = Make();
  auto load = local->LoadAsset(kChart);
  ASSERT_TRUE(Run(*local, *load));
  EXPECT_EQ(load->Status(), OpStatus::Succeeded) << load->Error();

  LogCapture log2;
  // Nothing is polled before the status is read: with no address set, the operation comes back
  // already failed.
  auto unset = engine::assets::Catalog().LoadAsset(kChart);
  EXPECT_EQ(unset->Status(), OpStatus::Failed) << "the process-wide catalog fails until the application sets one";
  EXPECT_TRUE(log2.Has(Level::Error, "no content address")) << log2.All();
}

// In a child: files may not grow past 100 kB; exits 0 when the download failed and left nothing.
// (The child runs the fixture's SetUp anew but never its TearDown: it removes its folder itself.)
[[noreturn]] void DownloadOnAFullDisk(const std::string& url, const fs::path& cache, const fs::path& cached,
                                      const fs::path& tmp) {
  // By default this signal kills the process. Ignored, a write past the limit fails with EFBIG
  // instead, which the download can report.
  std::signal(SIGXFSZ, SIG_IGN);
  // Soft and hard limit alike. The track has 300000 bytes, so its download must hit the limit,
  // while the small index stays well below it.
  rlimit limit{100000, 100000};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  engine::net::HttpClient childHttp;
  CatalogOptions o;
  o.baseUrl = url;
  o.cacheDir = cache;
  RemoteCatalog catalog(o, &childHttp);
  auto d = catalog.DownloadDependencies(kTrack, true);
  catalog.WaitFor(*d, 60);
  // Looked up before the folder is deleted, or the check would pass whatever the download had
  // left. The part has to be gone too, not just the finished file.
  const bool clean = !fs::exists(cached) && !fs::exists(cached.string() + ".part");
  const bool failed = d->Status() == OpStatus::Failed;
  std::error_code ec;
  // The error_code form does not throw, so trouble while deleting cannot change the verdict in the
  // exit code.
  fs::remove_all(tmp, ec);
  // Leaves at once, without destructors or exit handlers; the exit code is all the parent learns.
  std::_Exit(failed && clean ? 0 : 1);
}

// A full disk (EFBIG through RLIMIT_FSIZE in a child): the download fails, nothing stays cached.
TEST_F(CatalogTest, AFullDiskFailsTheDownloadAndLeavesNothing) {
  // In this style gtest starts the test program again for the child instead of continuing in a
  // fork, which matters when threads may be running. The child therefore repeats this test from
  // SetUp up to the EXPECT_EXIT.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  {
    // Brings the index into the cache before the limit applies, leaving the track as what the
    // child has to fetch.
    auto catalog = Make();
    auto size = catalog->GetDownloadSize(kTrack);
    ASSERT_TRUE(Run(*catalog, *size));
  }
  const fs::path cached = cache / "files" / fs::path(FileOf(kTrack).path).filename();
  // The arguments are evaluated in the child, so it works in its own temporary folder and deletes
  // that one, not the parent's. The empty pattern accepts any output.
  EXPECT_EXIT(DownloadOnAFullDisk(RemoteCatalog::FileUrl(pack.dir), cache, cached, tmp), ::testing::ExitedWithCode(0),
              "");
  // The limit was set in the child alone, so the parent can write the whole file.
  auto catalog = Make();
  auto d = catalog->DownloadDependencies(kTrack, true);
  ASSERT_TRUE(Run(*catalog, *d));
  EXPECT_EQ(d->Status(), OpStatus::Succeeded) << "with space again, the same download works";
}

// --- nginx -----------------------------------------------------------------------------------------

class NginxCatalogTest : public CatalogTest {
 protected:
  // The base SetUp creates the pack, so it has to run first. Write is repeated because the big
  // file was added after the index had been written, and nginx starts on the finished folder.
  void SetUp() override {
    CatalogTest::SetUp();
    pack.AddFile("Big", RandomBytes(3 << 20, 9), ".bin");
    pack.Write(1);
    std::string why;
    if (!nginx.Start(pack.dir, "1m", why)) GTEST_SKIP() << "nginx cannot run here: " << why;
  }
  Nginx nginx;
};

TEST_F(NginxCatalogTest, DownloadsOverHttpWithProgressReadableWhileRunning) {
  auto catalog = Make(nginx.Url("/slow"));  // 1 MB/s: the 3 MB file takes a few frames
  auto size = catalog->GetDownloadSize("Big");
  ASSERT_TRUE(Run(*catalog, *size));
  EXPECT_EQ(size->Result(), 3u << 20);
  auto download = catalog->DownloadDependencies("Big");
  std::vector<float> seen;
  // Polled by hand instead of through WaitFor, so the percentage can be read between the steps. It
  // is read after Poll, so the round that completes the operation still records the final 1.
  while (!download->IsDone()) {
    http.WaitForActivity(20);
    http.Poll();
    catalog->Poll();
    const float p = download->PercentComplete();
    if (seen.empty() || p != seen.back()) seen.push_back(p);
  }
  ASSERT_EQ(download->Status(), OpStatus::Succeeded) << download->Error();
  // The two ends do not count: a percentage that jumped from 0 to 1 would give 0 here and fail.
  const auto between = std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; });
  EXPECT_GE(between, 2) << "the percentage moves while the transfer runs: " << ::testing::PrintToString(seen);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 1.f);
  catalog->Release(download);
  auto after = catalog->GetDownloadSize("Big");
  ASSERT_TRUE(Run(*catalog, *after));
  EXPECT_EQ(after->Result(), 0u);
  auto chart = catalog->LoadAsset(kChart);
  ASSERT_TRUE(Run(*catalog, *chart));
  EXPECT_EQ(chart->Result().Text(), chartText);
}

TEST_F(NginxCatalogTest, APartIsResumedWithARangeAndABadPartIsFetchedWhole) {
  auto catalog = Make(nginx.Url());
  auto size = catalog->GetDownloadSize("Big");
  // Fetches the index first, leaving the big file itself as the only thing to download.
  ASSERT_TRUE(Run(*catalog, *size));
  const auto& big = FileOf("Big");
  const std::string part = (cache / "files" / fs::path(big.path).filename()).string() + ".part";
  // Half of 3145728 is 1572864, so the log must show the range bytes=1572864- answered with 206; a
  // 200 would mean the part had been ignored.
  const size_t half = big.size / 2;
  WriteAll(part, pack.bytes[big.path].substr(0, half));
  auto d = catalog->DownloadDependencies("Big", true);
  ASSERT_TRUE(Run(*catalog, *d));
  ASSERT_EQ(d->Status(), OpStatus::Succeeded) << d->Error();
  EXPECT_NE(nginx.AccessLog().find("/" + big.path + " 206 \"bytes=" + std::to_string(half) + "-\""), std::string::npos)
      << nginx.AccessLog();

  // A part whose bytes are wrong: the resumed file fails its digest and is fetched whole once.
  const fs::path cached = cache / "files" / fs::path(big.path).filename();
  // With the finished file still in place there would be nothing to download and the bad part
  // would never be used.
  fs::remove(cached);
  // The length is plausible but the content is not, so the range request itself works and the
  // mistake shows only when the complete file is hashed.
  WriteAll(part, RandomBytes(half, 77));
  LogCapture log;
  auto d2 = catalog->DownloadDependencies("Big", true);
  ASSERT_TRUE(Run(*catalog, *d2));
  ASSERT_EQ(d2->Status(), OpStatus::Succeeded) << d2->Error();
  EXPECT_TRUE(log.Has(Level::Warn, "fetching it whole once more")) << log.All();
  std::string hex;
  // Hashes the file as it lies on disk, so the result does not depend on the catalog's own word
  // that the download succeeded.
  ASSERT_TRUE(Sha256::HashFile(cached, hex));
  EXPECT_EQ(hex, big.sha256);
}

}  // namespace
