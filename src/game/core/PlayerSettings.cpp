/*
 * Holds the player's settings in memory and moves them to and from the preference store. Load
 * replaces unusable values with defaults, the Bind functions change one lane slot at a time, and
 * the LaneOf functions turn an input name into a lane. The lookup takes the first match, so both
 * ReadNames and BindName refuse a name that sits in two slots. Binding changes memory only; Save
 * has to follow for the change to reach the store.
 */
#include "game/core/PlayerSettings.h"

#include "engine/store/PreferenceStore.h"
#include "game/core/SettingsKeys.h"

#include <algorithm>
#include <cmath>

namespace {

// Lane 2, slot 1 gives the prefix followed by "2_1".
std::string SlotKey(const char* prefix, int lane, int slot) {
  return std::string(prefix) + std::to_string(lane) + "_" + std::to_string(slot);
}

// An out-of-range value is replaced, not clamped: a stored scroll speed of 5 loads as the default
// 1, while SetScrollSpeed(5) gives 3.
float Fraction(const engine::store::PreferenceStore& store, const char* key, float fallback, float lo, float hi) {
  const float v = store.GetFloat(key, fallback);
  return std::isfinite(v) && v >= lo && v <= hi ? v : fallback;
}

// Reads one family of lane names; a name found twice, or reserved, leaves the defaults in place.
PlayerSettings::LaneNames ReadNames(const engine::store::PreferenceStore& store, const char* prefix,
                                    const PlayerSettings::LaneNames& defaults, bool keys) {
  PlayerSettings::LaneNames names = defaults;
  for (int lane = 0; lane < 4; ++lane)
    for (int slot = 0; slot < 2; ++slot)
      names[lane][slot] = store.GetString(SlotKey(prefix, lane, slot), defaults[lane][slot]);
  // Walks the eight slots as one row: i / 2 is the lane and i % 2 the slot, so i = 5 is lane 2,
  // slot 1.
  for (int i = 0; i < 8; ++i) {
    const std::string& a = names[i / 2][i % 2];
    // One bad name discards the whole family. Resetting just that slot could bring back a default
    // that another slot already uses.
    if (keys ? PlayerSettings::IsReservedKey(a) : PlayerSettings::IsReservedPadButton(a)) return defaults;
    // Empty names are not compared, so several slots may be unbound at once.
    for (int j = i + 1; j < 8 && !a.empty(); ++j)
      if (a == names[j / 2][j % 2]) return defaults;
  }
  return names;
}

PlayerSettings::Bind BindName(PlayerSettings::LaneNames& names, int lane, int slot, const std::string& name,
                              std::string* why) {
  // An invalid lane or slot, or an empty name, also counts as Reserved, and `why` is left
  // untouched.
  if (lane < 0 || lane > 3 || slot < 0 || slot > 1 || name.empty()) return PlayerSettings::Bind::Reserved;
  // The search covers all lanes before anything is written, so a Duplicate leaves the names as
  // they were.
  for (int l = 0; l < 4; ++l)
    for (int s = 0; s < 2; ++s)
      if ((l != lane || s != slot) && names[l][s] == name) {
        if (why) *why = name + " is already the " + LaneName(l) + " lane's";
        return PlayerSettings::Bind::Duplicate;
      }
  names[lane][slot] = name;
  return PlayerSettings::Bind::Bound;
}

int LaneOf(const PlayerSettings::LaneNames& names, std::string_view name) {
  // Unbound slots hold "", so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int l = 0; l < 4; ++l)
    if (names[l][0] == name || names[l][1] == name) return l;
  return -1;
}

}  // namespace

const char* LaneName(int lane) {
  static const char* names[] = {"Left", "Down", "Up", "Right"};
  return lane >= 0 && lane < 4 ? names[lane] : "?";
}

// Built on the first call with the defaults; stored values appear only after Load.
PlayerSettings& PlayerSettings::Current() {
  static PlayerSettings settings;
  return settings;
}

PlayerSettings::LaneNames PlayerSettings::DefaultKeys() {
  // Rows are in lane order, the same as in LaneName: 0 Left, 1 Down, 2 Up, 3 Right.
  return {{{"A", "Left"}, {"S", "Down"}, {"W", "Up"}, {"D", "Right"}}};
}

