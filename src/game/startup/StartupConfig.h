#pragma once
// What the start-up scene needs to know beyond the catalog: where the mod-switch document is, how long
// its request may take, and which scene the hand-over opens. Filled once before the start-up scene
// runs (the scene registration does it) from the settings file "startup" and the command line:
//   {"switchUrl": "pack/mod-switch.txt", "switchTimeoutSec": 10, "switchMaxBytes": 65536}
// A switchUrl without a scheme is a path inside the content: the first content root that holds it
// (a folder root) or the first address root, as a file:// or http(s):// address.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vask {
class Settings;
}

struct StartupConfig {
  static constexpr const char* kDefaultSwitchPath = "pack/mod-switch.txt";
  static constexpr double kDefaultSwitchTimeoutSec = 10;
  static constexpr double kDefaultSwitchMaxBytes = 64 * 1024;

  std::string switchUrl;                               // the document's address
  double switchTimeoutSec = kDefaultSwitchTimeoutSec;  // the request gives up after this long (real time)
  uint64_t switchMaxBytes = kDefaultSwitchMaxBytes;    // a longer document is refused (an endless body too)
  std::string scene = "SelectMod";                     // what the hand-over opens
  std::string song;                                    // full song name to select first ("" keeps (0, 0))
  bool asDad = false;                                  // the battle side for that song

  // The settings with the command line's override (an address, or a path of this machine).
  static StartupConfig Resolve(const Vask::Settings& settings, std::string_view overrideUrl,
                               const std::vector<std::string>& contentRoots);
  // The one the start-up scene reads.
  static StartupConfig& Current();
};

// "file://" + the absolute path, percent-encoded where an address needs it.
std::string FileUrl(const std::string& path);
