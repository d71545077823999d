#pragma once
// Analytics provider that appends one JSON object per event to analytics.jsonl in the data folder:
//   {"t":T,"kind":"design","event":NAME[,"value":F]}
//   {"t":T,"kind":"progression","status":"Start|Complete|Fail","event":NAME}
//   {"t":T,"kind":"resource","flow":"Source|Sink","currency":C,"amount":N,"itemType":S,"itemId":S}
// T is the injected clock's seconds since start, in milliseconds precision, taken when the event is
// sent. Events before Initialize, and lines a failed write could not store, are kept (up to
// kMaxPendingLines, oldest dropped first) and written by the next write; a failure is logged once.
// A file that would grow past its size limit is rotated first (analytics.1.jsonl, ...), the last
// few kept.
#include "engine/services/Analytics.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

namespace engine::services {

class JsonlAnalytics final : public Analytics {
 public:
  static constexpr size_t kMaxPendingLines = 10000;

  // Writes <dataDir>/analytics.jsonl; `clock` answers seconds since start.
  static constexpr uint64_t kFileBytes = 4u << 20;
  static constexpr int kKeptFiles = 3;
  JsonlAnalytics(const std::filesystem::path& dataDir, std::function<double()> clock, uint64_t fileBytes = kFileBytes,
                 int keptFiles = kKeptFiles);
  ~JsonlAnalytics() override;

  void Initialize() override;
  void DesignEvent(std::string_view name) override;
  void DesignEvent(std::string_view name, float value) override;
  void ProgressionEvent(ProgressionStatus status, std::string_view name) override;
  void ResourceEvent(ResourceFlow flow, std::string_view currency, int amount, std::string_view itemType,
                     std::string_view itemId) override;

  // Lines waiting to be written (before Initialize, or after a failed write).
  size_t PendingLines() const { return pending_.size(); }
  // Lines given up because too many were waiting.
  size_t DroppedLines() const { return dropped_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  double Now() const;
  void Add(std::string line);
  void Flush();

  std::filesystem::path file_;
  std::function<double()> clock_;
  uint64_t fileBytes_;
  int keptFiles_;
  bool initialized_ = false;
  int fd_ = -1;
  std::deque<std::string> pending_;
  size_t dropped_ = 0;
  bool failureReported_ = false;
};

}  // namespace engine::services
