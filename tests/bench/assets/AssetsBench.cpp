// Asset catalog figures, side by side in one run:
//   Download/*: one 20 MB file from nginx on 127.0.0.1, by the catalog client (to a .part hashed
//     and flushed to the disk while it arrives, checked, synced and renamed into the cache; and
//     once as a scratch cache without any sync), by the curl tool, by libcurl in-process, and by
//     libcurl followed by an fsync (the same durability as the catalog's, all flushed at the end);
//     bytes_per_second of each, ratios printed at the end. The machine's other disk traffic moves
//     the synced figures by ±20% from run to run: compare medians of several runs.
//   SizeQueries: 300 download-size queries (one per key) on a fully cached pack, answered.
#include "TestSupport.h"
#include "engine/assets/CatalogIndex.h"
#include "engine/assets/RemoteCatalog.h"
#include "engine/assets/Sha256.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

using namespace assets_test;
using engine::assets::CatalogOptions;
using engine::assets::OpStatus;
using engine::assets::RemoteCatalog;

namespace {

constexpr size_t kBigBytes = 20u << 20;

struct Origin {
  fs::path dir;
  TestPack pack;
  Nginx nginx;
  std::string why;
  bool ok = false;
  Origin() {
    dir = MakeTempDir("bench-assets");
    pack.dir = dir / "pack";
    pack.AddFile("Big", RandomBytes(kBigBytes, 1), ".bin");
    for (int i = 0; i < 300; ++i) {
      const std::string key = "Assets/_Resources_online/Character/C" + std::to_string(i) + ".prefab";
      for (int f = 0; f < 3; ++f) pack.AddFile(key, RandomBytes(1024, 100 + i * 3 + f), f == 0 ? ".char.json" : ".png");
    }
    pack.Write(1);
    ok = nginx.Start(pack.dir, "1m", why);
  }
  ~Origin() {
    nginx.Stop();
    fs::remove_all(dir);
  }
  std::string BigUrl() const { return nginx.Url("/" + pack.index.entries.at("Big").files[0].path); }
};

Origin& TheOrigin() {
  static Origin origin;
  return origin;
}

std::map<std::string, double> rates;  // bytes per second by benchmark

void Record(benchmark::State& state, const char* name, double seconds) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBigBytes));
  rates[name] = static_cast<double>(state.iterations() * kBigBytes) / seconds;
}

void BM_Download_Catalog(benchmark::State& state) {
  Origin& o = TheOrigin();
  if (!o.ok) return state.SkipWithError(("nginx cannot run: " + o.why).c_str());
  const bool sync = state.range(0) != 0;
  engine::net::HttpClient http;
  CatalogOptions opt;
  opt.baseUrl = o.nginx.Url();
  opt.cacheDir = o.dir / "cache";
  opt.syncFiles = sync;
  RemoteCatalog catalog(opt, &http);
  const auto& big = o.pack.index.entries.at("Big").files[0];
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(catalog.CachePath(big));
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    auto d = catalog.DownloadDependencies("Big", true);
    catalog.WaitFor(*d, 60);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (d->Status() != OpStatus::Succeeded) return state.SkipWithError(d->Error().c_str());
  }
  Record(state, sync ? "catalog" : "catalog without sync", total);
}

void BM_Download_CurlTool(benchmark::State& state) {
  Origin& o = TheOrigin();
  if (!o.ok) return state.SkipWithError(("nginx cannot run: " + o.why).c_str());
  const std::string target = (o.dir / "curl.out").string();
  const std::string command = "curl -s -f -o '" + target + "' '" + o.BigUrl() + "'";
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (rc != 0) return state.SkipWithError("curl failed");
  }
  Record(state, "curl tool", total);
}

size_t ToFile(char* data, size_t size, size_t n, void* file) {
  return std::fwrite(data, size, n, static_cast<FILE*>(file));
}

