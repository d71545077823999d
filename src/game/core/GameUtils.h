#pragma once
// Shared helpers of every scene: the fixed shapes of the game's analytics events (names leave the device,
// so they are built only here) and the screen-height arithmetic the note lanes are laid out with.
// Events go to the process-wide analytics service (engine/services/Analytics.h), which start-up
// initialises before anything is sent.
//
// Screen arithmetic works in layout units (the canvas is 1080 units wide) and in 32-bit floats:
//   H(w, h)  = 1080 / w * h when h / w > 1.7777778 (taller than 16:9), else 1920 (never below 1920)
//   c(x)     = x / 1920 * H
//   speed    = 2 * H / (TimeToMove * 1000) units per millisecond
// The forms with a size take it in pixels as the platform reports it; the forms without one use the
// canvas of the current window (1080 units wide, its height after the window's aspect).
//
// Icons: LoadIcon reads the icon library "icon" of the built-in resources on first use and keeps it
// for the rest of the process (its pictures are read as they are asked for).
#include "engine/services/Analytics.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::render {
struct Sprite;
}
class SpriteLibraryFile;

class GameUtils {
 public:
  GameUtils() = delete;

  static float TimeToMove;  // 2: seconds a note takes to cover twice the screen height

  // Design event; `duration` is sent as the value only when it is not 0.
  static void LogDesignEvent(std::string_view eventName, float duration = 0.f);
  // Design event "click_" + buttonName.
  static void LogClickEvent(std::string_view buttonName);
  // Progression event "play_as_bf_"/"play_as_dad_" + current song, + "_" + rating when Complete.
  static void LogBattle(engine::services::ProgressionStatus status, std::string_view rating);
  // Coin source / sink; the event's item type is itemId and its item id is itemType (callers pass the same).
  static void LogSource(int amount, std::string_view itemId, std::string_view itemType);
  static void LogSink(int amount, std::string_view itemId, std::string_view itemType);

  // Screen height in layout units for a screen of widthPx x heightPx pixels (both > 0).
  static float GetScreeHeight(int widthPx, int heightPx);
  // input scaled from the 1920-unit reference height to that screen.
  static float ConvertHeightWithCurrentScreen(float input, int widthPx, int heightPx);
  // Note speed in layout units per millisecond on that screen.
  static float GetSpeedOnMilisecond(int widthPx, int heightPx);
  // The same three for the current window.
  static float GetScreeHeight();
  static float ConvertHeightWithCurrentScreen(float input);
  static float GetSpeedOnMilisecond();

  // The icon library (category "Icon", labelled by character name), loaded on first use.
  static std::shared_ptr<SpriteLibraryFile> libraryAsset;
  // The character's icon; when it has none, the "BF" icon if isBf, else nullptr.
  static std::shared_ptr<const engine::render::Sprite> LoadIcon(std::string_view iconName, bool isBf);
  // Replaces how LoadIcon gets the library (tests; empty: "icon" of the built-in resources) and forgets
  // the library loaded so far.
  static void SetIconLibraryLoader(std::function<std::shared_ptr<SpriteLibraryFile>()> loader);
};
