#pragma once
// Desktop share sheet: copies the file into <data folder>/shared/ (same name, replacing an
// earlier copy) and logs where it went, so the player can pick it up from there.
#include "engine/services/ShareSheet.h"

namespace engine::services {

class DesktopShareSheet final : public ShareSheet {
 public:
  explicit DesktopShareSheet(std::filesystem::path dataDir) : folder_(std::move(dataDir) / "shared") {}
  bool ShareFile(const std::filesystem::path& file) override;
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace engine::services
