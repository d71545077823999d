#pragma once
// The remote asset catalog: string keys mapped to files of a content pack served as static files
// (catalog.json, catalog.hash and the files it lists) over http(s) or file://, downloaded on
// demand into a cache in the data folder.
//
// Operations and how they pair up:
//   CheckForCatalogUpdates -> names of catalogs whose index changed -> UpdateCatalogs(names)
//   GetDownloadSize(key)   -> bytes still to fetch (0 exactly when every file of the key and its
//                             dependencies is cached and verified)
//   DownloadDependencies   -> fetches those files, PercentComplete() while running; Release after
//   LoadAsset / LoadAssets -> AssetHandle(s) of verified files; Release when done with them
// Every operation answers a handle at once and ends later; completions and per-item callbacks run
// on the frame thread inside Poll(), which the application calls once per frame right after the
// HTTP client's Poll (the transfers themselves advance inside that one). The first operation that
// needs an index fetches one if the cache holds none.
//
// Cache (under CatalogOptions::cacheDir): catalog.json (the last good index: a new one replaces it
// only after its SHA-256 matched catalog.hash, it parsed and checked, and its version is not lower),
// verified.json (files already checked), files/<sha256><ext> (never a name made from a key).
// Downloads go to files/<name>.part, hashed while they arrive, capped at the listed size, aborted
// when the rate stays too low, resumed with a Range request, and renamed into place only after
// size and SHA-256 match. Connect errors, 5xx, 429, cut, reset and timed-out transfers are retried
// up to three times (1, 2, 4 s); a 416 or a bad digest deletes the part and fetches the file whole
// once more. Callers never need to retry; a failure is one error line and a Failed handle, and
// nothing unverified is ever loaded or kept.
#include "engine/assets/AssetHandle.h"
#include "engine/assets/CatalogIndex.h"
#include "engine/assets/Operation.h"
#include "engine/net/Http.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

struct CatalogOptions {
  std::string baseUrl;                             // the pack folder: "file:///…/content/pack" or "http://host/pack"
  std::filesystem::path cacheDir;                  // <data folder>/cache
  std::string catalogName = "content";             // the name update checks report
  std::vector<double> retryDelaysSec = {1, 2, 4};  // one entry per retry of a transient fault
  int maxParallelDownloads = 4;
  double connectTimeoutSec = 10;
  double indexTimeoutSec = 30;      // catalog.hash and catalog.json, whole transfer
  long lowSpeedBytesPerSec = 1024;  // a file transfer slower than this ...
  long lowSpeedTimeSec = 20;        // ... for this long is aborted (a hang or a slow drip)
  std::function<double()> clock;    // monotonic seconds for retry waits (default: steady clock)
  // Downloads are synced to the disk before they count as cached; off only for scratch caches
  // whose loss costs nothing (the content check's).
  bool syncFiles = true;
};

using CheckOp = std::shared_ptr<ResultOperation<std::vector<std::string>>>;
using UpdateOp = std::shared_ptr<ResultOperation<std::vector<std::string>>>;
using SizeOp = std::shared_ptr<ResultOperation<uint64_t>>;
using DownloadOp = std::shared_ptr<ResultOperation<uint64_t>>;  // result: bytes downloaded
using LoadOp = std::shared_ptr<ResultOperation<AssetHandle>>;
using LoadManyOp = std::shared_ptr<ResultOperation<std::vector<AssetHandle>>>;

class RemoteCatalog {
 public:
  // Reads the cached index and removes leftovers of interrupted writes; no network yet.
  explicit RemoteCatalog(CatalogOptions options, net::HttpClient* http = nullptr);
  ~RemoteCatalog();
  RemoteCatalog(const RemoteCatalog&) = delete;
  RemoteCatalog& operator=(const RemoteCatalog&) = delete;

  // Result: {catalogName} when the remote index differs from the one in use, else empty.
  CheckOp CheckForCatalogUpdates();
  // Fetches and adopts the named catalogs' indexes; result: the names that changed.
  UpdateOp UpdateCatalogs(std::vector<std::string> names);
  // Bytes to fetch for the key and its dependencies; fails for an unknown key.
  SizeOp GetDownloadSize(std::string key);
  // Fetches the missing files of the key and its dependencies. The handle keeps them (they are
  // never evicted) until released, or at once when autoRelease.
  DownloadOp DownloadDependencies(std::string key, bool autoRelease = false);
  // Loads one key (downloading what is missing); fails for an unknown key.
  LoadOp LoadAsset(std::string key);
  // Union mode: keys that resolve are loaded, unknown ones skipped, so the result list holds one
  // handle per key exactly when everything loaded. `perItem` runs for each loaded asset as it
  // arrives. With releaseDependenciesOnFailure, a failed operation releases what it loaded and its
  // result list is empty; otherwise the loaded handles stay until Release.
  LoadManyOp LoadAssets(std::vector<std::string> keys, std::function<void(const AssetHandle&)> perItem,
                        bool releaseDependenciesOnFailure);
  // Drops the handle's references; assets nobody references may be unloaded. Twice is harmless.
  void Release(const std::shared_ptr<Operation>& op);

  // Delivers finished work: hash results, retries that are due, completion callbacks (per frame).
  void Poll();
  // Tools and tests only: polls the HTTP client and the catalog until the operation ended and its
  // callbacks ran; false after timeoutSec.
  bool WaitFor(const Operation& op, double timeoutSec);

  // How many live handles reference the key.
  int RefCount(std::string_view key) const;
  // The index in use; nullptr before one was read or fetched.
  const CatalogIndex* Index() const;
  // The cache file of a pack file (files/<sha256><ext>).
  std::filesystem::path CachePath(const CatalogFile& file) const;
  const CatalogOptions& Options() const;
  // The catalog's clock (CatalogOptions::clock): seconds that pass as its transfers do, for
  // callers that bound how long they wait on it.
  double Now() const;

  // A file:// address of a local folder, percent-encoded.
  static std::string FileUrl(const std::filesystem::path& folder);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The process-wide catalog the game's loaders use (an unconfigured one, whose operations fail with
// one line, until the application sets its own at start-up).
RemoteCatalog& Catalog();
void SetCatalog(std::unique_ptr<RemoteCatalog> catalog);
// Whether a catalog exists (set, or made by a first use): polling none would make one, and its
// workers, for nothing.
bool HasCatalog();

}  // namespace engine::assets
