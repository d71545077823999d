// Fetching cache files: checks of what is cached, transfers to .part files, digests, retries.
#include "engine/assets/detail/CatalogImpl.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace engine::assets {
namespace fs = std::filesystem;

namespace {

constexpr uint64_t kFollowStep = 256 * 1024;  // hash a growing part in steps of at least this

// The flag tells a missing file from an empty one, as both give 0. Anything but a regular file,
// such as a directory, counts as missing.
uint64_t SizeOf(const fs::path& path, bool& exists) {
  struct stat st {};
  exists = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  return exists ? static_cast<uint64_t>(st.st_size) : 0;
}

void Remove(const fs::path& path) {
  // Errors are dropped, so a caller that depends on the file being gone has to look again, as
  // EnsureFile does.
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

FileTask::~FileTask() { CloseReader(); }

void FileTask::CloseReader() {
  if (readFd >= 0) ::close(readFd);
  readFd = -1;
}

// The digest state and its byte count must be reset together, or FollowPart would go on reading
// from the wrong offset. A zero resumeFrom makes the next transfer ask for the whole file.
void FileTask::ResetHash() {
  CloseReader();
  hasher.Reset();
  hashed = 0;
  resumeFrom = 0;
}

// done may run before this returns (already verified, absent or being fetched) or later with the
// hash result, so callers must cope with both. force skips the verified mark and hashes the file
// again.
void RemoteCatalog::Impl::CheckCached(const CatalogFile& file, bool force, std::function<void(bool)> done) {
  const std::string name = NameOf(file);
  if (!force && verified.IsVerified(filesDir, name)) return done(true);
  if (auto it = checks.find(name); it != checks.end()) {
    it->second.push_back(std::move(done));
    return;
  }
  if (tasks.count(name)) return done(false);  // being fetched: not on the device yet
  bool exists = false;
  SizeOf(FinalPath(name), exists);
  if (!exists) return done(false);
  // The entry also marks the check as running: later calls for the same name join it above instead
  // of hashing the file twice.
  checks[name].push_back(std::move(done));
  Hash(FinalPath(name), false, [this, file, name](detail::HashResult& r) {
    const bool good = r.ok && r.bytes == file.size && r.hex == file.sha256;
    if (good) {
      verified.Mark(filesDir, name);
    } else {
      log::Warn("asset cache: {} {}; removed, it is fetched again", name,
                r.ok ? "does not match its digest" : "cannot be read");
      verified.Forget(name);
      Remove(FinalPath(name));
    }
    // Taken out of the map before the callbacks run. A callback may ask for the same file again,
    // and would otherwise join a check that has already ended and never be answered.
    auto waiting = std::move(checks[name]);
    checks.erase(name);
    for (auto& fn : waiting) fn(good);
  });
}

// Tries the cheapest way first: join a running fetch, trust the verified mark, check a file on
// disk, and only then start a new task. As with CheckCached, done may run inside the call.
void RemoteCatalog::Impl::EnsureFile(const CatalogFile& file, const std::shared_ptr<Operation>& op, FileCallback done) {
  const std::string name = NameOf(file);
  if (auto it = tasks.find(name); it != tasks.end()) {
    if (op) op->files_.push_back(it->second->progress);
    it->second->waiters.push_back(std::move(done));
    return;
  }
  if (verified.IsVerified(filesDir, name)) return done(true, {});
  bool exists = false;
  SizeOf(FinalPath(name), exists);
  if (exists || checks.count(name)) {
    CheckCached(file, false, [this, file, op, done](bool good) {
      bool still = false;
      SizeOf(FinalPath(NameOf(file)), still);
      if (good) return done(true, {});
      // Without this stop, a file that fails its check but cannot be deleted would be checked
      // again forever. Once it is gone, the repeated EnsureFile finds nothing and fetches.
      if (still) return done(false, file.path + ": a damaged cache file cannot be removed");
      EnsureFile(file, op, done);
    });
    return;
  }
  auto task = std::make_shared<FileTask>();
  task->file = file;
  task->name = name;
  task->progress->size = file.size;
  task->waiters.push_back(std::move(done));
  // Only files being fetched are added to the operation's progress; those found good in the cache
  // add nothing.
  if (op) op->files_.push_back(task->progress);
  tasks[name] = task;
  StartFetch(task);
}

// Decides between a fresh download, a resume and no download at all. With 1000 bytes listed, a
// part of 400 is hashed and continued from 400. A part of 1000 or more counts as complete: it is
// promoted if size and digest match and removed otherwise.
void RemoteCatalog::Impl::StartFetch(const std::shared_ptr<FileTask>& task) {
  task->ResetHash();
  const fs::path part = PartPath(task->name);
  bool exists = false;
  const uint64_t size = SizeOf(part, exists);
  if (fileScheme || !exists || size == 0) {
    Remove(part);
    return Enqueue(task);
  }
  // A part left by an earlier attempt: complete already, or a prefix to continue from.
  const bool complete = size >= task->file.size;
  Hash(part, !complete, [this, task, complete](detail::HashResult& r) {
    if (!r.ok) {
      Remove(PartPath(task->name));
      return Enqueue(task);
    }
    if (complete) {
      if (r.bytes == task->file.size && r.hex == task->file.sha256) return Promote(task);
      Remove(PartPath(task->name));
      return Enqueue(task);
    }
    // Carrying on with the digest state of the existing bytes means only the newly arriving ones
    // need hashing.
    task->hasher = std::move(*r.state);
    task->hashed = r.bytes;
    task->resumeFrom = r.bytes;
    task->progress->done = r.bytes;
    Enqueue(task);
  });
}

void RemoteCatalog::Impl::Enqueue(const std::shared_ptr<FileTask>& task) {
  queue.push_back(task);
  PumpQueue();
}

void RemoteCatalog::Impl::PumpQueue() {
  // Only running transfers take up a place; tasks being hashed or waiting for a retry do not.
  while (transfers < options.maxParallelDownloads && !queue.empty()) {
    auto task = queue.front();
    queue.pop_front();
    StartTransfer(task);
  }
}

void RemoteCatalog::Impl::StartTransfer(const std::shared_ptr<FileTask>& task) {
  ++transfers;
  net::HttpOptions o;
  o.outputFile = PartPath(task->name);
  o.timeoutSec = 0;  // large files on slow links: the low-speed limit catches hangs instead
  o.connectTimeoutSec = options.connectTimeoutSec;
  o.lowSpeedBytesPerSec = options.lowSpeedBytesPerSec;
  o.lowSpeedTimeSec = options.lowSpeedTimeSec;
  // A body longer than the listed size is cut there (an endless or wrong body); a zero-byte file
  // may not grow at all.
  o.maxBodyBytes = std::max<uint64_t>(task->file.size, 1);
  o.writeBehind = options.syncFiles;  // flushed as it arrives: the sync before the rename finds little left
  // Appending and the open-ended range belong together: with 400 bytes held, "bytes=400-" asks for
  // just the rest, which goes behind them.
  if (task->resumeFrom > 0) {
    o.appendToFile = true;
    o.headers.push_back("Range: bytes=" + std::to_string(task->resumeFrom) + "-");
  }
  // Held weakly, so progress reports do not keep the task alive; the completion callback below
  // does.
  std::weak_ptr<FileTask> weak = task;
  o.onProgress = [this, weak](uint64_t received, uint64_t) {
    auto t = weak.lock();
    if (!t) return;
    // received covers this request only: 400 resumed plus 100 received gives 500. The cap matters
    // when the server ignores the range, as 400 plus a whole 1000 would pass the total.
    t->progress->done = std::min(t->file.size, t->resumeFrom + received);
    FollowPart(*t, false);
  };
  // Shared because the callback needs the number that Get returns only after the callback is made.
  // This relies on Get returning before the callback runs; otherwise the insert below would leave
  // a finished request in the set.
  auto id = std::make_shared<net::RequestId>(0);
  *id = http->Get(UrlOf(task->file.path), std::move(o), [this, task, id](const net::HttpResponse& r) {
    requests.erase(*id);
    // Given back first, since OnTransferDone may queue the task again and pump the queue at once.
    --transfers;
    OnTransferDone(task, r);
    PumpQueue();
  });
  task->request = *id;
  requests.insert(*id);
}

// Hashes the part through its own descriptor while the download is still writing it, so little is
// left to read at the end. If opening or reading fails, hashed stays behind and a later call
// carries on from there.
void RemoteCatalog::Impl::FollowPart(FileTask& task, bool toTheEnd) {
  if (fileScheme) return;  // copied whole by the HTTP client's worker, hashed afterwards
  if (task.readFd < 0) {
    task.readFd = ::open(PartPath(task.name).c_str(), O_RDONLY | O_CLOEXEC);
    if (task.readFd < 0) return;
  }
  struct stat st {};
  if (::fstat(task.readFd, &st) != 0) return;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (size < task.hashed) {  // started over (a 200 to a range request): hash from the start
    task.hasher.Reset();
    task.hashed = 0;
  }
  // With nothing hashed yet, 100 KiB wait; at 300 KiB all of it is hashed, in reads of 256 and 44
  // KiB. The last call takes whatever remains.
  if (!toTheEnd && size - task.hashed < kFollowStep) return;
  static thread_local std::vector<char> buffer(kFollowStep);
  while (task.hashed < size) {
    const ssize_t n = ::pread(task.readFd, buffer.data(), std::min<uint64_t>(buffer.size(), size - task.hashed),
                              static_cast<off_t>(task.hashed));
    // Stopping short needs no error here: at the end, CheckDigest sees too few bytes and refuses
    // the file.
    if (n <= 0) break;
    task.hasher.Update(buffer.data(), static_cast<size_t>(n));
    task.hashed += static_cast<uint64_t>(n);
  }
}

void RemoteCatalog::Impl::OnTransferDone(const std::shared_ptr<FileTask>& task, const net::HttpResponse& r) {
  task->request = 0;
  if (r.ok) {
    if (fileScheme || (task->resumeFrom > 0 && r.status != 206)) {
      // A whole copy, or a server that ignored the range and sent everything: hash the file.
      task->CloseReader();
      Hash(PartPath(task->name), false, [this, task](detail::HashResult& h) {
        if (!h.ok) return CompleteTask(task, false, task->file.path + ": the downloaded part cannot be read");
        CheckDigest(task, h.bytes, h.hex);
      });
      return;
    }
    FollowPart(*task, true);
    task->CloseReader();
    CheckDigest(task, task->hashed, task->hasher.FinalHex());
    return;
  }
  task->CloseReader();
  // Handled ahead of the retries, because a retry would keep the part and ask for the same range
  // again; BadContent drops it and starts from zero.
  if (r.status == 416) return BadContent(task, "the server refused the resume range (HTTP 416)");
  const size_t allowed = options.retryDelaysSec.size();
  if (IsTransient(r) && static_cast<size_t>(task->retries) < allowed) {
    // The count goes up after picking the delay: with delays of 1, 5 and 15, the first failure
    // waits 1 s and is logged as retry 1 of 3.
    const double delay = options.retryDelaysSec[static_cast<size_t>(task->retries++)];
    log::Warn("asset catalog: {}: {}; retry {} of {} in {} s", task->file.path, r.error, task->retries, allowed, delay);
    After(delay, [this, task] { StartFetch(task); });  // resumes from what the part holds
    return;
  }
  // Not worth retrying (or retried enough): a part of a transient fault stays for a later resume.
  if (!IsTransient(r)) Remove(PartPath(task->name));
  std::string why = task->file.path + ": " + r.error;
  if (task->retries > 0) why += " (after " + std::to_string(task->retries) + " retries)";
  CompleteTask(task, false, why);
}

void RemoteCatalog::Impl::CheckDigest(const std::shared_ptr<FileTask>& task, uint64_t bytes, const std::string& hex) {
  // The size comes first so that a cut-off body is reported by its byte count rather than as a
  // digest mismatch.
  if (bytes != task->file.size) {
    return BadContent(
        task, std::to_string(bytes) + " bytes arrived where the index lists " + std::to_string(task->file.size));
  }
  if (hex != task->file.sha256) return BadContent(task, "the SHA-256 of the download does not match the index");
  Promote(task);
}

void RemoteCatalog::Impl::BadContent(const std::shared_ptr<FileTask>& task, const std::string& why) {
  Remove(PartPath(task->name));
  task->ResetHash();
  // One whole refetch per task, counted apart from the retries; a second bad result ends it.
  // Enqueue is enough, as the part and the digest state are already cleared.
  if (!task->refetched) {
    task->refetched = true;
    log::Warn("asset catalog: {}: {}; fetching it whole once more", task->file.path, why);
    return Enqueue(task);
  }
  CompleteTask(task, false, task->file.path + ": " + why);
}

void RemoteCatalog::Impl::Promote(const std::shared_ptr<FileTask>& task) {
  // Synced and renamed on the worker: a disk flush of a large file never stalls a frame.
  const uint64_t id = nextHashId++;
  // Registered before the job is submitted, so the waiter is in place when the result comes.
  hashWaiters[id] = [this, task](detail::HashResult& r) {
    if (!r.ok) {
      Remove(PartPath(task->name));
      return CompleteTask(task, false, task->file.path + ": " + r.error);
    }
    // Marked only once the rename has succeeded, so the mark never names a file that is still a
    // part.
    verified.Mark(filesDir, task->name);
    // Set here because a part that was already complete gets this far without any transfer
    // reporting progress.
    task->progress->done = task->file.size;
    CompleteTask(task, true, {});
  };
  detail::HashJob job;
  job.id = id;
  job.path = PartPath(task->name);
  job.renameTo = FinalPath(task->name);
  job.noSync = !options.syncFiles;
  hasher.Submit(std::move(job));
}

void RemoteCatalog::Impl::CompleteTask(const std::shared_ptr<FileTask>& task, bool ok, const std::string& error) {
  // Removed before the waiters run, so that one asking for the same file again starts a new task
  // instead of joining this ended one.
  tasks.erase(task->name);
  auto waiting = std::move(task->waiters);
  task->waiters.clear();
  for (auto& fn : waiting) fn(ok, error);
}

}  // namespace engine::assets
