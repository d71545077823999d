#pragma once
// Inside the remote catalog: the state its three source files share (operations, file fetching,
// index handling). Frame thread only, apart from the hash worker.
#include "engine/assets/RemoteCatalog.h"
#include "engine/assets/Sha256.h"
#include "engine/assets/VerifiedFiles.h"
#include "engine/assets/detail/HashWorker.h"
#include "engine/core/JobQueue.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

namespace engine::assets {

namespace detail {
// Callbacks waiting for the next RemoteCatalog::Poll.
struct Mailbox {
  std::vector<std::function<void()>> pending;
  void Post(std::function<void()> fn) { pending.push_back(std::move(fn)); }
};

// Counts outstanding pieces of one operation step; `done` runs once when the last one ends.
struct Join {
  int pending = 1;  // the starter's own share, given back by Close()
  bool failed = false;
  std::string error;
  std::function<void(bool ok, const std::string& error)> done;
  void Add() { ++pending; }
  void Done(bool ok, const std::string& why) {
    if (!ok && !failed) {
      failed = true;
      error = why;
    }
    if (--pending == 0 && done) {
      auto fn = std::move(done);
      fn(!failed, error);
    }
  }
  void Close() { Done(true, {}); }
};
}  // namespace detail

using FileCallback = std::function<void(bool ok, const std::string& error)>;

// One cache file being fetched: from a resumable part or from nothing, to a verified file.
struct FileTask {
  CatalogFile file;
  std::string name;  // <sha256><ext>
  std::shared_ptr<detail::FileProgress> progress = std::make_shared<detail::FileProgress>();
  std::vector<FileCallback> waiters;
  int retries = 0;
  bool refetched = false;  // the one whole fetch after a bad digest or a 416 has been used
  net::RequestId request = 0;
  uint64_t resumeFrom = 0;
  Sha256 hasher;  // over the part's first `hashed` bytes
  uint64_t hashed = 0;
  int readFd = -1;  // follows the part while it grows
  ~FileTask();
  void CloseReader();
  void ResetHash();
};

namespace detail {
// A fetched index, digested and parsed on a worker: a limit-sized index takes a few hundred
// milliseconds, more than a frame.
struct IndexParseJob {
  uint64_t id = 0;
  std::shared_ptr<const std::string> text;
};
struct IndexParseResult {
  uint64_t id = 0;
  std::string sha256;
  std::optional<CatalogIndex> index;
  std::string error;
};
}  // namespace detail

struct RemoteCatalog::Impl {
  CatalogOptions options;
  net::HttpClient* http = nullptr;
  std::filesystem::path filesDir;
  bool usable = false;   // address and cache folder set up
  std::string unusable;  // why not
  bool fileScheme = false;

  std::optional<CatalogIndex> index;
  std::string indexHash;  // SHA-256 of the cached catalog.json
  VerifiedFiles verified;
  detail::HashWorker hasher;
  std::unordered_map<uint64_t, std::function<void(detail::HashResult&)>> hashWaiters;
  uint64_t nextHashId = 1;
  JobQueue<detail::IndexParseJob, detail::IndexParseResult> indexParser{[](const detail::IndexParseJob& job) {
    detail::IndexParseResult r{job.id, Sha256::Hex(*job.text), std::nullopt, {}};
    r.index = CatalogIndex::Parse(*job.text, r.error);
    return r;
  }};
  std::unordered_map<uint64_t, std::function<void(detail::IndexParseResult&)>> parseWaiters;
  std::map<std::string, std::vector<std::function<void(bool)>>> checks;  // cache file checks running
  std::map<std::string, std::shared_ptr<FileTask>> tasks;                // fetches running
  std::deque<std::shared_ptr<FileTask>> queue;                           // waiting for a transfer slot
  int transfers = 0;
  std::set<net::RequestId> requests;  // started and not answered (cancelled when the catalog goes)
  struct Timer {
    double at;
    std::function<void()> fn;
  };
  std::vector<Timer> timers;
  std::shared_ptr<detail::Mailbox> mailbox = std::make_shared<detail::Mailbox>();

