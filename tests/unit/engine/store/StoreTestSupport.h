#pragma once
// Helpers for the store tests: a private temporary folder, captured log lines, and running a
// block without root's power to ignore file permissions.
#include "engine/core/Log.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace storetest {

// A fresh folder under the system temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "beatbout-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const char* name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Warn and Error lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::log::SetListener([this](engine::log::Level level, std::string_view line) {
      if (level >= engine::log::Level::Warn) lines.emplace_back(line);
    });
  }
  ~LogCapture() { engine::log::SetListener({}); }
  size_t Count(std::string_view part) const {
    size_t n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
};

// Root ignores permissions; while this lives the effective user is "nobody" so chmod bites.
// Folders it must write to are handed to that user first (Adopt).
class Unprivileged {
 public:
  static constexpr uid_t kNobody = 65534;
  Unprivileged() : root_(::geteuid() == 0) {
    if (root_ && (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)) std::abort();
  }
  ~Unprivileged() {
    if (root_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort();
  }
  static void Adopt(const std::filesystem::path& dir) {
    if (::geteuid() == 0 && ::chown(dir.c_str(), kNobody, kNobody) != 0) std::abort();
  }

 private:
  bool root_;
};

}  // namespace storetest
