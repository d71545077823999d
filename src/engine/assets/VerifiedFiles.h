#pragma once
// The cache's record of files whose SHA-256 has been checked, so a size query costs a stat, not a
// hash: cache file name -> (size, modification time in ns). A file counts as verified while its
// size and time still match what was recorded. Kept in one small JSON file written atomically
// (temporary file, fsync, rename); a missing or unreadable record only means files are hashed
// again once.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::assets {

class VerifiedFiles {
 public:
  struct Stamp {
    uint64_t size = 0;
    int64_t mtimeNs = 0;
  };

  // Reads the record; an unreadable or malformed one starts empty (one warning).
  void Load(const std::filesystem::path& file);
  // Writes it when it changed since the last save; false (and one error line) on failure.
  bool Save();
  // The record as file text, marking it saved (for a write elsewhere; MarkDirty if that fails).
  std::string TakeText();
  void MarkDirty() { dirty_ = true; }
  const std::filesystem::path& File() const { return file_; }

  // Whether `name` in `folder` was verified and is unchanged since.
  bool IsVerified(const std::filesystem::path& folder, const std::string& name) const;
  // Records the file as verified with its current size and time; false when it cannot be stat'ed.
  bool Mark(const std::filesystem::path& folder, const std::string& name);
  void Forget(const std::string& name);
  size_t Count() const { return stamps_.size(); }
  bool Dirty() const { return dirty_; }

  // The size and time of a file now; false when it does not exist.
  static bool StampOf(const std::filesystem::path& path, Stamp& out);

 private:
  std::filesystem::path file_;
  std::unordered_map<std::string, Stamp> stamps_;
  bool dirty_ = false;
};

}  // namespace engine::assets
