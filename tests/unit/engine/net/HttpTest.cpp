#include "engine/net/Http.h"

#include "engine/core/Lockstep.h"
#include "support/PythonServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>

namespace {

namespace fs = std::filesystem;
using engine::net::HttpClient;
using engine::net::HttpOptions;
using engine::net::HttpResponse;

// A file that cannot be opened reads as an empty string, so a comparison with expected content
// fails instead of throwing.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces earlier content. The temporary stream closes at the end of the statement, so the bytes
// can be read as soon as this returns.
void WriteAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The servers of test_servers.py, started once for the suite, plus a port that refuses connections.
class Http : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "beatbout-http-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the X characters in the string itself, so the path
    // may be copied only after the call.
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    root = pattern;
    WriteAll(root / "hello.txt", "hello world\n");
    WriteAll(root / "with space.txt", "spaced");
    // The fixed seed gives the same bytes on each run. With 200000 bytes the file is well over the
    // 10000-byte limit used below.
    std::mt19937 rng(7);
    big.resize(200000);
    for (char& c : big) c = static_cast<char>(rng());
    WriteAll(root / "big.bin", big);

    // It prints the static, silent and fault ports; SetUp skips or fails the tests if it did not start.
    server.Start(fs::path(BEATBOUT_SOURCE_DIR) / "tests/unit/engine/net/test_servers.py", {root.string()}, 3);
    // The indexes follow the order in which the script prints its ports.
    staticPort = server.Port(0);
    silentPort = server.Port(1);
    faultPort = server.Port(2);

    // Bound but never listening: connections are refused at once.
    refusing = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, which lets the system choose a free one; getsockname then tells which it
    // was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(refusing, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(refusing, reinterpret_cast<sockaddr*>(&addr), &len);
    // The socket stays open until teardown, so the port remains taken and no other program can
    // start answering on it.
    refusedPort = ntohs(addr.sin_port);
  }

  void SetUp() override { SKIP_OR_FAIL_UNLESS_STARTED(server); }

  static void TearDownTestSuite() {
    // The server is stopped before its folder is removed. The error_code overload keeps a failed
    // removal from throwing out of the teardown.
    server.Stop();
    // -1 means that the socket was never created, for example when setup stopped early.
    if (refusing >= 0) ::close(refusing);
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // The path is put right behind the port number, so it has to begin with a slash.
  static std::string Url(int port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  static std::string FileUrl(const std::string& name) { return "file://" + (root / name).string(); }

  // Polls like the frame loop until `done`; false if it never comes (a guard, not a timing check).
  static bool RunUntil(HttpClient& http, const std::function<bool()>& done) {
    // The steady clock does not follow changes of the system time, so the guard can neither fire
    // early nor be pushed back by them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Waiting first keeps the loop from spinning; Poll then delivers what arrived, and the
      // condition is looked at again before the next wait.
      http.WaitForActivity(20);
      http.Poll();
    }
    return true;
  }

  static inline fs::path root;
  static inline std::string big;
  static inline testsupport::PythonServer server;
  static inline int refusing = -1;
  static inline int staticPort = 0, silentPort = 0, faultPort = 0, refusedPort = 0;
};

