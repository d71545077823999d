/*
 * Checks web addresses and hands accepted ones to the current opener's way of opening them. Both
 * openers ask IsOpenableUrl first and leave through Refuse otherwise, so a headless run accepts
 * the same addresses as the desktop. The current opener sits in one process-wide holder that is
 * never left null.
 */
#include "engine/services/DesktopUrlOpener.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine::services {
namespace {

std::unique_ptr<UrlOpener>& Global() {
  static std::unique_ptr<UrlOpener> opener = std::make_unique<RecordingUrlOpener>();
  return opener;
}

// The prefix must be given in lower case, since only the text is lowered. The cast matters:
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

// Shows at most 200 bytes, with a line feed as \x0a, and returns false so that callers can return
// its result directly.
bool Refuse(std::string_view url) {
  // Control characters are shown escaped, so the refusal stays one line.
  std::string shown;
  for (char c : url.substr(0, 200)) {
    const auto u = static_cast<unsigned char>(c);
    shown += u < 0x20 || u == 0x7f ? fmt::format("\\x{:02x}", u) : std::string(1, c);
  }
  log::Warn("refusing to open \"{}\": only http and https addresses are opened", shown);
  return false;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  size_t hostStart = 0;
  if (StartsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else if (StartsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else {
    return false;
  }
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
  const size_t hostEnd = url.find_first_of("/?#", hostStart);
  const std::string_view host =
      url.substr(hostStart, hostEnd == std::string_view::npos ? url.npos : hostEnd - hostStart);
  return clean && !host.empty() && host.front() != ':';
}

bool RecordingUrlOpener::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) return Refuse(url);
  opened.emplace_back(url);
  return true;
}

bool DesktopUrlOpener::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) return Refuse(url);
  // A string_view need not end in a null and argv needs writable text, hence the copy. The address
  // is one argument and passes through no shell, so & or ; in it has no special meaning.
  std::string address(url);
  char* argv[] = {program_.data(), address.data(), nullptr};
  // posix_spawnp is fork + execvp done safely for a process with threads (audio, file worker).
  pid_t pid = 0;
  // The error number is the return value here, not errno.
  if (int err = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ); err != 0) {
    log::Error("cannot open {}: {} cannot be started ({})", address, program_, std::strerror(err));
    return false;
  }
  log::Info("opening {} with {}", address, program_);
  // waitpid blocks until the program exits, so it gets its own thread; true therefore means
  // started, not that a page opened.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();  // no zombie, whatever the browser does
  return true;
}

UrlOpener& GetUrlOpener() { return *Global(); }

void SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
  Global() = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
}

}  // namespace engine::services
