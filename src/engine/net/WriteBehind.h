#pragma once
// Inside the HTTP client: write-behind for bodies streamed into a file that the caller syncs to
// the disk before trusting it (HttpOptions::writeBehind). One worker thread, so no frame waits
// for the disk: each MB that reaches the kernel has its writeback started at once, and every
// few MB the file is flushed (fdatasync) while the rest of the body still arrives. The caller's
// final sync then has only the last MB or so left instead of the whole body.
//
// Open() follows a file through a duplicate of its descriptor, Wrote() says how far its bytes
// are in the kernel, Close() ends it: the worker finishes what it started and the ticket comes
// back from TakeClosed() with the first disk error those flushes met (a flush that has seen an
// error takes it from later syncs of the file, so it has to be answered to the caller). Drop()
// forgets a ticket without an answer.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::net::detail {

class WriteBehind {
 public:
  static constexpr uint64_t kStartStep = 1u << 20;  // bytes between two reports of the writer
  static constexpr uint64_t kFlushStep = 4u << 20;  // bytes between two flushes

  struct Closed {
    uint64_t ticket = 0;
    int error = 0;  // errno of the first failed writeback or flush, 0 when none failed
  };

  // `wake` runs on the worker after a ticket closed (to interrupt a wait of the frame thread).
  explicit WriteBehind(std::function<void()> wake);
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Follows the file open at `fd` whose bytes before `from` are not this writer's; 0 when the
  // descriptor cannot be duplicated (the download then goes on without write-behind).
  uint64_t Open(int fd, uint64_t from);
  // The file's bytes up to offset `end` are in the kernel; answers the first disk error so far.
  int Wrote(uint64_t ticket, uint64_t end);
  // No more bytes (the file's end is `end`); the ticket comes back from TakeClosed.
  void Close(uint64_t ticket, uint64_t end);
  // Forgets the ticket; it never comes back from TakeClosed.
  void Drop(uint64_t ticket);
  // Tickets closed since the last call.
  std::vector<Closed> TakeClosed();

 private:
  struct File {
    int fd = -1;
    uint64_t end = 0;      // bytes in the kernel
    uint64_t started = 0;  // writeback started up to here
    uint64_t flushed = 0;  // flushed up to here
    bool closing = false;
    bool dropped = false;
    int error = 0;
  };
  bool HasWork() const;
  void Run();

  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::map<uint64_t, File> files_;
  std::vector<Closed> closed_;
  uint64_t nextTicket_ = 1;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine::net::detail
