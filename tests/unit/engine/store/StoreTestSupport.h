#pragma once
// Helpers for the store tests: the shared temporary folder and log capture, and running a block
// without root's power to ignore file permissions.
#include "support/TempDir.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace storetest {

using testsupport::LogCapture;
using testsupport::TempDir;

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
