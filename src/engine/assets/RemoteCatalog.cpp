/*
 * Serves assets by key from a remote address through a disk cache, as asynchronous operations that
 * the caller drives. Each request returns a shared operation at once; if it needs the index it
 * goes through WithIndex, a Join gathers the results of the single files, and FinishOp ends it.
 * Worker results, retry timers and completion callbacks move on only in Poll, so it has to be
 * called regularly. The held map counts references per key and records the file names that pruning
 * must spare. Pending callbacks point to the Impl and share ownership of their operation, so an
 * operation lives on even if the caller drops it.
 */
#include "engine/assets/RemoteCatalog.h"

#include "engine/assets/detail/CatalogImpl.h"
#include "engine/core/Lockstep.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <strings.h>
#include <utility>

namespace engine::assets {
namespace fs = std::filesystem;

// --- operations ---------------------------------------------------------------------------------

float Operation::PercentComplete() const {
  // Success is reported as 1 even when no file had to be fetched and the total is therefore zero.
  if (status_ == OpStatus::Succeeded) return 1.f;
  uint64_t total = 0, done = 0;
  for (const auto& f : files_) {
    total += f->size;
    // Capped per file, so one file that counted too many bytes cannot hide what others still lack.
    done += std::min(f->done, f->size);
  }
  // A fraction from 0 to 1, not a number out of 100: files of 100 and 300 bytes with 50 and 0 done
  // give 0.125. A zero total gives 0 instead of a division by zero.
  return total == 0 ? 0.f : static_cast<float>(static_cast<double>(done) / static_cast<double>(total));
}

// The callback is never run inside this call. On a finished operation it is posted to the mailbox
// for a later delivery, and the captured pointer keeps the operation alive until then.
void Operation::OnCompleted(std::function<void(Operation&)> callback) {
  if (!callback) return;
  if (!IsDone() || !mailbox_) {
    callbacks_.push_back(std::move(callback));
    return;
  }
  mailbox_->Post([self = shared_from_this(), cb = std::move(callback)] { cb(*self); });
}

// The first outcome stands and later calls do nothing. Status and error are set before the
// callbacks are posted, so each callback sees the final state.
void Operation::Finish(bool ok, std::string error) {
  if (IsDone()) return;
  status_ = ok ? OpStatus::Succeeded : OpStatus::Failed;
  error_ = std::move(error);
  for (auto& cb : callbacks_) mailbox_->Post([self = shared_from_this(), cb = std::move(cb)] { cb(*self); });
  callbacks_.clear();
}

// --- helpers --------------------------------------------------------------------------------------

double RemoteCatalog::Impl::Now() const {
  // Timers and the pacing of record saves follow this clock, so an injected one controls both.
  // WaitFor measures its own deadline on the steady clock regardless.
  if (options.clock) return options.clock();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The delay is a minimum: the function runs in the first Poll at or after that time.
void RemoteCatalog::Impl::After(double seconds, std::function<void()> fn) {
  timers.push_back({Now() + seconds, std::move(fn)});
}

// The waiter is stored under the job's id, and Poll uses the id in the result to find it. Parse
// jobs draw from the same counter but have their own waiter map.
void RemoteCatalog::Impl::Hash(const fs::path& path, bool keepState, std::function<void(detail::HashResult&)> done) {
  const uint64_t id = nextHashId++;
  hashWaiters[id] = std::move(done);
  hasher.Submit({id, path, UINT64_MAX, keepState});
}

void RemoteCatalog::Impl::ParseIndex(std::shared_ptr<const std::string> text,
                                     std::function<void(detail::IndexParseResult&)> done) {
  const uint64_t id = nextHashId++;
  parseWaiters[id] = std::move(done);
  indexParser.Submit({id, std::move(text)});
}

// Decides whether Get tries again. Status 503 or 429 is worth another try, 404 is final, and
// anything below 400, including no status at all, is judged by the error text.
bool RemoteCatalog::Impl::IsTransient(const net::HttpResponse& r) {
  if (r.status >= 500 || r.status == 429 || r.status == 408) return true;
  if (r.status >= 400) return false;
  // libcurl's own texts for: connect failure (7), empty reply (52), cut body (18), time-out or
  // too slow (28), receive error or reset (56).
  static constexpr const char* kTransient[] = {"Couldn't connect to server", "Server returned nothing",
                                               "Transferred a partial file", "Timeout was reached",
                                               "Failure when receiving data from the peer"};
  for (const char* prefix : kTransient) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and extra detail after the known text does no harm.
    if (r.error.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

std::string RemoteCatalog::Impl::UrlOf(const std::string& packPath) const {
  std::string base = options.baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/" + packPath;  // pack paths are plain ASCII without characters to escape
}

// Calls done only with the final answer; failures that will be retried are just logged. While a
// retry waits in the timers, no request is registered for it.
void RemoteCatalog::Impl::Get(const std::string& url, net::HttpOptions o,
                              std::function<void(const net::HttpResponse&)> done, int attempt) {
  // The callback is built before the request has an id, so it reads the id through this shared
  // cell, which is filled when the client's Get returns.
  auto id = std::make_shared<net::RequestId>(0);
  *id = http->Get(url, o, [this, id, url, o, done, attempt](const net::HttpResponse& r) {
    requests.erase(*id);
    // With delays of 1 and 5 seconds, the first failure is retried after 1 s, the second after 5
    // s, and the third is passed to done, making three requests in all.
    if (!r.ok && IsTransient(r) && attempt < static_cast<int>(options.retryDelaysSec.size())) {
      const double delay = options.retryDelaysSec[static_cast<size_t>(attempt)];
      log::Warn("asset catalog: {}: {}; retry {} of {} in {} s", url, r.error, attempt + 1,
                options.retryDelaysSec.size(), delay);
      After(delay, [this, url, o, done, attempt] { Get(url, o, done, attempt + 1); });
      return;
    }
    done(r);
  });
  requests.insert(*id);
}

// Has two modes: the periodic one hands the text to the worker, while the immediate one writes
// before returning and is meant for shutdown.
void RemoteCatalog::Impl::SaveRecord(bool now) {
  if (!usable) return;
  if (now) {
    hasher.WaitIdle();  // a write of the record already handed to the worker ends first
    // These results are taken without calling their waiters, so callbacks still waiting for a hash
    // will not run. That suits the destructor, where nobody is left to be told.
    for (detail::HashResult& r : hasher.TakeResults()) {
      if (!r.ok && !r.error.empty()) verified.MarkDirty();  // that write failed: try once more here
    }
    verified.Save();
    return;
  }
  if (!verified.Dirty()) return;
  // At most once a second, written on the worker: a burst of downloads costs one small write.
  if (Now() - lastRecordSave < 1.0) return;
  lastRecordSave = Now();
  const uint64_t id = nextHashId++;
  hashWaiters[id] = [this](detail::HashResult& r) {
    if (r.ok) return;
    // Marked dirty again so that a later periodic save makes another attempt.
    verified.MarkDirty();
    log::Error("asset cache: {} {}; cached files will be checked again next time", verified.File().string(), r.error);
  };
  detail::HashJob job;
  job.id = id;
  job.path = verified.File();
  job.writeText = verified.TakeText();
  hasher.Submit(std::move(job));
}

// Adds one reference per call and notes the key in the operation, so a key acquired twice by one
// operation is also given back twice. The file names are fixed when first recorded and do not
// follow later index changes, which is what lets Prune spare the files a holder really uses. The
// first loaded handle is kept for reuse by LoadKey.
void RemoteCatalog::Impl::Acquire(Operation& op, const std::string& key, const AssetHandle& loaded) {
  Held& h = held[key];
  ++h.count;
  if (h.names.empty() && index) {
    for (const CatalogFile& f : index->Closure(key)) h.names.push_back(NameOf(f));
  }
  if (loaded && !h.loaded) h.loaded = loaded;
  op.heldKeys_.push_back(key);
}

// Runs once per operation, however often it is called. At a count of zero the entry goes, and with
// it the shared handle and the protection from pruning; no cached file is deleted here.
void RemoteCatalog::Impl::ReleaseOp(Operation& op) {
  if (op.released_) return;
  op.released_ = true;
  for (const std::string& key : op.heldKeys_) {
    auto it = held.find(key);
    if (it != held.end() && --it->second.count <= 0) held.erase(it);
  }
  op.heldKeys_.clear();
}

// Finish only posts the callbacks, so with autoRelease_ the references are already given back when
// those callbacks run.
void RemoteCatalog::Impl::FinishOp(Operation& op, bool ok, const std::string& error) {
  if (!ok) log::Error("asset catalog: {}", error);
  op.Finish(ok, error);
  if (op.autoRelease_ || op.releaseWhenDone_) ReleaseOp(op);
}

// Goes through two rounds: first the key's whole closure is made present, then its own files are
// checked again before the handle is built. The reference is taken only on success, so a failed
// load leaves no count behind.
void RemoteCatalog::Impl::LoadKey(const std::shared_ptr<Operation>& op, const std::string& key,
                                  std::function<void(AssetHandle, const std::string&)> done) {
  // A key that is already loaded is answered at once from the shared handle, without touching its
  // files, but still adds a reference for this operation.
  if (auto it = held.find(key); it != held.end() && it->second.loaded) {
    AssetHandle loaded = it->second.loaded;
    Acquire(*op, key, loaded);
    done(loaded, {});
    return;
  }
  const CatalogEntry* entry = index ? index->Find(key) : nullptr;
  if (!entry) {
    done({}, "unknown key '" + key + "'");
    return;
  }
  // Copied because entry points into the index, which an update may replace while the downloads
  // are running.
  const std::vector<CatalogFile> own = entry->files;
  auto join = std::make_shared<detail::Join>();
  join->done = [this, op, key, own, done](bool ok, const std::string& error) {
    if (!ok) {
      done({}, "cannot load '" + key + "': " + error);
      return;
    }
    // The key's own files are hashed once more as they are handed out.
    auto check = std::make_shared<detail::Join>();
    check->done = [this, op, key, own, done](bool ok2, const std::string& error2) {
      if (!ok2) {
        done({}, "cannot load '" + key + "': " + error2);
        return;
      }
      std::vector<AssetFile> files;
      for (const CatalogFile& f : own) files.push_back({f.path, FinalPath(NameOf(f)), f.size, f.sha256});
      AssetHandle handle(key, std::move(files));
      Acquire(*op, key, handle);
      done(handle, {});
    };
    // Each check may answer at once or later. Close comes after the loop so that early answers do
    // not end the join before every file has been added.
    for (const CatalogFile& f : own) {
      check->Add();
      CheckCached(f, true, [this, f, op, check](bool verified) {
        if (verified) return check->Done(true, {});
        // Damaged since it was verified: it was deleted, fetch it again.
        EnsureFile(f, op, [check](bool ok3, const std::string& e) { check->Done(ok3, e); });
      });
    }
    check->Close();
  };
  for (const CatalogFile& f : index->Closure(key)) {
    join->Add();
    EnsureFile(f, op, [join](bool ok, const std::string& e) { join->Done(ok, e); });
  }
  join->Close();
}

// --- the catalog ------------------------------------------------------------------------------------

RemoteCatalog::RemoteCatalog(CatalogOptions options, net::HttpClient* http) : impl_(std::make_unique<Impl>()) {
  // Setup problems do not throw. They leave usable false and a reason in unusable, which later
  // operations put into their error text.
  Impl& m = *impl_;
  m.options = std::move(options);
  m.http = http ? http : &net::Http();
  // Caps the retries at eight per request, however long the configured list is.
  if (m.options.retryDelaysSec.size() > 8) m.options.retryDelaysSec.resize(8);
  m.options.maxParallelDownloads = std::max(1, m.options.maxParallelDownloads);
  m.fileScheme = m.options.baseUrl.size() >= 7 && strncasecmp(m.options.baseUrl.c_str(), "file://", 7) == 0;
  if (m.options.baseUrl.empty()) {
    m.unusable = "no content address is set";
    return;
  }
  if (m.options.cacheDir.empty()) {
    m.unusable = "no cache folder is set";
    return;
  }
  m.filesDir = m.options.cacheDir / "files";
  std::error_code ec;
  fs::create_directories(m.filesDir, ec);
  if (ec) {
    m.unusable = "the cache folder " + m.filesDir.string() + " cannot be created: " + ec.message();
    log::Error("asset catalog: {}", m.unusable);
    return;
  }
  // The order matters: CleanLeftovers uses the index just read to tell which partial downloads can
  // be resumed.
  m.usable = true;
  m.ReadCachedIndex();
  m.verified.Load(m.options.cacheDir / "verified.json");
  m.CleanLeftovers();
}

RemoteCatalog::~RemoteCatalog() {
  // Request callbacks hold a plain pointer to the Impl, so open requests are cancelled before it
  // goes away.
  for (net::RequestId id : impl_->requests) impl_->http->Cancel(id);
  impl_->SaveRecord(true);
}

// Only compares digests and adopts nothing; UpdateCatalogs does the actual change.
CheckOp RemoteCatalog::CheckForCatalogUpdates() {
  Impl& m = *impl_;
  auto op = std::shared_ptr<ResultOperation<std::vector<std::string>>>(new ResultOperation<std::vector<std::string>>());
  op->mailbox_ = m.mailbox;
  if (!m.usable) {
    m.FinishOp(*op, false, "update check failed: " + m.unusable);
    return op;
  }
  net::HttpOptions o;
  o.maxBodyBytes = 1024;
  o.timeoutSec = m.options.indexTimeoutSec;
  o.connectTimeoutSec = m.options.connectTimeoutSec;
  o.lowSpeedBytesPerSec = m.options.lowSpeedBytesPerSec;
  o.lowSpeedTimeSec = m.options.lowSpeedTimeSec;
  m.Get(m.UrlOf("catalog.hash"), o, [&m, op](const net::HttpResponse& r) {
    std::string hash = r.body;
    while (!hash.empty() && std::isspace(static_cast<unsigned char>(hash.back()))) hash.pop_back();
    if (!r.ok) return m.FinishOp(*op, false, "update check failed: catalog.hash: " + r.error);
    if (!Sha256::IsHex(hash))
      return m.FinishOp(*op, false, "update check failed: catalog.hash is not a SHA-256 digest");
    // Having no index at all counts as an update being available. An empty result means the one in
    // use is current.
    if (!m.index || hash != m.indexHash) op->result_.push_back(m.options.catalogName);
    m.FinishOp(*op, true, {});
  });
  return op;
}

// Names other than this catalog's are warned about and skipped. If none matches, the operation
// succeeds with an empty result, even on an unusable catalog, because that test comes first.
UpdateOp RemoteCatalog::UpdateCatalogs(std::vector<std::string> names) {
  Impl& m = *impl_;
  auto op = std::shared_ptr<ResultOperation<std::vector<std::string>>>(new ResultOperation<std::vector<std::string>>());
  op->mailbox_ = m.mailbox;
  bool ours = false;
  for (const std::string& n : names) {
    if (n == m.options.catalogName) ours = true;
    else log::Warn("asset catalog: no catalog named '{}'; not updated", n);
  }
  if (!ours) {
    m.FinishOp(*op, true, {});
    return op;
  }
  if (!m.usable) {
    m.FinishOp(*op, false, "catalog update failed: " + m.unusable);
    return op;
  }
  m.FetchIndex([&m, op](bool ok, const std::string& error, bool changed) {
    if (!ok) return m.FinishOp(*op, false, "catalog update failed: " + error);
    // An empty result with success means the published digest matched the index in use.
    if (changed) op->result_.push_back(m.options.catalogName);
    m.FinishOp(*op, true, {});
  });
  return op;
}

// Sums the full sizes of those files in the key's closure that fail the cache check. With files of
// 10, 20 and 30 bytes and only the second one cached, 40 is added; bytes already in a partial
// download are not subtracted.
SizeOp RemoteCatalog::GetDownloadSize(std::string key) {
  Impl& m = *impl_;
  auto op = std::shared_ptr<ResultOperation<uint64_t>>(new ResultOperation<uint64_t>());
  op->mailbox_ = m.mailbox;
  if (!m.usable) {
    m.FinishOp(*op, false, "download size of '" + key + "' unknown: " + m.unusable);
    return op;
  }
  m.WithIndex([&m, op, key](bool ok, const std::string& error) {
    if (!ok) return m.FinishOp(*op, false, "download size of '" + key + "' unknown: " + error);
    if (!m.index->Find(key)) return m.FinishOp(*op, false, "download size of '" + key + "' unknown: no such key");
    auto join = std::make_shared<detail::Join>();
    join->done = [&m, op](bool, const std::string&) { m.FinishOp(*op, true, {}); };
    for (const CatalogFile& f : m.index->Closure(key)) {
      join->Add();
      m.CheckCached(f, false, [op, join, size = f.size](bool verified) {
        if (!verified) op->result_ += size;
        join->Done(true, {});
      });
    }
    join->Close();
  });
  return op;
}

DownloadOp RemoteCatalog::DownloadDependencies(std::string key, bool autoRelease) {
  Impl& m = *impl_;
  auto op = std::shared_ptr<ResultOperation<uint64_t>>(new ResultOperation<uint64_t>());
  op->mailbox_ = m.mailbox;
  // FinishOp acts on this flag on success and failure alike. Without it the reference stays until
  // Release is called, even if the download failed.
  op->autoRelease_ = autoRelease;
  if (!m.usable) {
    m.FinishOp(*op, false, "cannot download '" + key + "': " + m.unusable);
    return op;
  }
  m.WithIndex([&m, op, key](bool ok, const std::string& error) {
    if (!ok) return m.FinishOp(*op, false, "cannot download '" + key + "': " + error);
    if (!m.index->Find(key)) return m.FinishOp(*op, false, "cannot download '" + key + "': no such key");
    // Taken before the downloads start, so an index adopted meanwhile cannot have this key's files
    // pruned.
    m.Acquire(*op, key, {});  // pins the files while the handle lives
    auto join = std::make_shared<detail::Join>();
    join->done = [&m, op, key](bool ok2, const std::string& error2) {
      // The result covers the files attached to this operation and is filled in before the outcome
      // is tested, so a failed download has one too.
      for (const auto& f : op->files_) op->result_ += f->size;
      if (!ok2) return m.FinishOp(*op, false, "cannot download '" + key + "': " + error2);
      m.FinishOp(*op, true, {});
    };
    for (const CatalogFile& f : m.index->Closure(key)) {
      join->Add();
      m.EnsureFile(f, op, [join](bool ok3, const std::string& e) { join->Done(ok3, e); });
    }
    join->Close();
  });
  return op;
}

// On success the operation itself holds the reference that LoadKey took, so the caller gives it
// back by passing the operation to Release.
LoadOp RemoteCatalog::LoadAsset(std::string key) {
  Impl& m = *impl_;
  auto op = std::shared_ptr<ResultOperation<AssetHandle>>(new ResultOperation<AssetHandle>());
  op->mailbox_ = m.mailbox;
  if (!m.usable) {
    m.FinishOp(*op, false, "cannot load '" + key + "': " + m.unusable);
    return op;
  }
  m.WithIndex([&m, op, key](bool ok, const std::string& error) {
    if (!ok) return m.FinishOp(*op, false, "cannot load '" + key + "': " + error);
    m.LoadKey(op, key, [&m, op](AssetHandle handle, const std::string& error2) {
      if (!handle) return m.FinishOp(*op, false, error2);
      op->result_ = std::move(handle);
      m.FinishOp(*op, true, {});
    });
  });
  return op;
}

// Unknown keys are skipped with a warning rather than failing the request. A key given twice is
// loaded into two slots and counted twice.
LoadManyOp RemoteCatalog::LoadAssets(std::vector<std::string> keys, std::function<void(const AssetHandle&)> perItem,
                                     bool releaseDependenciesOnFailure) {
  Impl& m = *impl_;
  auto op = std::shared_ptr<ResultOperation<std::vector<AssetHandle>>>(new ResultOperation<std::vector<AssetHandle>>());
  op->mailbox_ = m.mailbox;
  if (!m.usable) {
    m.FinishOp(*op, false, "cannot load " + std::to_string(keys.size()) + " assets: " + m.unusable);
    return op;
  }
  m.WithIndex([&m, op, keys, perItem, releaseDependenciesOnFailure](bool ok, const std::string& error) {
    if (!ok) return m.FinishOp(*op, false, "cannot load " + std::to_string(keys.size()) + " assets: " + error);
    std::vector<std::string> known;
    for (const std::string& k : keys) {
      if (m.index->Find(k)) known.push_back(k);
      else log::Warn("asset catalog: key '{}' is not in the catalog; skipped", k);
    }
    // An empty request is not an error: it passes this test and succeeds with an empty result.
    if (known.empty() && !keys.empty())
      return m.FinishOp(*op, false, "none of the " + std::to_string(keys.size()) + " keys is in the catalog");
    // One slot per known key keeps the results in the order requested, whatever order the loads
    // finish in.
    auto slots = std::make_shared<std::vector<AssetHandle>>(known.size());
    auto join = std::make_shared<detail::Join>();
    join->done = [&m, op, slots, releaseDependenciesOnFailure, n = known.size()](bool ok2, const std::string& error2) {
      for (AssetHandle& h : *slots) {
        if (h) op->result_.push_back(std::move(h));
      }
      if (ok2) return m.FinishOp(*op, true, {});
      // Gives back every reference this operation took, including those of keys that did load.
      // Otherwise the loaded handles stay in the result of the failed operation until it is
      // released.
      if (releaseDependenciesOnFailure) {
        m.ReleaseOp(*op);  // a later Release of the handle is then harmless
        op->result_.clear();
      }
      m.FinishOp(*op, false,
                 std::to_string(n - op->result_.size()) + " of " + std::to_string(n) + " assets failed: " + error2);
    };
    for (size_t i = 0; i < known.size(); ++i) {
      join->Add();
      m.LoadKey(op, known[i], [&m, slots, i, join, perItem](AssetHandle handle, const std::string& e) {
        if (handle) {
          (*slots)[i] = handle;
          // Posted rather than called, so user code does not run in the middle of the load loop.
          // It is delivered for each loaded key even if another one fails.
          if (perItem) m.mailbox->Post([perItem, handle] { perItem(handle); });
        }
        join->Done(static_cast<bool>(handle), e);
      });
    }
    join->Close();
  });
  return op;
}

// Safe to call before the operation ends: the release is then only noted, and FinishOp carries it
// out. Null is ignored.
void RemoteCatalog::Release(const std::shared_ptr<Operation>& op) {
  if (!op) return;
  if (op->IsDone()) impl_->ReleaseOp(*op);
  else op->releaseWhenDone_ = true;  // it may still acquire: drop everything when it ends
}

// Worker results and timers come first and the mailbox last, so an operation that finishes during
// this call has its callbacks delivered in the same call.
void RemoteCatalog::Poll() {
  Impl& m = *impl_;
  if (Lockstep()) {  // engine/core/Lockstep.h
    m.hasher.WaitIdle();
    m.indexParser.WaitIdle();
  }
  for (detail::HashResult& r : m.hasher.TakeResults()) {
    auto it = m.hashWaiters.find(r.id);
    if (it == m.hashWaiters.end()) continue;
    // The waiter is taken out of the map before it runs, since it may submit new work and add
    // waiters of its own.
    auto fn = std::move(it->second);
    m.hashWaiters.erase(it);
    fn(r);
  }
  for (detail::IndexParseResult& r : m.indexParser.TakeResults()) {
    auto it = m.parseWaiters.find(r.id);
    if (it == m.parseWaiters.end()) continue;
    auto fn = std::move(it->second);
    m.parseWaiters.erase(it);
    fn(r);
  }
  const double now = m.Now();
  // Due timers are moved out first and run after the scan. A retry may call After, which grows the
  // vector and would invalidate the iterator.
  std::vector<Impl::Timer> due;
  for (auto it = m.timers.begin(); it != m.timers.end();) {
    if (it->at <= now) {
      due.push_back(std::move(*it));
      it = m.timers.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& t : due) t.fn();
  m.PumpQueue();
  m.SaveRecord(false);
  // Only what was posted before delivery began: callbacks that start work answer at the next Poll.
  auto pending = std::exchange(m.mailbox->pending, {});
  for (auto& fn : pending) fn();
}

// Drives the client and the catalog itself until the operation is done and its callbacks have been
// delivered, hence the test for an empty mailbox. The deadline is looked at only after a full
// round, so even a timeout of zero does one round of work.
bool RemoteCatalog::WaitFor(const Operation& op, double timeoutSec) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSec);
  for (;;) {
    impl_->http->Poll();
    Poll();
    if (op.IsDone() && impl_->mailbox->pending.empty()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Waits for less time while hashes are pending, because their results come from the worker and
    // not from network activity.
    impl_->http->WaitForActivity(impl_->hasher.Pending() > 0 ? 1 : 5);
  }
}

// Counts acquisitions, not files: a key downloaded by one operation and loaded by another gives 2
// until either is released.
int RemoteCatalog::RefCount(std::string_view key) const {
  auto it = impl_->held.find(key);
  return it == impl_->held.end() ? 0 : it->second.count;
}

// The pointer leads into the live index, whose content is replaced when an update is adopted. Do
// not keep it, or entries found through it, across a Poll.
const CatalogIndex* RemoteCatalog::Index() const { return impl_->index ? &*impl_->index : nullptr; }

fs::path RemoteCatalog::CachePath(const CatalogFile& file) const { return impl_->FinalPath(impl_->NameOf(file)); }

const CatalogOptions& RemoteCatalog::Options() const { return impl_->options; }

double RemoteCatalog::Now() const { return impl_->Now(); }

std::string RemoteCatalog::FileUrl(const fs::path& folder) {
  std::error_code ec;
  fs::path abs = fs::absolute(folder, ec);
  const std::string path = (ec ? folder : abs).lexically_normal().generic_string();
  std::string url = "file://";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : path) {
    const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      // The high four bits give the first hex digit and the low four the second. The loop's
      // unsigned char keeps bytes above 127 from turning into negative indexes.
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  while (url.size() > 8 && url.back() == '/') url.pop_back();
  return url;
}

namespace {
// A static inside a function is built on first use, so it does not depend on the order in which
// other globals are initialized.
std::unique_ptr<RemoteCatalog>& GlobalCatalog() {
  static std::unique_ptr<RemoteCatalog> catalog;
  return catalog;
}
}  // namespace

// Creates a catalog with default options if none is set, so SetCatalog belongs before the first
// use. The reference is valid only until the catalog is replaced.
RemoteCatalog& Catalog() {
  auto& c = GlobalCatalog();
  if (!c) c = std::make_unique<RemoteCatalog>(CatalogOptions{});
  return *c;
}

// Destroys the previous catalog, which cancels its requests and saves its record. After a null
// argument the next Catalog call creates a default one.
void SetCatalog(std::unique_ptr<RemoteCatalog> catalog) { GlobalCatalog() = std::move(catalog); }

// Looks without creating, unlike Catalog, so it suits code that must not bring a catalog into
// being.
bool HasCatalog() { return GlobalCatalog() != nullptr; }

}  // namespace engine::assets
