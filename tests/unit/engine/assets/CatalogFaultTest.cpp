// The remote catalog against a server that breaks on command: every fault ends in a clear line,
// nothing unverified in the cache, and a later attempt that works once the fault is gone.
#include "engine/assets/RemoteCatalog.h"

#include "TestSupport.h"
#include "engine/assets/Sha256.h"

#include <gtest/gtest.h>

#include <thread>

using namespace assets_test;
using engine::assets::CatalogOptions;
using engine::assets::OpStatus;
using engine::assets::RemoteCatalog;
using engine::assets::Sha256;
using engine::log::Level;

namespace {

const std::string kTrack = "Assets/_Resources_online/Musics/bopeebo.mp3";

// One row of the fault table. The test body reads it in the order it needs it: retries builds the
// catalog, withPart prepares the cache, mode arms the server, then requests, recovers and error
// judge the outcome.
struct FaultCase {
  const char* mode;
  // The part written is 150000 of the 300000 bytes, so the first request of such a row asks for
  // the rest only.
  bool withPart;      // a correct first half is already on the device (a resumed download)
  bool recovers;      // the operation copes with it by itself
  // Matched as a substring of the operation's error. Rows that recover leave it empty because
  // their branch does not read it.
  const char* error;  // part of the failure line
  // The first attempt counts too: three retry delays that are all used up give 1 + 3 = 4.
  int requests;       // requests for the file during the failing operation
  std::vector<double> retries;
};

// gtest finds this by argument-dependent lookup and prints the mode; without it a failing row
// would show as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.mode; }

// The pack and the server are shared by the whole suite, while each test gets an empty cache and
// its own HTTP client. A test that rewrites the served pack therefore has to put version 1 back.
class CatalogFault : public ::testing::TestWithParam<FaultCase> {
 protected:
  static void SetUpTestSuite() {
    root = MakeTempDir("faults");
    pack.dir = root / "pack";
    pack.AddFile(kTrack, RandomBytes(300000, 5), ".mp3");
    pack.Write(1);
    server.Start(pack.dir);
  }
  static void TearDownTestSuite() {
    server.Stop();
    fs::remove_all(root);
  }
  // Clearing here keeps faults and log lines of one test out of the next. The cache is made last,
  // so a SetUp that ends early leaves the path empty, which TearDown checks before it deletes.
  void SetUp() override {
    SKIP_OR_FAIL_UNLESS_STARTED(server);
    server.Clear();
    cache = MakeTempDir("fault-cache");
  }
  void TearDown() override {
    if (!cache.empty()) fs::remove_all(cache);
  }

  // The low-speed limit (under 1000 bytes/s for 1 s) is what ends the stalled transfers of hang
  // and drip with a timeout, and the short delays keep the retries quick.
  std::unique_ptr<RemoteCatalog> Make(std::vector<double> retries = {0.01, 0.02, 0.04}) {
    CatalogOptions o;
    o.baseUrl = server.Url();
    o.cacheDir = cache;
    o.retryDelaysSec = std::move(retries);
    o.lowSpeedBytesPerSec = 1000;
    o.lowSpeedTimeSec = 1;
    // Copied when the catalog is made, so a test has to set its clock before it calls Make.
    if (clock) o.clock = clock;
    return std::make_unique<RemoteCatalog>(o, &http);
  }
  // operator[] would add an empty entry for an unknown key; this works because SetUpTestSuite has
  // put kTrack into the index.
  static const engine::assets::CatalogFile& Track() { return pack.index.entries[kTrack].files[0]; }
  fs::path Cached() const { return cache / "files" / fs::path(Track().path).filename(); }
  int RequestsFor(const std::string& path) {
    const std::string log = server.Log();
    int n = 0;
    // The bar ends the path in a log line, so a longer path that merely starts the same is not
    // counted.
    for (size_t at = log.find(path + "|"); at != std::string::npos; at = log.find(path + "|", at + 1)) ++n;
    return n;
  }
  // True means the operation ended within 60 s, not that it succeeded: failing operations pass
  // here too, so the status is checked separately.
  bool Run(RemoteCatalog& c, const engine::assets::Operation& op) { return c.WaitFor(op, 60); }
  // Fetches the index while the server is well, so the faults hit the file.
  void WarmIndex(RemoteCatalog& c) {
    auto size = c.GetDownloadSize(kTrack);
    ASSERT_TRUE(Run(c, *size));
    ASSERT_EQ(size->Status(), OpStatus::Succeeded) << size->Error();
  }