PlayerSettings::LaneNames PlayerSettings::DefaultPadButtons() {
  return {{{"DpadLeft", "X"}, {"DpadDown", "A"}, {"DpadUp", "Y"}, {"DpadRight", "B"}}};
}

void PlayerSettings::Load(const engine::store::PreferenceStore& store) {
  // Defaults come from a fresh object, so loading again never falls back on values changed since
  // the start.
  const PlayerSettings d;
  masterVolume = Fraction(store, SettingsKeys::kMasterVolume, d.masterVolume, 0, 1);
  musicVolume = Fraction(store, SettingsKeys::kMusicVolume, d.musicVolume, 0, 1);
  effectsVolume = Fraction(store, SettingsKeys::kEffectsVolume, d.effectsVolume, 0, 1);
  scrollSpeed = Fraction(store, SettingsKeys::kScrollSpeed, d.scrollSpeed, kMinScrollSpeed, kMaxScrollSpeed);
  // Only the exact text "up" selects upward scrolling; anything else means down.
  scrollUp = store.GetString(SettingsKeys::kScrollDirection, "down") == "up";
  showCombo = store.GetInt(SettingsKeys::kShowCombo, 1) != 0;
  laneKeys = ReadNames(store, SettingsKeys::kLaneKeyPrefix, DefaultKeys(), true);
  padButtons = ReadNames(store, SettingsKeys::kPadLanePrefix, DefaultPadButtons(), false);
}

// Writes values that equal their defaults too, so a later change of a default does not reach
// settings already saved.
void PlayerSettings::Save(engine::store::PreferenceStore& store) const {
  store.SetFloat(SettingsKeys::kMasterVolume, masterVolume);
  store.SetFloat(SettingsKeys::kMusicVolume, musicVolume);
  store.SetFloat(SettingsKeys::kEffectsVolume, effectsVolume);
  store.SetFloat(SettingsKeys::kScrollSpeed, scrollSpeed);
  store.SetString(SettingsKeys::kScrollDirection, scrollUp ? "up" : "down");
  store.SetInt(SettingsKeys::kShowCombo, showCombo ? 1 : 0);
  for (int lane = 0; lane < 4; ++lane)
    for (int slot = 0; slot < 2; ++slot) {
      store.SetString(SlotKey(SettingsKeys::kLaneKeyPrefix, lane, slot), laneKeys[lane][slot]);
      store.SetString(SlotKey(SettingsKeys::kPadLanePrefix, lane, slot), padButtons[lane][slot]);
    }
}

PlayerSettings::Bind PlayerSettings::BindKey(int lane, int slot, const std::string& key, std::string* why) {
  if (IsReservedKey(key)) {
    if (why) *why = key + " cannot be bound";
    return Bind::Reserved;
  }
  return BindName(laneKeys, lane, slot, key, why);
}

PlayerSettings::Bind PlayerSettings::BindPadButton(int lane, int slot, const std::string& button, std::string* why) {
  if (IsReservedPadButton(button)) {
    if (why) *why = button == "Start" ? "Start pauses and cannot be bound" : button + " cannot be bound";
    return Bind::Reserved;
  }
  return BindName(padButtons, lane, slot, button, why);
}

// "PadDpadLeft" is looked up as "DpadLeft", which is lane 0 by default. The bare name "Pad" has no
// button part and is searched among the lane keys.
int PlayerSettings::LaneOfKey(std::string_view key) const {
  // Game controller buttons arrive as keys named "Pad" + the button.
  if (key.size() > 3 && key.substr(0, 3) == "Pad") return LaneOf(padButtons, key.substr(3));
  return LaneOf(laneKeys, key);
}
int PlayerSettings::LaneOfPadButton(std::string_view button) const { return LaneOf(padButtons, button); }

void PlayerSettings::SetScrollSpeed(float speed) {
  // NaN and infinities leave the current speed unchanged; clamp alone would let NaN through.
  if (std::isfinite(speed)) scrollSpeed = std::clamp(speed, kMinScrollSpeed, kMaxScrollSpeed);
}