TEST_F(Http, OutcomesOfEveryKindOfAnswer) {
  auto limit = [](uint64_t max) {
    HttpOptions o;
    o.maxBodyBytes = max;
    return o;
  };
  HttpOptions shortTimeout;
  shortTimeout.timeoutSec = 0.5;
  struct Case {
    const char* name;
    std::string url;
    HttpOptions options;
    bool ok;
    long status;
    std::string bodyOrError;  // the body when ok, else a part of the error
  };
  const std::vector<Case> cases = {
      {"200", Url(staticPort, "/hello.txt"), {}, true, 200, "hello world\n"},
      {"404", Url(staticPort, "/missing.txt"), {}, false, 404, "HTTP 404"},
      {"500", Url(faultPort, "/500"), {}, false, 500, "HTTP 500"},
      {"time-out", Url(silentPort, "/"), shortTimeout, false, 0, "Timeout"},
      {"refused", Url(refusedPort, "/"), {}, false, 0, "connect"},
      {"over the limit, with Content-Length", Url(staticPort, "/big.bin"), limit(10000), false, 200,
       "larger than 10000"},
      {"over the limit, endless body", Url(faultPort, "/endless"), limit(1 << 20), false, 200, "larger than 1048576"},
      {"at the limit", Url(staticPort, "/hello.txt"), limit(12), true, 200, "hello world\n"},
      {"file", FileUrl("hello.txt"), {}, true, 0, "hello world\n"},
      {"file, escaped name", "file://" + root.string() + "/with%20space.txt", {}, true, 0, "spaced"},
      {"file missing", FileUrl("missing.txt"), {}, false, 0, "No such file"},
      {"file over the limit", FileUrl("big.bin"), limit(10000), false, 0, "larger than 10000"},
      {"file is a folder", "file://" + root.string(), {}, false, 0, "cannot read"},
      {"other scheme", "ftp://127.0.0.1/x", {}, false, 0, "unsupported address"},
  };
  HttpClient http;
  std::vector<std::optional<HttpResponse>> got(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    http.Get(cases[i].url, cases[i].options, [&got, i](const HttpResponse& r) { got[i] = r; });
  }
  EXPECT_FALSE(got[cases.size() - 1]) << "callbacks run inside Poll, never inside Get";
  ASSERT_TRUE(RunUntil(http, [&] { return http.ActiveRequests() == 0; }));
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(got[i]);
    const HttpResponse& r = *got[i];
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (c.status) { EXPECT_EQ(r.status, c.status); }
    if (c.ok) {
      EXPECT_EQ(r.body, c.bodyOrError);
      EXPECT_EQ(r.error, "");
    } else {
      EXPECT_NE(r.error.find(c.bodyOrError), std::string::npos) << r.error;
    }
  }
}

TEST_F(Http, StreamsToAFileWithProgressAndLeavesItAloneOnFailure) {
  HttpClient http;
  std::vector<std::pair<uint64_t, uint64_t>> progress;
  HttpOptions toFile;
  toFile.outputFile = root / "download.bin";
  // Each call is recorded so that the order of the reports and the last one can be checked after
  // the transfer.
  toFile.onProgress = [&](uint64_t received, uint64_t total) { progress.emplace_back(received, total); };
  std::optional<HttpResponse> done;
  http.Get(Url(staticPort, "/big.bin"), toFile, [&](const HttpResponse& r) { done = r; });
  ASSERT_TRUE(RunUntil(http, [&] { return done.has_value(); }));
  ASSERT_TRUE(done->ok) << done->error;
  EXPECT_EQ(done->bytes, big.size());
  // The data went to the file, so the body stays empty and the bytes field carries the size.
  EXPECT_EQ(done->body, "");
  EXPECT_EQ(ReadAll(toFile.outputFile), big);
  ASSERT_FALSE(progress.empty());
  // The last report has to cover the whole file; before it the received count may repeat but must
  // not fall.
  EXPECT_EQ(progress.back(), std::make_pair(uint64_t{big.size()}, uint64_t{big.size()}));
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i].first, progress[i - 1].first);

  // Failed requests must not truncate what the file already holds (a partial download to resume).
  WriteAll(root / "keep.part", "earlier bytes");
  HttpOptions keep;
  keep.outputFile = root / "keep.part";
  int failures = 0;
  // Two of these answers bring an HTTP error, whose page must not land in the file, and one never
  // connects. All three aim at the same file at the same time.
  for (const auto& url : {Url(staticPort, "/missing.txt"), Url(refusedPort, "/"), Url(faultPort, "/500")}) {
    http.Get(url, keep, [&](const HttpResponse& r) { failures += !r.ok; });
  }
  ASSERT_TRUE(RunUntil(http, [&] { return http.ActiveRequests() == 0; }));
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(ReadAll(root / "keep.part"), "earlier bytes");
}

