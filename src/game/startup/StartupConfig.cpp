/*
 * Turns settings and a command-line override into the start-up values, above all one absolute
 * address for the switch document. An override beats the setting, and a setting without a scheme
 * is looked up in the content roots. Numbers out of range are logged and leave the defaults in
 * place.
 */
#include "game/startup/StartupConfig.h"

#include "engine/core/Log.h"
#include "game/framework/Settings.h"

#include <filesystem>

namespace {

bool HasScheme(std::string_view s) { return s.find("://") != std::string_view::npos; }

std::string Join(std::string_view root, std::string_view rel) {
  std::string out(root);
  if (!out.empty() && out.back() != '/') out += '/';
  out += rel;
  return out;
}

// Roots are tried in order. An address root is taken at once, since only a request can tell
// whether it holds the file, so folder roots listed after it are not looked at.
std::string Resolve(std::string_view rel, const std::vector<std::string>& roots) {
  std::error_code ec;
  for (const std::string& root : roots) {
    if (HasScheme(root)) return Join(root, rel);
    const std::filesystem::path p = std::filesystem::path(root) / rel;
    if (std::filesystem::exists(p, ec)) return FileUrl(p.string());
  }
  // Nothing holds it: the first root's address, whose request then fails and start-up falls back.
  if (roots.empty()) return FileUrl((std::filesystem::path("content") / rel).string());
  return HasScheme(roots.front()) ? Join(roots.front(), rel)
                                  : FileUrl((std::filesystem::path(roots.front()) / rel).string());
}

}  // namespace

std::string FileUrl(const std::string& path) {
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(path, ec);
  // If the absolute path cannot be worked out, the path is used as given. Normalising is purely
  // textual, so "a/../b" becomes "b" without touching the disk.
  const std::string s = (ec ? std::filesystem::path(path) : abs).lexically_normal().generic_string();
  static const char* kHex = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : s) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                      c == '-' || c == '_' || c == '.' || c == '~';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // Each byte becomes two hex digits, high half first: a space (0x20) gives "%20". The
      // unsigned loop variable keeps both indexes within 0 to 15 for bytes above 127.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

StartupConfig StartupConfig::Resolve(const Vask::Settings& settings, std::string_view overrideUrl,
                                     const std::vector<std::string>& contentRoots) {
  StartupConfig c;
  if (!overrideUrl.empty()) {
    // An override path is relative to the working directory, not to the content roots.
    c.switchUrl = HasScheme(overrideUrl) ? std::string(overrideUrl) : FileUrl(std::string(overrideUrl));
  } else {
    const std::string url = settings.GetString("switchUrl", kDefaultSwitchPath);
    c.switchUrl = HasScheme(url) ? url : ::Resolve(url, contentRoots);
  }
  const double timeout = settings.GetNumber("switchTimeoutSec", kDefaultSwitchTimeoutSec);
  if (timeout > 0) {
    c.switchTimeoutSec = timeout;
  } else {
    engine::log::Error("settings startup: \"switchTimeoutSec\" must be above 0; using {} s", kDefaultSwitchTimeoutSec);
  }
  const double maxBytes = settings.GetNumber("switchMaxBytes", kDefaultSwitchMaxBytes);
  if (maxBytes >= 1 && maxBytes <= 64.0 * 1024 * 1024) {
    // The range was checked before this cast, which drops any fraction: 1.5 becomes 1.
    c.switchMaxBytes = static_cast<uint64_t>(maxBytes);
  } else {
    engine::log::Error("settings startup: \"switchMaxBytes\" must be 1 to 67108864; using {}", kDefaultSwitchMaxBytes);
  }
  return c;
}

StartupConfig& StartupConfig::Current() {
  static StartupConfig config;
  return config;
}
