/*
 * Shares a file on the desktop by copying it into a folder under a name not yet taken, then
 * starting an opener program on that folder. PicturesFolder works out a pictures folder from the
 * environment and the user-dirs file. ShareFile works with its own folder_ and counts as
 * successful once the copy exists, whether or not the opener starts.
 */
#include "engine/services/DesktopShareSheet.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace engine::services {
namespace {

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file ("$HOME/Pictures" style), or empty.
std::filesystem::path FromUserDirs(const std::filesystem::path& file, const std::string& home) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // The quotes are gone by now: with home /home/u, "$HOME/Pictures" loses the five characters of
    // $HOME and becomes /home/u/Pictures. Values that are still relative are passed over below.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

// Creates the first free "<stem>-<n><ext>" in the folder exclusively (so two shares never meet).
std::filesystem::path CreateUnique(const std::filesystem::path& folder, const std::string& stem, const std::string& ext,
                                   int& fd) {
  for (int n = 1; n < 100000; ++n) {
    const std::filesystem::path p = folder / (stem + "-" + std::to_string(n) + ext);
    // O_EXCL makes the check and the creation one step, so a name taken meanwhile by another
    // process gives EEXIST and the next number is tried: with shot-1.png and shot-2.png present,
    // shot-3.png is made.
    fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) return p;
    // Other errors, such as a missing folder, would not go away with a higher number, so the
    // search ends.
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace

// The environment variable wins over the user-dirs file, and Pictures under the home folder is the
// last resort. Empty when HOME is needed but unset or relative.
std::filesystem::path PicturesFolder() {
  if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && env[0] == '/') return env;
  const char* homeEnv = std::getenv("HOME");
  if (!homeEnv || homeEnv[0] != '/') return {};
  const std::string home = homeEnv;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path configDir =
      config && config[0] == '/' ? std::filesystem::path(config) : std::filesystem::path(home) / ".config";
  if (auto p = FromUserDirs(configDir / "user-dirs.dirs", home); !p.empty()) return p;
  return std::filesystem::path(home) / "Pictures";
}

bool DesktopShareSheet::ShareFile(const std::filesystem::path& file) {
  std::string bytes;
  if (!std::filesystem::is_regular_file(file) || !paths::ReadFile(file, bytes)) {
    log::Error("share: {} cannot be read", file.string());
    return false;
  }
  if (folder_.empty() || !folder_.is_absolute()) {
    log::Error("share: no pictures folder to copy {} into", file.string());
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  int fd = -1;
  const auto target = CreateUnique(folder_, prefix_ + file.stem().string(), file.extension().string(), fd);
  if (target.empty()) {
    log::Error("share: no new file can be made in {}: {}", folder_.string(), std::strerror(errno));
    return false;
  }
  ::close(fd);
  // The reserved name is filled through a temporary file and a rename: never a half-written picture.
  if (!paths::WriteFileAtomic(target, bytes)) {
    std::filesystem::remove(target, ec);
    log::Error("share: {} cannot be copied to {}", file.string(), target.string());
    return false;
  }
  lastCopy_ = target;
  log::Info("share: {} copied to {}", file.string(), target.string());

  std::string folder = folder_.string();
  char* argv[] = {opener_.data(), folder.data(), nullptr};
  pid_t pid = 0;
  if (int err = posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ); err != 0) {
    log::Warn("share: {} cannot be started to show {} ({})", opener_, folder, std::strerror(err));
    return true;  // the picture is there all the same
  }
  // An exited child stays a zombie until it is waited for; a detached thread does that, so the
  // caller isn't blocked while the opener runs.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace engine::services
