// The HTTP client streaming large bodies into files from nginx on 127.0.0.1, with and without the
// write-behind the asset cache asks for: the file holds exactly the body across many write-behind
// steps, an append continues the kept bytes at their offset, a failed flush fails the request, and
// a cancelled transfer stays a correct prefix. (Here rather than beside the HTTP tests: this suite already runs nginx.)
#include "engine/net/Http.h"
#include "engine/net/WriteBehind.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

using namespace assets_test;
using engine::net::HttpClient;
using engine::net::HttpOptions;
using engine::net::HttpResponse;
using engine::net::detail::WriteBehind;

namespace {

// Not a multiple of any step, so the last report and the tail fall mid-step.
const size_t kBodyBytes = 3 * WriteBehind::kFlushStep + 5 * WriteBehind::kStartStep / 2 + 777;

// ReadAll's character iterator takes seconds over these sizes in a debug build.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string s(fs::file_size(path), '\0');
  in.read(s.data(), static_cast<std::streamsize>(s.size()));
  return s;
}

class HttpFileDownload : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = MakeTempDir("http-file");
    body = RandomBytes(kBodyBytes, 4242);
    WriteAll(dir / "www" / "big.bin", body);
    WriteAll(dir / "www" / "small.bin", body.substr(0, 1000));
    if (!nginx.Start(dir / "www", "8m", why)) return;
    started = true;
  }
  static void TearDownTestSuite() {
    nginx.Stop();
    fs::remove_all(dir);
  }
  void SetUp() override {
    if (!started) GTEST_SKIP() << "nginx cannot run here: " << why;
  }

  // Runs one GET to its end (a hang fails after a generous while instead of blocking the suite).
  HttpResponse Fetch(const std::string& path, HttpOptions options) {
    HttpResponse out;
    bool done = false;
    http.Get(nginx.Url(path), std::move(options), [&](const HttpResponse& r) {
      out = r;
      done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      http.WaitForActivity(20);
      http.Poll();
    }
    EXPECT_TRUE(done) << path << " never answered";
    EXPECT_EQ(http.ActiveRequests(), 0u);
    return out;
  }

  static fs::path dir;
  static std::string body, why;
  static Nginx nginx;
  static bool started;
  HttpClient http;
};

fs::path HttpFileDownload::dir;
std::string HttpFileDownload::body, HttpFileDownload::why;
Nginx HttpFileDownload::nginx;
bool HttpFileDownload::started = false;

TEST_F(HttpFileDownload, TheFileHoldsExactlyTheBody) {
  for (const bool writeBehind : {false, true}) {
    SCOPED_TRACE(writeBehind ? "with write-behind" : "plain");
    const fs::path out = dir / "whole.bin";
    WriteAll(out, "an older, longer file: " + std::string(kBodyBytes, 'x'));  // truncated, not kept
    HttpOptions o;
    o.outputFile = out;
    o.writeBehind = writeBehind;
    const HttpResponse r = Fetch("/big.bin", o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.bytes, kBodyBytes);
    EXPECT_TRUE(r.body.empty());
    EXPECT_TRUE(Contents(out) == body) << "the file differs from the body (" << fs::file_size(out) << " bytes)";
  }
}

// The kept bytes shift every offset the writer hands the worker; a 200 starts the file over.
TEST_F(HttpFileDownload, AppendContinuesTheKeptBytesAndAFullAnswerStartsOver) {
  struct Case {
    const char* name;
    size_t kept;  // bytes of the body already in the file
    bool range;   // ask for the rest (206) or not (200: the file starts over)
    long status;
  };
  const Case cases[] = {
      {"resume after one flush step and a bit", WriteBehind::kFlushStep + 4321, true, 206},
      {"resume one byte short of the end", kBodyBytes - 1, true, 206},
      {"no range: the kept bytes are replaced", 2 * WriteBehind::kFlushStep + 99, false, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path part = dir / "resumed.part";
    WriteAll(part, c.range ? body.substr(0, c.kept) : std::string(c.kept, 'g'));
    HttpOptions o;
    o.outputFile = part;
    o.appendToFile = true;
    o.writeBehind = true;
    if (c.range) o.headers.push_back("Range: bytes=" + std::to_string(c.kept) + "-");
    const HttpResponse r = Fetch("/big.bin", o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.bytes, c.range ? kBodyBytes - c.kept : kBodyBytes);
    EXPECT_TRUE(Contents(part) == body) << "the file differs from the body (" << fs::file_size(part) << " bytes)";
  }
}

// A failure of the writeback or of a flush is never swallowed: a later sync of the file might not
// see it again. /dev/null takes the bytes but refuses both (a disk that fails at the flush).
TEST_F(HttpFileDownload, AWriteBehindFailureFailsTheRequest) {
  for (const char* path : {"/small.bin", "/big.bin"}) {  // met at the close; met while arriving
    SCOPED_TRACE(path);
    HttpOptions o;
    o.outputFile = "/dev/null";
    const HttpResponse plain = Fetch(path, o);
    EXPECT_TRUE(plain.ok) << "without write-behind the bytes are simply taken: " << plain.error;
    o.writeBehind = true;
    const HttpResponse r = Fetch(path, o);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.rfind("cannot write /dev/null: ", 0), 0u) << r.error;
  }
}

// Cancelled while the worker follows the file: no callback, nothing left running, and the bytes
// on the device are a correct prefix a later Range request can continue.
TEST_F(HttpFileDownload, ACancelledTransferLeavesACorrectPrefix) {
  const fs::path part = dir / "cancelled.part";
  fs::remove(part);
  bool called = false;
  engine::net::RequestId id = 0;
  uint64_t seen = 0;
  HttpOptions o;
  o.outputFile = part;
  o.writeBehind = true;
  o.onProgress = [&](uint64_t received, uint64_t) {
    seen = received;
    if (received >= 2 * WriteBehind::kStartStep + 1) http.Cancel(id);
  };
  id = http.Get(nginx.Url("/slow/big.bin"), o, [&](const HttpResponse&) { called = true; });  // 8 MB/s
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (http.ActiveRequests() > 0 && std::chrono::steady_clock::now() < deadline) {
    http.WaitForActivity(20);
    http.Poll();
  }
  EXPECT_EQ(http.ActiveRequests(), 0u);
  for (int i = 0; i < 5; ++i) http.Poll();
  EXPECT_FALSE(called);
  ASSERT_GT(seen, 2 * WriteBehind::kStartStep);
  const std::string kept = Contents(part);
  EXPECT_GE(kept.size(), 2 * WriteBehind::kStartStep);
  EXPECT_LT(kept.size(), kBodyBytes);
  EXPECT_TRUE(kept == body.substr(0, kept.size())) << "the kept bytes are not the body's first " << kept.size();
}

}  // namespace
