#pragma once
// Inside the remote catalog: hashes files, syncs finished downloads to the disk and renames them
// into place, and writes the verified-files record, on one worker thread, so neither a large
// file's hash nor a disk flush stalls a frame. Results are collected by the catalog's Poll.
#include "engine/assets/Sha256.h"
#include "engine/core/JobQueue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::assets::detail {

struct HashJob {
  uint64_t id = 0;
  std::filesystem::path path;
  uint64_t limit = UINT64_MAX;  // hash at most this many bytes
  bool keepState = false;       // answer the running state (to continue a download) instead of a digest
  // When set, no hash: `path` is synced (unless noSync), renamed to this, and its folder synced.
  std::filesystem::path renameTo;
  bool noSync = false;
  // When set, no hash: these bytes replace `path` atomically (temporary file, sync, rename).
  std::optional<std::string> writeText;
};

struct HashResult {
  uint64_t id = 0;
  bool ok = false;     // false: the file could not be read
  std::string hex;     // the digest (unless keepState)
  uint64_t bytes = 0;  // bytes hashed
  std::optional<Sha256> state;
  std::string error;  // why a rename failed
};

// Runs one job (the worker's work; also used directly by tests).
HashResult RunHashJob(const HashJob& job);

// The catalog's worker: Submit, TakeResults, Pending, WaitIdle (before the catalog writes files the
// worker writes) as engine/core/JobQueue.h describes.
class HashWorker : public JobQueue<HashJob, HashResult> {
 public:
  HashWorker() : JobQueue(&RunHashJob) {}
};

}  // namespace engine::assets::detail
