#include "engine/net/WriteBehind.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace engine::net::detail {
namespace {

// Starts writing [from, end) to the disk and returns at once (Linux); elsewhere the flush does it.
int StartWriteback(int fd, uint64_t from, uint64_t end) {
#ifdef __linux__
  if (::sync_file_range(fd, static_cast<off_t>(from), static_cast<off_t>(end - from), SYNC_FILE_RANGE_WRITE) != 0)
    return errno;
#else
  (void)fd, (void)from, (void)end;
#endif
  return 0;
}

// Writing back is not enough: on a disk with a write cache (a virtual disk in particular) the
// cache flush that fdatasync sends costs about as much as the writing, in proportion to the bytes
// written since the last flush, so those are flushed as they come too.
int Flush(int fd) { return ::fdatasync(fd) == 0 ? 0 : errno; }

}  // namespace

WriteBehind::WriteBehind(std::function<void()> wake) : wake_(std::move(wake)), thread_([this] { Run(); }) {}

WriteBehind::~WriteBehind() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  ready_.notify_all();
  thread_.join();
  for (auto& [ticket, file] : files_) ::close(file.fd);
}

uint64_t WriteBehind::Open(int fd, uint64_t from) {
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);  // the writer may close its own at any time
  if (copy < 0) return 0;
  std::lock_guard lock(mutex_);
  const uint64_t ticket = nextTicket_++;
  File& f = files_[ticket];
  f.fd = copy;
  f.end = f.started = f.flushed = from;
  return ticket;
}

int WriteBehind::Wrote(uint64_t ticket, uint64_t end) {
  int error = 0;
  {
    std::lock_guard lock(mutex_);
    auto it = files_.find(ticket);
    if (it == files_.end()) return 0;
    it->second.end = end;
    error = it->second.error;
  }
  ready_.notify_one();
  return error;
}

void WriteBehind::Close(uint64_t ticket, uint64_t end) {
  {
    std::lock_guard lock(mutex_);
    auto it = files_.find(ticket);
    if (it == files_.end()) return;
    it->second.end = end;
    it->second.closing = true;
  }
  ready_.notify_one();
}

void WriteBehind::Drop(uint64_t ticket) {
  {
    std::lock_guard lock(mutex_);
    auto it = files_.find(ticket);
    if (it == files_.end()) return;
    it->second.dropped = true;
  }
  ready_.notify_one();
}

std::vector<WriteBehind::Closed> WriteBehind::TakeClosed() {
  std::lock_guard lock(mutex_);
  return std::exchange(closed_, {});
}

bool WriteBehind::HasWork() const {
  for (const auto& [ticket, f] : files_) {
    if (f.closing || f.dropped || f.end - f.started >= kStartStep || f.end - f.flushed >= kFlushStep) return true;
  }
  return false;
}

void WriteBehind::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ready_.wait(lock, [this] { return stop_ || HasWork(); });
    if (stop_) return;
    bool closedAny = false;
    // One step per file and pass; entries are only erased here, so `f` stays valid while unlocked.
    for (auto it = files_.begin(); it != files_.end();) {
      File& f = it->second;
      if (f.dropped) {
        ::close(f.fd);
        it = files_.erase(it);
        continue;
      }
      const bool closing = f.closing;
      const uint64_t end = f.end;
      // The tail is only started at the close: the caller's own sync flushes it right after.
      const bool start = end > f.started && (closing || end - f.started >= kStartStep);
      const bool flush = !closing && end - f.flushed >= kFlushStep;
      if ((start || flush) && f.error == 0) {
        const int fd = f.fd;
        const uint64_t from = f.started;
        lock.unlock();
        int error = start ? StartWriteback(fd, from, end) : 0;
        if (error == 0 && flush) error = Flush(fd);
        lock.lock();
        if (start) f.started = end;
        if (flush) f.flushed = end;
        if (error != 0) f.error = error;
      } else if (f.error != 0) {
        f.started = f.flushed = end;  // nothing more is tried once the disk has failed
      }
      if (closing) {
        closed_.push_back({it->first, f.error});
        ::close(f.fd);
        it = files_.erase(it);
        closedAny = true;
        continue;
      }
      ++it;
    }
    if (closedAny && wake_) {
      lock.unlock();
      wake_();
      lock.lock();
    }
  }
}

}  // namespace engine::net::detail
