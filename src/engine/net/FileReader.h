#pragma once
// Inside the HTTP client: reads file:// requests on one worker thread, so a large local file never
// blocks a frame. Results are collected by the client's Poll.
#include "engine/core/JobQueue.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine::net::detail {

struct FileJob {
  uint64_t id = 0;
  std::filesystem::path path;
  std::filesystem::path outputFile;  // copy there instead of reading into memory
  uint64_t maxBodyBytes = 0;
  std::shared_ptr<std::atomic<bool>> cancelled;
};

struct FileResult {
  uint64_t id = 0;
  bool ok = false;
  std::string body;
  uint64_t bytes = 0;
  std::string error;
};

// Reads one job (also used directly by tests of the worker).
FileResult ReadFileJob(const FileJob& job);

// The reads' worker: Submit, TakeResults, WaitIdle as engine/core/JobQueue.h describes; `wake`
// runs on the worker after each result (to interrupt a wait of the frame thread).
class FileReader : public JobQueue<FileJob, FileResult> {
 public:
  explicit FileReader(std::function<void()> wake) : JobQueue(&ReadFileJob, std::move(wake)) {}
};

}  // namespace engine::net::detail
