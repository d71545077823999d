#pragma once
// Desktop share sheet: copies the file into the user's pictures folder under a name no earlier
// share used ("Beatbout-<name>-<n>.<ext>", the first free n from 1), then opens that folder with
// the system's opener (xdg-open, started directly, no shell), so the player finds the picture there.
#include "engine/services/ShareSheet.h"

#include <string>

namespace engine::services {

// The pictures folder: $XDG_PICTURES_DIR, else XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs
// (default ~/.config), else ~/Pictures. Empty when none can be found (no HOME).
std::filesystem::path PicturesFolder();

class DesktopShareSheet final : public ShareSheet {
 public:
  // Copies land in `folder` as "<prefix><name>[-N].<ext>".
  DesktopShareSheet(std::filesystem::path folder, std::string prefix, std::string opener = "xdg-open")
      : folder_(std::move(folder)), prefix_(std::move(prefix)), opener_(std::move(opener)) {}
  bool ShareFile(const std::filesystem::path& file) override;
  const std::filesystem::path& Folder() const { return folder_; }
  // Where the last share went (empty before the first).
  const std::filesystem::path& LastCopy() const { return lastCopy_; }

 private:
  std::filesystem::path folder_;
  std::string prefix_;
  std::string opener_;
  std::filesystem::path lastCopy_;
};

}  // namespace engine::services
