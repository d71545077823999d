#pragma once
// The player's settings beyond the game's progress: volumes, scroll speed and direction, the lane
// keys (two a lane) and the gamepad's lane buttons. One copy per process (Current), read from the
// preference store at start and written back at each change under the "settings." keys.
//
//   auto& s = PlayerSettings::Current();
//   if (s.BindKey(lane, slot, "J", &why) != PlayerSettings::Bind::Bound) show(why);
//   s.Save(engine::store::Prefs());
#include <array>
#include <string>
#include <string_view>

namespace engine::store {
class PreferenceStore;
}

class PlayerSettings {
 public:
  static constexpr float kMinScrollSpeed = 0.5f, kMaxScrollSpeed = 3.f;
  using LaneNames = std::array<std::array<std::string, 2>, 4>;  // [lane][slot]; "" = unbound

  float masterVolume = 1.f, musicVolume = 1.f, effectsVolume = 1.f;  // 0..1
  float scrollSpeed = 1.f;                                           // kMinScrollSpeed..kMaxScrollSpeed
  bool scrollUp = false;  // notes rise to receptors at the top (false: they fall to the bottom)
  bool showCombo = true;  // the combo counter and the early / late marks during play
  LaneNames laneKeys = DefaultKeys();
  LaneNames padButtons = DefaultPadButtons();

  static PlayerSettings& Current();
  static LaneNames DefaultKeys();
  static LaneNames DefaultPadButtons();

  // Reads every value; a missing or unusable one (out of range, not a number, a key bound twice)
  // keeps its default.
  void Load(const engine::store::PreferenceStore& store);
  void Save(engine::store::PreferenceStore& store) const;
  void ResetToDefaults() { *this = PlayerSettings(); }

  enum class Bind { Bound, Duplicate, Reserved };
  // Binds `key` to lane/slot. Refused: a key bound to another lane or slot (Duplicate, `why` names
  // where) and keys the game keeps for itself (Reserved: Escape, F11). Binding a slot to the key it
  // already has is Bound. Pad buttons are named without "Pad" ("A", "DpadLeft", "LeftShoulder").
  Bind BindKey(int lane, int slot, const std::string& key, std::string* why = nullptr);
  Bind BindPadButton(int lane, int slot, const std::string& button, std::string* why = nullptr);
  // The lane of a key or pad button, -1 when none; a key named "Pad" + a button is that pad button.
  int LaneOfKey(std::string_view key) const;
  int LaneOfPadButton(std::string_view button) const;
  static bool IsReservedKey(std::string_view key) { return key == "Escape" || key == "F11"; }
  // Start pauses and Back cancels; the stick's directions are for the menus.
  static bool IsReservedPadButton(std::string_view button) {
    return button == "Start" || button == "Back" || button.substr(0, 5) == "Stick";
  }

  void SetScrollSpeed(float speed);
};

// "Left" / "Down" / "Up" / "Right": the lane's name for messages.
const char* LaneName(int lane);
