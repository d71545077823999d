// libFuzzer target: the headless script reader over arbitrary text, and a loaded script run on the
// virtual clock (ScriptChecks.h).
#include "fuzz/script/ScriptChecks.h"

#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetQuiet(true);  // failed expectations and skipped screenshots log a line each
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string why = script_checks::CheckScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    __builtin_trap();
  }
  return 0;
}
