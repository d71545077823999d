/*
 * Turns a small JSON file into a map of typed values and answers lookups from it, falling back to
 * the caller's default. Read builds the path from the process-wide folder and passes the text to
 * Parse, which fills the map; the three public getters share the template Get. SetFolder must come
 * before the first Read, since an unset folder is an empty path and leaves the file name relative
 * to the working directory.
 */
#include "game/framework/Settings.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <nlohmann/json.hpp>

namespace Vask {
namespace {

std::filesystem::path& FolderRef() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

void Settings::SetFolder(std::filesystem::path folder) { FolderRef() = std::move(folder); }

const std::filesystem::path& Settings::Folder() { return FolderRef(); }

Settings Settings::Read(std::string_view name) {
  const std::filesystem::path file = Folder() / (std::string(name) + ".json");
  std::string text;
  // With an error code, a failed check answers false instead of throwing and ends as "not found".
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    engine::log::Info("settings {} not found; using the built-in values", file.string());
    Settings none;
    none.source_ = file.string();
    return none;
  }
  if (!engine::paths::ReadFile(file, text)) {
    engine::log::Error("settings {} cannot be read; using the built-in values", file.string());
    Settings none;
    none.source_ = file.string();
    return none;
  }
  return Parse(text, file.string());
}

Settings Settings::Parse(std::string_view jsonText, std::string_view source) {
  Settings s;
  s.source_ = std::string(source);
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::log::Error("settings {} is not a JSON object; using the built-in values", s.source_);
    return s;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const nlohmann::json& v = it.value();
    if (v.is_boolean()) s.values_[it.key()] = v.get<bool>();
    else if (v.is_number()) s.values_[it.key()] = v.get<double>();
    else if (v.is_string()) s.values_[it.key()] = v.get<std::string>();
    // Objects, arrays and nulls are for other readers (comments, nested groups): not values here.
  }
  s.loaded_ = true;
  return s;
}

// T must match the stored type exactly: a timeout written as "10" is a string, so GetNumber logs
// an error and answers the default. A null or nested value was not stored, so it counts as missing
// and logs nothing.
template <typename T>
T Settings::Get(std::string_view key, T defaultValue, const char* typeName) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  engine::log::Error("settings {}: \"{}\" should be {}; using the built-in value", source_, key, typeName);
  return defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get<std::string>(key, std::string(defaultValue), "a string");
}

double Settings::GetNumber(std::string_view key, double defaultValue) const {
  return Get<double>(key, defaultValue, "a number");
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
  return Get<bool>(key, defaultValue, "true or false");
}

}  // namespace Vask
