#include "game/framework/PlayerPrefs.h"

#include "game/framework/Device.h"

#include <nlohmann/json.hpp>

namespace Vask {
namespace PrefsType {

void LogCreatedKey(const std::string& key) { Device::LogInfo("[PlayerPrefs]Created key [" + key + "]"); }

// JSON forms of the value types: objects of named numbers, as the fields are called.
void to_json(nlohmann::json& j, const Quaternion& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
void from_json(const nlohmann::json& j, Quaternion& v) {
  v = {j.value("x", 0.f), j.value("y", 0.f), j.value("z", 0.f), j.value("w", 0.f)};
}
void to_json(nlohmann::json& j, const Vector2& v) { j = {{"x", v.x}, {"y", v.y}}; }
void from_json(const nlohmann::json& j, Vector2& v) { v = {j.value("x", 0.f), j.value("y", 0.f)}; }
void to_json(nlohmann::json& j, const Vector3& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
void from_json(const nlohmann::json& j, Vector3& v) { v = {j.value("x", 0.f), j.value("y", 0.f), j.value("z", 0.f)}; }
void to_json(nlohmann::json& j, const Color& v) { j = {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}}; }
void from_json(const nlohmann::json& j, Color& v) {
  v = {j.value("r", 0.f), j.value("g", 0.f), j.value("b", 0.f), j.value("a", 0.f)};
}
void to_json(nlohmann::json& j, const Color32& v) { j = {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}}; }
void from_json(const nlohmann::json& j, Color32& v) {
  v = {j.value<std::uint8_t>("r", 0), j.value<std::uint8_t>("g", 0), j.value<std::uint8_t>("b", 0),
       j.value<std::uint8_t>("a", 0)};
}
void to_json(nlohmann::json& j, const AssetRef& v) { j = {{"path", v.path}}; }
void from_json(const nlohmann::json& j, AssetRef& v) { v = {j.value("path", std::string())}; }

template <typename T>
void to_json(nlohmann::json& j, const KeyValuePair<T>& table) {
  j = {{"Keys", table.Keys}, {"Values", table.Values}};
}
template <typename T>
void from_json(const nlohmann::json& j, KeyValuePair<T>& table) {
  table.Keys = j.at("Keys").get<std::vector<std::string>>();
  table.Values = j.at("Values").get<std::vector<T>>();
  if (table.Keys.size() != table.Values.size())
    throw std::runtime_error("a table has " + std::to_string(table.Keys.size()) + " keys and " +
                             std::to_string(table.Values.size()) + " values");
}

}  // namespace PrefsType

namespace {

template <typename T>
void Write(nlohmann::json& j, const char* name, const PrefsType::KeyValuePair<T>& table) {
  PrefsType::to_json(j[name], table);
}
template <typename T>
void Read(const nlohmann::json& j, const char* name, PrefsType::KeyValuePair<T>& table) {
  if (auto it = j.find(name); it != j.end()) PrefsType::from_json(*it, table);
}

}  // namespace

std::string PlayerPrefs::ToJson() const {
  nlohmann::json j = nlohmann::json::object();
  Write(j, "Int", Int);
  Write(j, "String", String);
  Write(j, "Float", Float);
  Write(j, "Bool", Bool);
  Write(j, "Quaternion", Quaternion);
  Write(j, "Vector2", Vector2);
  Write(j, "Vector3", Vector3);
  Write(j, "Sprite", Sprite);
  Write(j, "Color", Color);
  Write(j, "Color32", Color32);
  return j.dump();
}

bool PlayerPrefs::FromJson(std::string_view json, std::string& error) {
  try {
    const nlohmann::json j = nlohmann::json::parse(json.begin(), json.end());
    if (!j.is_object()) {
      error = "the text is not a JSON object";
      return false;
    }
    Read(j, "Int", Int);
    Read(j, "String", String);
    Read(j, "Float", Float);
    Read(j, "Bool", Bool);
    Read(j, "Quaternion", Quaternion);
    Read(j, "Vector2", Vector2);
    Read(j, "Vector3", Vector3);
    Read(j, "Sprite", Sprite);
    Read(j, "Color", Color);
    Read(j, "Color32", Color32);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

void PlayerPrefs::DeleteAll() {
  PlayerPrefs& p = instance();
  p.Int.Clear();
  p.Bool.Clear();
  p.Float.Clear();
  p.String.Clear();
  p.Vector2.Clear();
  p.Vector3.Clear();
  p.Sprite.Clear();
  p.Color.Clear();
  p.Color32.Clear();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  PlayerPrefs& p = instance();
  p.Int.Delete(key);
  p.Float.Delete(key);
  p.String.Delete(key);
  p.Bool.Delete(key);
  p.Vector2.Delete(key);
  p.Vector3.Delete(key);
  p.Sprite.Delete(key);
  p.Color.Delete(key);
  p.Color32.Delete(key);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  const PlayerPrefs& p = instance();
  return p.Int.HasKey(key) || p.Float.HasKey(key) || p.String.HasKey(key) || p.Bool.HasKey(key) ||
         p.Vector2.HasKey(key) || p.Vector3.HasKey(key) || p.Sprite.HasKey(key) || p.Color.HasKey(key);
}

void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
  instance().Int.InitKey(key, 0);
  instance().Int.Set(key, value);
}
std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
  instance().Int.InitKey(key, defaultValue);
  return instance().Int.Get(key);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  instance().Float.InitKey(key, 0.f);
  instance().Float.Set(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  instance().Float.InitKey(key, defaultValue);
  return instance().Float.Get(key);
}
void PlayerPrefs::SetBool(const std::string& key, bool value) {
  instance().Bool.InitKey(key, false);
  instance().Bool.Set(key, value);
}
bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
  instance().Bool.InitKey(key, defaultValue);
  return instance().Bool.Get(key);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  instance().String.InitKey(key, std::string());
  instance().String.Set(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  instance().String.InitKey(key, defaultValue);
  return instance().String.Get(key);
}

}  // namespace Vask
