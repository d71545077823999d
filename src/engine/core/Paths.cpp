/*
 * Parses hex colours and holds the file helpers for whole-file reads, crash-safe writes, log
 * rotation and checks on names that come from documents. Failures are answered with false or an
 * empty path. InsideFolder builds on IsContainedPath, and RotateFiles takes its names from
 * RotatedName.
 */
#include "engine/core/Paths.h"

#include "engine/core/Math.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

// Each pair of digits becomes one component: "#ff8800" gives 255, 136, 0 and the default alpha
// 255, so about 1, 0.53, 0, 1. The '#' is optional, and out is untouched on failure.
bool Color::FromHex(const char* text, Color& out) {
  if (!text) return false;
  if (*text == '#') ++text;
  size_t n = std::strlen(text);
  if (n != 6 && n != 8) return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    char buf[3] = {text[2 * i], text[2 * i + 1], 0};
    char* end = nullptr;
    v[i] = static_cast<unsigned>(std::strtoul(buf, &end, 16));
    if (end != buf + 2) return false;
  }
  out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
  return true;
}

namespace paths {

std::filesystem::path DefaultDataDir(std::string_view app) {
  // An empty XDG_DATA_HOME counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / app;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share" / app;
}

bool WriteFileAtomic(const std::filesystem::path& target, const std::string& bytes) {
  std::filesystem::path tmp = target;
  // The temporary name is fixed, so a target must have one writer at a time.
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  // write may accept fewer bytes than asked, so the loop continues from done.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename waits until the data is synced; otherwise a crash could leave the final name on
  // incomplete contents.
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  std::filesystem::path dir = target.parent_path();
  // Syncing the folder makes the rename itself durable. Its failure is ignored because the new
  // file is already in place.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  // out changes only on success, and an empty file reads as an empty string.
  out = ss.str();
  return true;
}

bool IsContainedPath(std::string_view path, size_t maxBytes, bool (*allowed)(char)) {
  if (path.empty() || path.size() > maxBytes) return false;
  // The <= lets a trailing slash produce one last empty part, so "a/" is refused while "a/b"
  // passes.
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (!allowed(c)) return false;
    start = end + 1;
  }
  return true;
}

std::filesystem::path RotatedName(const std::filesystem::path& file, int index) {
  if (index == 0) return file;
  std::filesystem::path name = file.stem();
  name += "." + std::to_string(index);
  name += file.extension();
  return file.parent_path() / name;
}

void RotateFiles(const std::filesystem::path& file, int kept) {
  std::error_code ec;
  std::filesystem::remove(RotatedName(file, kept), ec);
  // Renaming starts at the highest index so that no file overwrites one still to be moved: with
  // kept = 3 it goes 2 to 3, 1 to 2, then the live file to 1. Missing files only set ec, which is
  // ignored.
  for (int i = kept - 1; i >= 0; --i) std::filesystem::rename(RotatedName(file, i), RotatedName(file, i + 1), ec);
}

FileResolver InsideFolder(std::filesystem::path folder) {
  return [folder = std::move(folder)](std::string_view name) -> std::filesystem::path {
    // The cast to unsigned keeps bytes from 0x80 up, so UTF-8 names are accepted while control
    // characters are not.
    const bool ok = IsContainedPath(
        name, 1024, [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != '\\' && c != 0x7f; });
    return ok ? folder / std::string(name) : std::filesystem::path();
  };
}

}  // namespace paths
}  // namespace engine
