#pragma once
// The game's only way into the preference store (engine::store::Prefs()). Keys are family members,
// optionally refined by a sub-key used verbatim (blanks, dots and hyphens included):
//   IntPrefs    NAME when the sub-key is "", else NAME + "_" + sub-key      (the 32-bit integer)
//   BoolPrefs   always NAME + "_" + sub-key ("" gives a trailing "_")        (1 for true, 0 for false)
//   StringPrefs always NAME + "_" + sub-key                                  (the string)
// A bool reads true only when the stored integer is exactly 1. An absent key yields the caller's default.
// Mind the argument order: SetInt(key, value, param) but SetBool(key, param, value).
// The facade never commits; the application commits the store at the end of each frame.
#include "game/core/PelmPrefsKeys.h"

#include <string>
#include <string_view>

namespace Pelm {

class PelmPlayerPrefs {
 public:
  PelmPlayerPrefs() = delete;

  static void SetInt(IntPrefs key, int value, std::string_view param = "");
  static int GetInt(IntPrefs key, int defaultValue, std::string_view param = "");
  static void SetBool(BoolPrefs key, std::string_view param, bool value);
  static bool GetBool(BoolPrefs key, std::string_view param, bool defaultValue);
  static void SetString(StringPrefs key, std::string_view param, std::string_view value);
  static std::string GetString(StringPrefs key, std::string_view param, std::string_view defaultValue);

  // The stored key each family builds (for tests, scripts and tools that read the store directly).
  static std::string KeyOf(IntPrefs key, std::string_view param);
  static std::string KeyOf(BoolPrefs key, std::string_view param);
  static std::string KeyOf(StringPrefs key, std::string_view param);
};

}  // namespace Pelm