TEST_F(Http, AppendKeepsThePartOnlyWhenTheServerAnswers206) {
  std::string full;
  // 16 rounds of all 256 byte values make 4096 bytes, so zero bytes and line ends are covered as
  // well.
  for (int i = 0; i < 16; ++i)
    for (int b = 0; b < 256; ++b) full += static_cast<char>(b);
  struct Case {
    const char* name;
    std::string url;
    long status;
  };
  for (const Case& c : {Case{"206 appends", Url(faultPort, "/ranged"), 206},
                        Case{"Range ignored: 200 starts over", Url(staticPort, "/ranged.bin"), 200}}) {
    SCOPED_TRACE(c.name);
    WriteAll(root / "ranged.bin", full);
    // The part on disk is exactly the first 1000 bytes, matching the Range header that asks for
    // everything from offset 1000.
    WriteAll(root / "resume.part", full.substr(0, 1000));
    HttpClient http;
    HttpOptions o;
    o.outputFile = root / "resume.part";
    o.appendToFile = true;
    o.headers = {"Range: bytes=1000-"};
    std::optional<HttpResponse> done;
    http.Get(c.url, o, [&](const HttpResponse& r) { done = r; });
    ASSERT_TRUE(RunUntil(http, [&] { return done.has_value(); }));
    EXPECT_TRUE(done->ok) << done->error;
    EXPECT_EQ(done->status, c.status);
    // With 206 the missing 3096 bytes are added behind the part. With 200 the whole file comes
    // again, and appending it would leave 5096 bytes, so the part has to be dropped first.
    EXPECT_EQ(ReadAll(root / "resume.part"), full);
  }
}

TEST_F(Http, CancelledRequestsNeverCallBack) {
  HttpClient http;
  int calls = 0;
  HttpOptions o;
  o.onProgress = [&](uint64_t, uint64_t) { ++calls; };
  // The silent server never answers, so this request is sure to be still open when it is
  // cancelled.
  const auto hanging = http.Get(Url(silentPort, "/"), o, [&](const HttpResponse&) { ++calls; });
  const auto file = http.Get(FileUrl("big.bin"), {}, [&](const HttpResponse&) { ++calls; });
  const auto offline = http.Get("ftp://x/", {}, [&](const HttpResponse&) { ++calls; });  // already answered
  // Answers arrive only inside Poll; the worker may finish the file read at any moment, so the file
  // request is cancelled before the first Poll could deliver it.
  EXPECT_TRUE(http.Cancel(file));
  http.Poll();
  EXPECT_TRUE(http.Cancel(hanging));
  EXPECT_FALSE(http.Cancel(offline)) << "delivered by the first Poll";
  // The first Cancel already removed the request, so a second one finds nothing and says so.
  EXPECT_FALSE(http.Cancel(hanging));
  EXPECT_EQ(http.ActiveRequests(), 0u);
  // The refused address was answered by the first Poll and counted, so the counter starts again to
  // catch late calls only.
  calls = 0;
  // Several rounds give a worker or a socket time to bring in something late, which must then be
  // dropped without a call.
  for (int i = 0; i < 20; ++i) {
    http.WaitForActivity(5);
    http.Poll();
  }
  EXPECT_EQ(calls, 0);

  // A progress callback may cancel its own request.
  std::optional<engine::net::RequestId> self;
  bool completed = false;
  HttpOptions cancelling;
  cancelling.onProgress = [&](uint64_t received, uint64_t) {
    // Reports made before any data has arrived are passed over, so the cancel happens in the
    // middle of receiving the body.
    if (received > 0) http.Cancel(*self);
  };
  self = http.Get(Url(faultPort, "/endless"), cancelling, [&](const HttpResponse&) { completed = true; });
  ASSERT_TRUE(RunUntil(http, [&] { return http.ActiveRequests() == 0; }));
  EXPECT_FALSE(completed);
}

// With a clock of its own (the engine's, virtual in headless runs) the client's time-outs follow
// that clock, not the wall: however long the wall takes, only the clock's seconds count.
TEST_F(Http, TimeOutsRunOnTheClientsClock) {
  double now = 100;
  HttpClient http;
  http.SetClock([&now] { return now; });
  HttpOptions total;  // the whole transfer
  total.timeoutSec = 0.2;
  HttpOptions slow;  // a connection on which nothing arrives
  slow.timeoutSec = 60;
  slow.lowSpeedBytesPerSec = 100;
  slow.lowSpeedTimeSec = 3;
  std::optional<HttpResponse> timedOut, tooSlow, answered;
  http.Get(Url(silentPort, "/"), total, [&](const HttpResponse& r) { timedOut = r; });
  http.Get(Url(silentPort, "/"), slow, [&](const HttpResponse& r) { tooSlow = r; });
  http.Get(Url(staticPort, "/hello.txt"), total, [&](const HttpResponse& r) { answered = r; });
  ASSERT_TRUE(RunUntil(http, [&] { return answered.has_value(); }));
  EXPECT_TRUE(answered->ok) << answered->error;
  for (int i = 0; i < 25; ++i) {  // well past 0.2 s of wall time, no time on the clock
    http.WaitForActivity(20);
    http.Poll();
  }
  EXPECT_FALSE(timedOut) << "libcurl's wall-clock timer must not end it";
  EXPECT_FALSE(tooSlow);

  now += 0.25;
  http.Poll();
  ASSERT_TRUE(timedOut);
  EXPECT_FALSE(timedOut->ok);
  EXPECT_EQ(timedOut->error.rfind("Timeout was reached", 0), 0u) << timedOut->error;  // retried as transient
  EXPECT_FALSE(tooSlow);

  now += 3;
  http.Poll();
  ASSERT_TRUE(tooSlow);
  EXPECT_NE(tooSlow->error.find("slower than 100 bytes/s for 3 s"), std::string::npos) << tooSlow->error;
  EXPECT_EQ(http.ActiveRequests(), 0u);
}

