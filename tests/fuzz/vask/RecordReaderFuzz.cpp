// libFuzzer target: the binary string record reader over arbitrary bytes (ReaderChecks.h).
#include "fuzz/vask/ReaderChecks.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string why = vask_checks::CheckRecord(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    __builtin_trap();
  }
  return 0;
}