  static inline fs::path root;
  static inline TestPack pack;
  static inline FaultServer server;
  fs::path cache;
  std::function<double()> clock;
  engine::net::HttpClient http;
};

TEST_P(CatalogFault, FailsCleanlyOrCopesAndWorksOnceTheFaultIsGone) {
  const FaultCase& c = GetParam();
  auto catalog = Make(c.retries);
  WarmIndex(*catalog);
  const std::string url = "/" + Track().path;
  // Written after Make, because creating a catalog clears leftovers and this new cache has no
  // index yet that could list the part.
  if (c.withPart) WriteAll(Cached().string() + ".part", pack.bytes[Track().path].substr(0, 150000));
  server.Clear();
  // With -1 the fault stays until the next Clear, so the rows that recover have to do so while the
  // server still misbehaves. The Clear above also drops the index requests from the log.
  server.Fault(c.mode, -1, url);

  LogCapture log;
  auto d = catalog->DownloadDependencies(kTrack, true);
  ASSERT_TRUE(Run(*catalog, *d));
  // Counted before the later load, which meets the same fault and sends requests of its own.
  EXPECT_EQ(RequestsFor(url), c.requests) << server.Log();
  if (c.recovers) {
    ASSERT_EQ(d->Status(), OpStatus::Succeeded) << d->Error();
  } else {
    EXPECT_EQ(d->Status(), OpStatus::Failed);
    EXPECT_TRUE(log.Has(Level::Error, Track().path)) << log.All();
    EXPECT_NE(d->Error().find(c.error), std::string::npos) << d->Error();
    // Four attempts still give one error line, since each retry is logged as a warning.
    EXPECT_EQ(log.Count(Level::Error), 1) << log.All();
    EXPECT_FALSE(fs::exists(Cached())) << "nothing unverified is kept as a cache file";
    // The failed attempt may not count as cached: the full size is still to be fetched.
    auto size = catalog->GetDownloadSize(kTrack);
    ASSERT_TRUE(Run(*catalog, *size));
    EXPECT_EQ(size->Result(), Track().size);
    auto load = catalog->LoadAsset(kTrack);
    ASSERT_TRUE(Run(*catalog, *load));
    EXPECT_EQ(load->Status(), OpStatus::Failed) << "nothing corrupt is ever loaded";
  }

  // The same catalog object is used on purpose: a failure must not leave state behind that needs a
  // restart to clear.
  server.Clear();
  auto again = catalog->LoadAsset(kTrack);
  ASSERT_TRUE(Run(*catalog, *again));
  ASSERT_EQ(again->Status(), OpStatus::Succeeded) << again->Error();
  EXPECT_EQ(again->Result().Bytes(), pack.bytes[Track().path]);
}

// The number of delays is the number of retries. The timeout rows use kOne because each of their
// attempts lasts about as long as the low-speed window.
const std::vector<double> kThree = {0.01, 0.02, 0.04};
const std::vector<double> kOne = {0.01};

// Not every fault uses up the delays. A wrong digest gets one more whole fetch (2 requests), and a
// body longer than listed is given up at once (1). With a part on the device, norange is settled
// by its single answer, while 416 needs a second request.
INSTANTIATE_TEST_SUITE_P(Faults, CatalogFault,
                         ::testing::Values(FaultCase{"500", false, false, "HTTP 500", 4, kThree},
                                           FaultCase{"503", false, false, "HTTP 503", 4, kThree},
                                           FaultCase{"429", false, false, "HTTP 429", 4, kThree},
                                           FaultCase{"reset", false, false, "after 3 retries", 4, kThree},
                                           FaultCase{"truncate", false, false, "partial file", 4, kThree},
                                           FaultCase{"corrupt", false, false, "SHA-256", 2, kThree},
                                           FaultCase{"drip", false, false, "Timeout", 2, kOne},
                                           FaultCase{"hang", false, false, "Timeout", 2, kOne},
                                           FaultCase{"endless", false, false, "larger than", 1, kThree},
                                           FaultCase{"norange", true, true, "", 1, kThree},
                                           FaultCase{"416", true, true, "", 2, kThree}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           // gtest accepts only letters, digits and underscores here and wants
                           // each name once, so a new mode has to be unique and spelled that way.
                           return std::string("mode_") + info.param.mode;
                         });

// The delays between retries follow the injected clock: nothing is retried before 1 s passed.
TEST_F(CatalogFault, RetriesWaitTheirBackOffAndACutTransferResumesWithARange) {
  double now = 100;
  clock = [&] { return now; };
  auto catalog = Make({1, 2, 4});
  WarmIndex(*catalog);
  const std::string url = "/" + Track().path;
  server.Clear();
  server.Fault("truncate", 1, url);
  LogCapture log;
  auto d = catalog->DownloadDependencies(kTrack, true);
  // Polled by hand, because the operation cannot finish while the clock stands still and WaitFor
  // would sit out its limit. The bound of 200 rounds of at most 10 ms keeps a missing request from
  // looping forever.
  for (int i = 0; i < 200 && RequestsFor(url) < 1; ++i) {
    http.WaitForActivity(10);
    http.Poll();
    catalog->Poll();
  }
  for (int i = 0; i < 30; ++i) {  // the cut transfer ends; the retry must wait for the clock
    http.WaitForActivity(10);
    http.Poll();
    catalog->Poll();
  }
  EXPECT_EQ(RequestsFor(url), 1) << "no retry before its back-off";
  EXPECT_TRUE(log.Has(Level::Warn, "retry 1 of 3 in 1 s")) << log.All();
  EXPECT_FALSE(d->IsDone());
  // From 100 to 101 is exactly the first delay: the retry is due when the time is reached, not
  // only after it.
  now += 1.0;
  ASSERT_TRUE(Run(*catalog, *d));
  ASSERT_EQ(d->Status(), OpStatus::Succeeded) << d->Error();
  EXPECT_NE(server.Log().find(url + "|bytes=150000-|"), std::string::npos)
      << "the retry asks for the rest only: " << server.Log();
}

TEST_F(CatalogFault, TransientFaultsThatClearAreRetriedInsideTheOperation) {
  auto catalog = Make();
  WarmIndex(*catalog);
  const std::string url = "/" + Track().path;
  server.Clear();
  // Two answers fail and the third is good, so there are 3 requests, the last warning is retry 2
  // of 3, and one retry is left over.
  server.Fault("503", 2, url);
  LogCapture log;
  auto load = catalog->LoadAsset(kTrack);
  ASSERT_TRUE(Run(*catalog, *load));
  ASSERT_EQ(load->Status(), OpStatus::Succeeded) << load->Error();
  EXPECT_EQ(RequestsFor(url), 3);
  EXPECT_TRUE(log.Has(Level::Warn, "retry 2 of 3")) << log.All();
  EXPECT_EQ(log.Count(Level::Error), 0) << log.All();
}

TEST_F(CatalogFault, IndexFaultsKeepTheIndexInUse) {
  auto catalog = Make(kOne);
  WarmIndex(*catalog);
  // A new index whose body arrives damaged, then a catalog.hash that keeps failing.
  TestPack next = pack;
  // Same folder as the shared pack, so Write(2) replaces the served index while the pack object in
  // memory still describes version 1 and can restore it at the end. The catalog fetched version 1
  // before this.
  next.dir = root / "pack";
  next.AddFile("Assets/_Resources_online/Data/extra.json", "{}", ".json");
  next.Write(2);
  struct Case {
    const char* mode;
    const char* path;
    const char* error;
  };
  // The rounds share one catalog, so each failure also has to leave it able to start the next
  // update.
  for (const Case& c : {Case{"corrupt", "/catalog.json", "does not match catalog.hash"},
                        Case{"500", "/catalog.hash", "HTTP 500"}, Case{"hang", "/catalog.hash", "Timeout"}}) {
    server.Clear();
    server.Fault(c.mode, -1, c.path);
    LogCapture log;
    auto u = catalog->UpdateCatalogs({"content"});
    ASSERT_TRUE(Run(*catalog, *u));
    EXPECT_EQ(u->Status(), OpStatus::Failed) << c.mode;
    EXPECT_TRUE(log.Has(Level::Error, c.error)) << c.mode << "\n" << log.All();
    EXPECT_EQ(catalog->Index()->version, 1) << c.mode;
  }
  server.Clear();
  auto u = catalog->UpdateCatalogs({"content"});
  ASSERT_TRUE(Run(*catalog, *u));
  EXPECT_EQ(u->Status(), OpStatus::Succeeded) << u->Error();
  EXPECT_EQ(catalog->Index()->version, 2);
  pack.Write(1);  // leave the shared pack as the other tests expect it
}

}  // namespace
