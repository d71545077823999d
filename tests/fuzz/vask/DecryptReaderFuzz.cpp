// libFuzzer target: the encrypted object file reader (record -> Base64 -> AES-256-CBC -> JSON of the
// typed preference tables) and the plain reader, over arbitrary bytes. The first byte picks which:
// even = the bytes are an encrypted file, odd = the bytes are a plain file. Whatever a reader
// accepts must write back to text that reads to the same object.
#include "fuzz/vask/FuzzSecrets.h"
#include "game/framework/Cryptography.h"
#include "game/framework/PlayerPrefs.h"
#include "game/framework/StringRecord.h"

#include <string>

namespace {

void CheckRoundTrip(const Vask::PlayerPrefs& prefs) {
  const std::string json = prefs.ToJson();
  Vask::PlayerPrefs again;
  std::string error;
  if (!again.FromJson(json, error) || again.ToJson() != json) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool plain = data[0] & 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string json = std::string(bytes), error;
  if (!plain) {
    std::string base64;
    if (!Vask::StringRecord::Read(bytes, base64, error)) return 0;
    if (!Vask::Cryptography::Decrypt(base64, fuzz_secrets::kPassword, fuzz_secrets::kSalt, fuzz_secrets::kIv, json, error)) {
      if (error.empty()) __builtin_trap();
      return 0;
    }
    if (!json.empty() && json.back() == '\0') __builtin_trap();  // trailing NULs are removed
  }
  Vask::PlayerPrefs prefs;
  if (!prefs.FromJson(json, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  CheckRoundTrip(prefs);
  return 0;
}
