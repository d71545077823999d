#pragma once
// The share sheet: hands one file to the system's sharing (on phones the native sheet). The
// desktop provider copies it into the user's pictures folder and opens that folder; the headless
// twin records the request.
#include <filesystem>
#include <memory>
#include <vector>

namespace engine::services {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Offers the file; false (with one log line) when it cannot be shared. Nothing reports back later.
  virtual bool ShareFile(const std::filesystem::path& file) = 0;
  // Whether a share takes the player out of the game (another window or the phone's sheet comes up).
  virtual bool LeavesApplication() const { return true; }
};

// Headless twin: records every request and answers true; the game keeps the focus.
class RecordingShareSheet final : public ShareSheet {
 public:
  bool ShareFile(const std::filesystem::path& file) override {
    requests.push_back(file);
    return true;
  }
  bool LeavesApplication() const override { return false; }
  std::vector<std::filesystem::path> requests;
};

// The process-wide share sheet (set once by the application; a RecordingShareSheet until then).
ShareSheet& GetShareSheet();
void SetShareSheet(std::unique_ptr<ShareSheet> sheet);

}  // namespace engine::services