  struct Held {
    int count = 0;
    std::vector<std::string> names;  // cache files the key needs: never pruned while held
    AssetHandle loaded;              // the loaded asset, shared by later loads of the key
  };
  std::map<std::string, Held, std::less<>> held;

  double lastRecordSave = -1e18;  // when the verified-files record was last handed to the worker
  void SaveRecord(bool now);

  bool fetchingIndex = false;
  std::vector<std::function<void(bool ok, const std::string& error, bool changed)>> indexWaiters;

  // --- RemoteCatalog.cpp ---
  double Now() const;
  void After(double seconds, std::function<void()> fn);
  void Hash(const std::filesystem::path& path, bool keepState, std::function<void(detail::HashResult&)> done);
  // Digests and parses index text on the worker; `done` runs at a later Poll.
  void ParseIndex(std::shared_ptr<const std::string> text, std::function<void(detail::IndexParseResult&)> done);
  void Get(const std::string& url, net::HttpOptions options, std::function<void(const net::HttpResponse&)> done,
           int attempt = 0);
  static bool IsTransient(const net::HttpResponse& r);
  std::string UrlOf(const std::string& packPath) const;
  void Acquire(Operation& op, const std::string& key, const AssetHandle& loaded);
  void ReleaseOp(Operation& op);
  void FinishOp(Operation& op, bool ok, const std::string& error);
  void LoadKey(const std::shared_ptr<Operation>& op, const std::string& key,
               std::function<void(AssetHandle, const std::string&)> done);

  // --- RemoteCatalog.Files.cpp ---
  std::string NameOf(const CatalogFile& f) const { return f.sha256 + f.Extension(); }
  std::filesystem::path FinalPath(const std::string& name) const { return filesDir / name; }
  std::filesystem::path PartPath(const std::string& name) const { return filesDir / (name + ".part"); }
  // Whether the cached file is there and verified (hashing it once when it is not yet recorded);
  // a damaged one is deleted. `force` hashes even a recorded file (loads check again).
  void CheckCached(const CatalogFile& file, bool force, std::function<void(bool verified)> done);
  // Makes the file present and verified, fetching it when needed; `op` collects its progress.
  void EnsureFile(const CatalogFile& file, const std::shared_ptr<Operation>& op, FileCallback done);
  void StartFetch(const std::shared_ptr<FileTask>& task);
  void Enqueue(const std::shared_ptr<FileTask>& task);
  void PumpQueue();
  void StartTransfer(const std::shared_ptr<FileTask>& task);
  void FollowPart(FileTask& task, bool toTheEnd);
  void OnTransferDone(const std::shared_ptr<FileTask>& task, const net::HttpResponse& response);
  void CheckDigest(const std::shared_ptr<FileTask>& task, uint64_t bytes, const std::string& hex);
  void BadContent(const std::shared_ptr<FileTask>& task, const std::string& why);
  void Promote(const std::shared_ptr<FileTask>& task);
  void CompleteTask(const std::shared_ptr<FileTask>& task, bool ok, const std::string& error);

  // --- RemoteCatalog.Index.cpp ---
  void ReadCachedIndex();
  void CleanLeftovers();
  // Fetches catalog.hash and, when it differs from the index in use, catalog.json; adopts it once
  // it verified. Waiters share one fetch.
  void FetchIndex(std::function<void(bool ok, const std::string& error, bool changed)> done);
  // Takes a fetched index parsed on the worker, when it matches its digest and is not older.
  void AdoptIndex(const std::string& hash, const std::string& text, detail::IndexParseResult& r);
  void FinishIndexFetch(bool ok, const std::string& error, bool changed);
  // Runs fn once an index is in use (fetching one first if needed); false with the reason if not.
  void WithIndex(std::function<void(bool ok, const std::string& error)> fn);
  void Prune();
};

}  // namespace engine::assets
