/*
 * Keeps the data folder in one process-wide path and loads the settings that the file and cipher
 * code read. Apply stores values unchecked, so SettingsError has to be called separately before
 * object files are opened.
 */
#include "game/framework/Device.h"

#include "engine/core/Log.h"

namespace Vask {
namespace {

std::filesystem::path& DataFolder() {
  static std::filesystem::path folder;  // none until the application names it
  return folder;
}

std::string LengthError(std::string_view name, const std::string& value, size_t wanted) {
  // With printable ASCII one byte is one character, so size() counts characters. A byte above 0x7F
  // fails whether char is signed (below 0x20) or unsigned (above 0x7E).
  for (char c : value)
    if (c < 0x20 || c > 0x7E) return "Device settings: " + std::string(name) + " must be printable ASCII";
  if (value.size() == wanted) return "";
  return "Device settings: " + std::string(name) + " must have exactly " + std::to_string(wanted) +
         " characters, it has " + std::to_string(value.size());
}

}  // namespace

void Device::SetDataFolder(std::filesystem::path folder) { DataFolder() = std::move(folder); }

std::string Device::filePath(std::string_view fileName) {
  // File::OpenObject takes an empty answer as "keep in memory"; joining an empty folder would
  // instead give a path relative to the working directory.
  return DataFolder().empty() ? std::string() : (DataFolder() / std::string(fileName)).string();
}

std::string Device::path(std::string_view) { return DataFolder().string(); }

std::string Device::SettingsError() const {
  for (const std::string& why : {LengthError("passwordHash", passwordHash, kPasswordLength),
                                 LengthError("saltKey", saltKey, kSaltLength), LengthError("viKey", viKey, kIvLength)})
    if (!why.empty()) return why;
  if (fileType.empty()) return "Device settings: fileType must not be empty";
  return "";
}

void Device::LogInfo(std::string_view line) {
  // A logType of 2 drops this line and keeps errors. The fixed "{}" format leaves braces in the
  // line as plain text.
  if (instance().logType & Info) engine::log::Info("{}", line);
}

void Device::LogError(std::string_view line) {
  if (instance().logType & Error) engine::log::Error("{}", line);
}

void Device::Apply(const Settings& s) {
  logType = static_cast<int>(s.GetNumber("logType", logType));
  saveEvent = static_cast<int>(s.GetNumber("saveEvent", saveEvent));
  fileDirectory = s.GetString("fileDirectory", fileDirectory);
  fileType = s.GetString("fileType", fileType);
  passwordHash = s.GetString("passwordHash", passwordHash);
  saltKey = s.GetString("saltKey", saltKey);
  viKey = s.GetString("viKey", viKey);
  encrypt = s.GetBool("encrypt", encrypt);
}

}  // namespace Vask
