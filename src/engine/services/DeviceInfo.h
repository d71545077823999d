#pragma once
// Application and device facts: filled by the application and the platform at start-up, adjusted
// by the game (frame-rate target, keeping the screen awake), read by the platform each frame.
#include <filesystem>
#include <string>

namespace engine::services {

struct DeviceInfo {
  std::string version;  // the application's version string
  int screenWidth = 0;  // pixels of the window or screen
  int screenHeight = 0;
  int targetFrameRate = 60;                  // frames per second the loop paces to
  bool keepScreenAwake = false;              // forbid dimming and the screen saver
  std::filesystem::path persistentDataPath;  // the application's data folder (captures, object files)
};

// The process-wide facts.
DeviceInfo& Device();

}  // namespace engine::services
