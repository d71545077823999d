#include "engine/assets/detail/HashWorker.h"

#include "engine/core/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace engine::assets::detail {
namespace {

// A file's data (with its size: fdatasync writes what reading the data back needs) or a folder's
// entries (fsync); the file's times need no journal commit before a rename. A download was
// flushed while it arrived (the HTTP client's write-behind), so this mostly waits for its tail.
bool Sync(const std::filesystem::path& path, bool folder) {
  const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = (folder ? ::fsync(fd) : ::fdatasync(fd)) == 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  return ok;
}

HashResult SyncAndRename(const HashJob& job) {
  HashResult r;
  r.id = job.id;
  if (!job.noSync && !Sync(job.path, false)) {
    r.error = std::string("cannot sync it to the disk: ") + std::strerror(errno);
    return r;
  }
  if (::rename(job.path.c_str(), job.renameTo.c_str()) != 0) {
    r.error = std::string("cannot move it into the cache: ") + std::strerror(errno);
    return r;
  }
  if (!job.noSync) Sync(job.renameTo.parent_path(), true);
  r.ok = true;
  return r;
}

}  // namespace

HashResult RunHashJob(const HashJob& job) {
  if (!job.renameTo.empty()) return SyncAndRename(job);
  if (job.writeText) {
    HashResult w;
    w.id = job.id;
    w.ok = paths::WriteFileAtomic(job.path, *job.writeText);
    if (!w.ok) w.error = std::string("cannot be written: ") + std::strerror(errno);
    return w;
  }
  HashResult r;
  r.id = job.id;
  std::FILE* f = std::fopen(job.path.c_str(), "rb");
  if (!f) return r;
  Sha256 h;
  std::vector<char> buffer(256 * 1024);
  bool ok = true;
  while (r.bytes < job.limit) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), job.limit - r.bytes));
    const size_t n = std::fread(buffer.data(), 1, want, f);
    h.Update(buffer.data(), n);
    r.bytes += n;
    if (n < want) {
      ok = !std::ferror(f);
      break;
    }
  }
  std::fclose(f);
  r.ok = ok;
  if (!ok) return r;
  if (job.keepState) r.state = std::move(h);
  else r.hex = h.FinalHex();
  return r;
}

}  // namespace engine::assets::detail
