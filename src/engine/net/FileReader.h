#pragma once
// Inside the HTTP client: reads file:// requests on one worker thread, so a large local file never
// blocks a frame. Results are collected by the client's Poll.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

class FileReader {
 public:
  // `wake` runs on the worker after each result (to interrupt a wait of the frame thread).
  explicit FileReader(std::function<void()> wake);
  ~FileReader();
  void Submit(FileJob job);
  // Results finished since the last call.
  std::vector<FileResult> TakeResults();
  // Blocks until every submitted job has finished.
  void WaitIdle();

 private:
  void Run();

  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable idle_;
  std::deque<FileJob> jobs_;
  size_t running_ = 0;
  std::vector<FileResult> results_;
  bool stop_ = false;
  std::thread thread_;
};

// Reads one job (also used directly by tests of the worker).
FileResult ReadFileJob(const FileJob& job);

}  // namespace engine::net::detail
