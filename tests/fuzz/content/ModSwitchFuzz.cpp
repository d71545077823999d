// libFuzzer target: the mod-switch document over arbitrary text, from the built-in mods. Traps when
// the active lists stop being parallel, hold a mod twice or a mod the catalog does not know.
#include "engine/core/Log.h"
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"
#include "game/startup/ModSwitch.h"

#include <set>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetQuiet(true);  // most inputs are refused with a log line
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ModsConfig::ClearActive();
  for (const char* m : {"Alphabet", "Door", "BanBan"}) ModsConfig::AddMod(m);
  ModSwitch::Apply(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto& mods = GameConfig::listMod;
  if (GameConfig::listSong.size() != mods.size()) __builtin_trap();
  std::set<std::string> seen;
  for (const std::string& m : mods)
    if (!seen.insert(m).second || !ModsConfig::FindMod(m)) __builtin_trap();
  return 0;
}
