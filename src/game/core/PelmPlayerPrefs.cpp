/*
 * Turns a typed key and a sub-key into one flat string and forwards reads and writes to the shared
 * preference store. Each accessor goes through the KeyOf overload of its family, so a setter and
 * its getter meet on the same entry as long as both pass the same sub-key.
 */
#include "game/core/PelmPlayerPrefs.h"

#include "engine/store/PreferenceStore.h"

namespace Pelm {
namespace {

// The separator goes in even for an empty param, so UNLOCK_MOD with "" becomes "UNLOCK_MOD_"; only
// the IntPrefs overload tests for that case first.
std::string Joined(std::string name, std::string_view param) {
  name += '_';
  name += param;
  return name;
}

}  // namespace

std::string PelmPlayerPrefs::KeyOf(IntPrefs key, std::string_view param) {
  return param.empty() ? NameOf(key) : Joined(NameOf(key), param);
}
std::string PelmPlayerPrefs::KeyOf(BoolPrefs key, std::string_view param) { return Joined(NameOf(key), param); }
std::string PelmPlayerPrefs::KeyOf(StringPrefs key, std::string_view param) { return Joined(NameOf(key), param); }

void PelmPlayerPrefs::SetInt(IntPrefs key, int value, std::string_view param) {
  engine::store::Prefs().SetInt(KeyOf(key, param), value);
}

int PelmPlayerPrefs::GetInt(IntPrefs key, int defaultValue, std::string_view param) {
  return engine::store::Prefs().GetInt(KeyOf(key, param), defaultValue);
}

void PelmPlayerPrefs::SetBool(BoolPrefs key, std::string_view param, bool value) {
  engine::store::Prefs().SetInt(KeyOf(key, param), value ? 1 : 0);
}

// The default is passed to the store as 1 or 0, so an absent key goes through the same comparison
// as a stored one.
bool PelmPlayerPrefs::GetBool(BoolPrefs key, std::string_view param, bool defaultValue) {
  // Any stored integer other than 1 (0, 2, -1) is false.
  return engine::store::Prefs().GetInt(KeyOf(key, param), defaultValue ? 1 : 0) == 1;
}

void PelmPlayerPrefs::SetString(StringPrefs key, std::string_view param, std::string_view value) {
  engine::store::Prefs().SetString(KeyOf(key, param), value);
}

std::string PelmPlayerPrefs::GetString(StringPrefs key, std::string_view param, std::string_view defaultValue) {
  return engine::store::Prefs().GetString(KeyOf(key, param), defaultValue);
}

}  // namespace Pelm
