#pragma once
// Store keys of the player's settings. They all carry the "settings." prefix, which no key family
// of the game's progress uses, so the two never collide.
namespace SettingsKeys {

inline constexpr const char* kWindowX = "settings.window_x";          // int, desktop pixels
inline constexpr const char* kWindowY = "settings.window_y";          // int
inline constexpr const char* kWindowWidth = "settings.window_width";  // int, pixels (out of fullscreen)
inline constexpr const char* kWindowHeight = "settings.window_height";
inline constexpr const char* kFullscreen = "settings.fullscreen";  // int 1 or 0

inline constexpr const char* kMasterVolume = "settings.master_volume";  // float 0..1
inline constexpr const char* kMusicVolume = "settings.music_volume";    // float 0..1
inline constexpr const char* kEffectsVolume = "settings.effects_volume";
inline constexpr const char* kScrollSpeed = "settings.scroll_speed";          // float 0.5..3
inline constexpr const char* kScrollDirection = "settings.scroll_direction";  // "down" or "up"
// The combo counter and the early / late marks during play: int 1 (shown, the default) or 0.
inline constexpr const char* kShowCombo = "settings.show_combo";
// Lane keys: "settings.key_lane<lane>_<slot>" (lane 0..3, slot 0..1), a key name; "" = unbound.
inline constexpr const char* kLaneKeyPrefix = "settings.key_lane";
// Gamepad lane buttons: "settings.pad_lane<lane>_<slot>", a button name.
inline constexpr const char* kPadLanePrefix = "settings.pad_lane";

}  // namespace SettingsKeys
