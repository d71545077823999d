#pragma once
// Inside the remote catalog: hashes files on one worker thread, so checking a large cached file
// or a downloaded file:// copy never stalls a frame. Results are collected by the catalog's Poll.
#include "engine/assets/Sha256.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::assets::detail {

struct HashJob {
  uint64_t id = 0;
  std::filesystem::path path;
  uint64_t limit = UINT64_MAX;  // hash at most this many bytes
  bool keepState = false;       // answer the running state (to continue a download) instead of a digest
};

struct HashResult {
  uint64_t id = 0;
  bool ok = false;      // false: the file could not be read
  std::string hex;      // the digest (unless keepState)
  uint64_t bytes = 0;   // bytes hashed
  std::optional<Sha256> state;
};

class HashWorker {
 public:
  HashWorker();
  ~HashWorker();
  void Submit(HashJob job);
  std::vector<HashResult> TakeResults();
  // Jobs submitted and not yet taken.
  size_t Pending() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<HashJob> jobs_;
  std::vector<HashResult> results_;
  size_t running_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine::assets::detail