void BM_Download_Libcurl(benchmark::State& state) {
  const bool sync = state.range(0) != 0;
  Origin& o = TheOrigin();
  if (!o.ok) return state.SkipWithError(("nginx cannot run: " + o.why).c_str());
  const std::string target = (o.dir / "libcurl.out").string();
  const std::string url = o.BigUrl();
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    FILE* f = std::fopen(target.c_str(), "wb");
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, ToFile);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, f);
    const CURLcode rc = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    std::fflush(f);
    if (sync) ::fsync(fileno(f));
    std::fclose(f);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (rc != CURLE_OK) return state.SkipWithError(curl_easy_strerror(rc));
  }
  Record(state, sync ? "libcurl + fsync" : "libcurl", total);
}

void BM_SizeQueries300_CachedPack(benchmark::State& state) {
  Origin& o = TheOrigin();
  engine::net::HttpClient http;
  CatalogOptions opt;
  opt.baseUrl = RemoteCatalog::FileUrl(o.pack.dir);
  opt.cacheDir = o.dir / "size-cache";
  RemoteCatalog catalog(opt, &http);
  std::vector<std::string> keys;
  for (const auto& [key, entry] : o.pack.index.entries)
    if (key != "Big") keys.push_back(key);
  for (const std::string& k : keys) {  // the whole pack on the device first
    auto d = catalog.DownloadDependencies(k, true);
    catalog.WaitFor(*d, 60);
  }
  uint64_t bytes = 0;
  for (auto _ : state) {
    std::vector<engine::assets::SizeOp> ops;
    ops.reserve(keys.size());
    for (const std::string& k : keys) ops.push_back(catalog.GetDownloadSize(k));
    catalog.Poll();  // delivers the answers
    for (const auto& op : ops) {
      if (op->Status() != OpStatus::Succeeded) return state.SkipWithError("a size query did not answer at once");
      bytes += op->Result();
    }
  }
  if (bytes != 0) state.SkipWithError("the pack was not fully cached");
  state.counters["queries"] = static_cast<double>(keys.size());
}

// Parsing a catalog index of N keys (one file each, about 190 bytes a key): the time should grow
// with N, not N squared. The largest figure is an index near the size limit.
std::string IndexOfKeys(int64_t keys) {
  std::string text = "{\"version\": 1, \"entries\": {";
  for (int64_t i = 0; i < keys; ++i) {
    const std::string hex = engine::assets::Sha256::Hex(std::to_string(i));
    text += fmt::format(
        "{}\"Assets/key{}.prefab\": {{\"files\": [{{\"path\": \"files/{}.png\", \"size\": {}, "
        "\"sha256\": \"{}\"}}], \"dependencies\": []}}",
        i ? ", " : "", i, hex, 1000 + i, hex);
  }
  return text + "}}";
}

void BM_ParseIndex(benchmark::State& state) {
  const std::string text = IndexOfKeys(state.range(0));
  std::string error;
  for (auto _ : state) {
    auto index = engine::assets::CatalogIndex::Parse(text, error);
    if (!index) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(index);
  }
  state.counters["MiB"] = static_cast<double>(text.size()) / (1 << 20);
}
BENCHMARK(BM_ParseIndex)->Arg(5000)->Arg(20000)->Arg(40000)->Arg(270000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(BM_Download_CurlTool)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK(BM_Download_Catalog)
    ->ArgName("sync")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8)
    ->UseRealTime();
BENCHMARK(BM_Download_Libcurl)
    ->ArgName("fsync")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8)
    ->UseRealTime();
BENCHMARK(BM_SizeQueries300_CachedPack)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [name, rate] : rates)
    std::printf("download throughput: %-22s %6.0f MB/s\n", name.c_str(), rate / 1e6);
  if (rates.size() == 5) {
    std::printf(
        "ratios: catalog / curl tool %.2f; catalog without sync / curl tool %.2f; "
        "catalog / (libcurl + fsync) %.2f\n",
        rates["catalog"] / rates["curl tool"], rates["catalog without sync"] / rates["curl tool"],
        rates["catalog"] / rates["libcurl + fsync"]);
  }
  return 0;
}
