#pragma once
// Values wired into the game's long-lived components (addresses, keys, switches, durations), kept in
// small JSON files in the settings folder: <folder>/<name>.json, one JSON object of named values.
// The application names the folder once at start-up (SetFolder); components read their file once.
//
//   Vask::Settings s = Vask::Settings::Read("startup");
//   std::string url = s.GetString("switchUrl", "pack/mod-switch.txt");
//
// A missing file gives empty settings (every Get answers its default) with one information line; a
// malformed file, or a value of the wrong type, one error line naming the file and the key.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Vask {

class Settings {
 public:
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& Folder();
  // Reads <folder>/<name>.json.
  static Settings Read(std::string_view name);
  // Reads settings from JSON text; `source` names it in log lines.
  static Settings Parse(std::string_view jsonText, std::string_view source);

  // True when a file was read and understood.
  bool Loaded() const { return loaded_; }
  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  double GetNumber(std::string_view key, double defaultValue) const;
  bool GetBool(std::string_view key, bool defaultValue) const;

 private:
  using Value = std::variant<bool, double, std::string>;
  template <typename T>
  T Get(std::string_view key, T defaultValue, const char* typeName) const;

  std::string source_;
  bool loaded_ = false;
  std::map<std::string, Value, std::less<>> values_;  // top-level scalars only
};

}  // namespace Vask
