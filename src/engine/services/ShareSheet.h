#pragma once
// The share sheet: hands one file to the system's sharing (on phones the native sheet). The
// desktop provider copies it into a folder; the headless twin records the request.
#include <filesystem>
#include <memory>
#include <vector>

namespace engine::services {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Offers the file; false (with one log line) when it cannot be shared. Nothing reports back later.
  virtual bool ShareFile(const std::filesystem::path& file) = 0;
};

// Headless twin: records every request and answers true.
class RecordingShareSheet final : public ShareSheet {
 public:
  bool ShareFile(const std::filesystem::path& file) override {
    requests.push_back(file);
    return true;
  }
  std::vector<std::filesystem::path> requests;
};

// The process-wide share sheet (set once by the application; a RecordingShareSheet until then).
ShareSheet& GetShareSheet();
void SetShareSheet(std::unique_ptr<ShareSheet> sheet);

}  // namespace engine::services