TEST_F(Http, OfflineFailsNetworkRequestsAtOnceButReadsFiles) {
  HttpClient http;
  std::optional<HttpResponse> hanging;
  http.Get(Url(silentPort, "/"), {}, [&](const HttpResponse& r) { hanging = r; });
  // Gives the hanging request a Poll while the client is still online, so that it is really under
  // way when the client goes offline.
  http.Poll();
  http.SetOffline(true);
  EXPECT_FALSE(http.IsReachable());
  std::optional<HttpResponse> net, file;
  http.Get(Url(staticPort, "/hello.txt"), {}, [&](const HttpResponse& r) { net = r; });
  http.Get(FileUrl("hello.txt"), {}, [&](const HttpResponse& r) { file = r; });
  EXPECT_FALSE(net) << "never inside Get";
  http.Poll();
  // One Poll has to bring both failures: the request made while offline and the one that was
  // already running.
  ASSERT_TRUE(net && hanging);
  EXPECT_FALSE(net->ok);
  EXPECT_NE(net->error.find("offline"), std::string::npos);
  EXPECT_FALSE(hanging->ok) << "running requests fail when the client goes offline";
  // The file is read by a worker, so its answer may need more than the one Poll made so far.
  ASSERT_TRUE(RunUntil(http, [&] { return file.has_value(); }));
  EXPECT_TRUE(file->ok);

  // A callback that retries at once gets its answer at the next Poll, not in a loop inside this one.
  int attempts = 0;
  std::function<void(const HttpResponse&)> retry = [&](const HttpResponse&) {
    // The cap ends the chain even if retries were answered within the same Poll, so a mistake
    // shows as a wrong count and not as a hang.
    if (++attempts < 1000) http.Get(Url(staticPort, "/hello.txt"), {}, retry);
  };
  http.Get(Url(staticPort, "/hello.txt"), {}, retry);
  http.Poll();
  EXPECT_EQ(attempts, 1);

  http.SetOffline(false);
  std::optional<HttpResponse> back;
  http.Get(Url(staticPort, "/hello.txt"), {}, [&](const HttpResponse& r) { back = r; });
  // Waits for this one answer and not for an empty client, because the retry chain from above
  // keeps making requests in the meantime.
  ASSERT_TRUE(RunUntil(http, [&] { return back.has_value(); }));
  EXPECT_TRUE(back->ok) << back->error;
}

}  // namespace

// In lockstep the file reads started before a Poll are answered by it, whatever the worker's pace:
// a frame loop on a virtual clock sees a read take one frame on any machine.
TEST_F(Http, LockstepAnswersFileReadsAtTheNextPoll) {
  HttpClient http;
  // The switch is a free function and not tied to this client, so the test turns it off again at
  // its end for the tests that follow.
  engine::SetLockstep(true);
  std::optional<HttpResponse> first, second;
  http.Get(FileUrl("big.bin"), {}, [&](const HttpResponse& r) { first = r; });
  http.Get(FileUrl("hello.txt"), {}, [&](const HttpResponse& r) { second = r; });
  http.Poll();
  // A single Poll without any waiting must bring both answers, the 200000-byte file as well as the
  // tiny one.
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->ok);
  EXPECT_EQ(first->body.size(), big.size());
  EXPECT_EQ(second->body, "hello world\n");
  http.Poll();  // nothing in flight: returns at once
  EXPECT_EQ(http.ActiveRequests(), 0u);
  engine::SetLockstep(false);
}
