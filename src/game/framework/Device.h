#pragma once
// The framework's device settings (settings file "Device"): which framework log lines are
// written, when opened object files are saved, and the object files' type and secrets.
//
//   Vask::Device::SetDataFolder(dataDir);              // the application, at start
//   if (auto why = Vask::Device::instance().SettingsError(); !why.empty()) ... // refuse to start
//   Vask::Device::filePath("(Vask.PlayerPrefs).vsk")  // <data folder>/(Vask.PlayerPrefs).vsk
//
// The secrets must have exactly 20 (password), 18 (salt) and 16 (IV) characters, the same in every
// build that reads another's files.
#include "game/framework/ScriptableSingleton.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Vask {

// Flags of Device::logType.
enum LogType : int { Info = 1, Error = 2 };
// Flags of Device::saveEvent: saving on quit always happens; the OnPause bit adds saving on pause.
enum SaveEvent : int { OnQuit = 0, OnPause = 1 };

class Device : public ScriptableSingleton<Device> {
 public:
  static constexpr size_t kPasswordLength = 20, kSaltLength = 18, kIvLength = 16;

  int logType = Info | Error;
  int saveEvent = OnQuit;
  std::string fileDirectory = "/Vask/File/Files";  // kept as a setting; file paths do not use it
  std::string fileType;
  std::string passwordHash;
  std::string saltKey;
  std::string viKey;
  bool encrypt = false;

  // The persistent data folder the application uses (set once at start).
  static void SetDataFolder(std::filesystem::path folder);
  // The data folder combined with `fileName`; "" while no folder is set.
  static std::string filePath(std::string_view fileName);
  // The data folder (the argument is not used).
  static std::string path(std::string_view directory = {});

  // "" when the settings are usable; otherwise what is wrong with them (a wrong secret length, or
  // an empty file type), for the application to report before anything is opened.
  std::string SettingsError() const;

  // The framework's log lines, filtered by logType.
  static void LogInfo(std::string_view line);
  static void LogError(std::string_view line);

 protected:
  void Apply(const Settings& s) override;
};

}  // namespace Vask
