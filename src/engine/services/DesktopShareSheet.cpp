/*
 * Shares a file by reading it whole into memory and writing it under the same name into the share
 * folder, answering false if either step fails.
 */
#include "engine/services/DesktopShareSheet.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine::services {

bool DesktopShareSheet::ShareFile(const std::filesystem::path& file) {
  std::string bytes;
  if (!std::filesystem::is_regular_file(file) || !paths::ReadFile(file, bytes)) {
    log::Error("share: {} cannot be read", file.string());
    return false;
  }
  std::error_code ec;
  // The error_code overload reports failure without throwing; the write below decides the result.
  std::filesystem::create_directories(folder_, ec);
  const auto target = folder_ / file.filename();
  if (!paths::WriteFileAtomic(target, bytes)) {
    log::Error("share: {} cannot be copied to {}", file.string(), target.string());
    return false;
  }
  log::Info("share: {} copied to {}", file.string(), target.string());
  return true;
}

}  // namespace engine::services
