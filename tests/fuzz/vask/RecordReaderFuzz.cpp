// libFuzzer target: the binary string record reader over arbitrary bytes. A stream it accepts must
// give a string that writes back to a stream it reads the same; a refusal must say why.
#include "game/framework/StringRecord.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string value, error;
  if (!Vask::StringRecord::Read(bytes, value, error)) {
    if (error.empty() || !value.empty()) __builtin_trap();
    return 0;
  }
  if (value.size() + 23 > size) __builtin_trap();  // 17 header + 5 record + 1 end, at least
  std::string again;
  if (!Vask::StringRecord::Read(Vask::StringRecord::Write(value), again, error) || again != value) __builtin_trap();
  return 0;
}
