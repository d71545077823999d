// libFuzzer target: the settings readers over arbitrary text (SettingsChecks.h).
#include "fuzz/settings/SettingsChecks.h"

#include "engine/core/Log.h"

#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetQuiet(true);  // most inputs are refused with a log line
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string why = settings_checks::CheckSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    __builtin_trap();
  }
  return 0;
}
