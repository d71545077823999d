#pragma once
// What the object file readers must keep for any input, shared by the fuzz targets and the seed
// replay test: each check answers "" or what went wrong.
//   CheckRecord: a stream the record reader accepts holds a string that writes back to a stream it
//     reads the same; a refusal says why and leaves no string.
//   CheckObjectFile: the first byte picks the form (even = encrypted file, odd = plain file) of the
//     rest; the typed preference tables read from it (if they do) write back to text that reads to
//     the same tables; a refusal says why; decrypted text never ends in a NUL.
#include "fuzz/vask/FuzzSecrets.h"
#include "game/framework/Cryptography.h"
#include "game/framework/PlayerPrefs.h"
#include "game/framework/StringRecord.h"

#include <string>
#include <string_view>

namespace vask_checks {

inline std::string CheckRecord(std::string_view bytes) {
  std::string value, error;
  if (!Vask::StringRecord::Read(bytes, value, error)) {
    if (error.empty()) return "a refusal without a reason";
    if (!value.empty()) return "a refusal that left a string";
    return "";
  }
  if (value.size() + 23 > bytes.size()) return "a string longer than its stream allows";  // 17 + 5 + 1 bytes around it
  std::string again;
  if (!Vask::StringRecord::Read(Vask::StringRecord::Write(value), again, error) || again != value)
    return "the string does not write back: " + error;
  return "";
}

inline std::string CheckObjectFile(std::string_view input) {
  if (input.empty()) return "";
  const bool plain = static_cast<unsigned char>(input[0]) & 1;
  const std::string_view bytes = input.substr(1);
  std::string json(bytes), error;
  if (!plain) {
    std::string base64;
    if (!Vask::StringRecord::Read(bytes, base64, error))
      return error.empty() ? "a record refusal without a reason" : "";
    if (!Vask::Cryptography::Decrypt(base64, fuzz_secrets::kPassword, fuzz_secrets::kSalt, fuzz_secrets::kIv, json,
                                     error))
      return error.empty() ? "a decrypt refusal without a reason" : "";
    if (!json.empty() && json.back() == '\0') return "a trailing NUL was kept";
  }
  Vask::PlayerPrefs prefs;
  if (!prefs.FromJson(json, error)) return error.empty() ? "a JSON refusal without a reason" : "";
  const std::string written = prefs.ToJson();
  Vask::PlayerPrefs again;
  if (!again.FromJson(written, error)) return "the tables do not read back: " + error;
  if (again.ToJson() != written) return "the tables read back differently";
  return "";
}

}  // namespace vask_checks
