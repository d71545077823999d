/*
 * Converts the ten preference tables to JSON text and back, and implements the static calls that
 * work on the process-wide PlayerPrefs object. Writing runs from ToJson through Write to the
 * to_json overloads; reading runs from FromJson through Read and from_json to the ReadValue
 * overloads, which check kind and range before storing. A failed check throws, and FromJson
 * catches it and turns it into false plus a reason. The static setters and deletions change the
 * tables in memory; the file follows when the object is saved.
 */
#include "game/framework/PlayerPrefs.h"

#include "game/framework/Device.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Vask {
namespace PrefsType {

// Defined out of line, so the table template in the header can log without including Device.h.
void LogCreatedKey(const std::string& key) { Device::LogInfo("[PlayerPrefs]Created key [" + key + "]"); }

// Numbers are checked before they are narrowed: a value outside its type's range (or of another
// kind) makes the file unreadable instead of converting to an arbitrary value.
[[noreturn]] void Refuse(const std::string& why) { throw std::runtime_error(why); }

// JSON numbers are held as double: 1e39 is a valid double but exceeds the largest float (about
// 3.4e38), so it is refused. The negated comparison also refuses NaN, for which every comparison
// is false.
float ReadFloat(const nlohmann::json& j) {
  if (!j.is_number()) Refuse("a value should be a number");
  const double d = j.get<double>();
  if (!(std::abs(d) <= std::numeric_limits<float>::max())) Refuse("a number is out of the range of a float");
  return static_cast<float>(d);
}
// Accepts whole numbers from `lowest` to `highest`. The unsigned branch does not look at `lowest`,
// so `lowest` must be zero or less and `highest` must not be negative, as with both callers here.
// A number written as 3.0 is a float to the parser and is refused.
std::int64_t ReadInteger(const nlohmann::json& j, std::int64_t lowest, std::int64_t highest) {
  // The parser stores non-negative integers as unsigned. Comparing before the cast matters:
  // 18446744073709551615 would otherwise become -1 and pass the range check of an int32.
  if (j.is_number_unsigned()) {
    const std::uint64_t u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(highest)) Refuse("an integer is out of range");
    return static_cast<std::int64_t>(u);
  }
  if (!j.is_number_integer()) Refuse("a value should be an integer");
  const std::int64_t v = j.get<std::int64_t>();
  if (v < lowest || v > highest) Refuse("an integer is out of range");
  return v;
}
float Field(const nlohmann::json& j, const char* name, float missing) {
  auto it = j.find(name);
  return it == j.end() ? missing : ReadFloat(*it);
}
// An absent component counts as 0; a present one must lie in 0..255, so 256 is refused instead of
// wrapping to 0.
std::uint8_t ByteField(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  return it == j.end() ? 0 : static_cast<std::uint8_t>(ReadInteger(*it, 0, 255));
}
// find() on a JSON value that is not an object just reports "not found", so without this check a
// list such as [1, 2] would read as a vector of zeros.
const nlohmann::json& Object(const nlohmann::json& j) {
  if (!j.is_object()) Refuse("a value should be an object");
  return j;
}

// One overload per table value type, chosen by from_json from its T. They must stay declared above
// that template: for T such as int32, float or bool, argument-dependent lookup does not search
// this namespace, so a later overload would not be found.
void ReadValue(const nlohmann::json& j, std::int32_t& v) {
  v = static_cast<std::int32_t>(
      ReadInteger(j, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
void ReadValue(const nlohmann::json& j, float& v) { v = ReadFloat(j); }
void ReadValue(const nlohmann::json& j, bool& v) {
  if (!j.is_boolean()) Refuse("a value should be true or false");
  v = j.get<bool>();
}
void ReadValue(const nlohmann::json& j, std::string& v) {
  if (!j.is_string()) Refuse("a value should be a string");
  v = j.get<std::string>();
}
void ReadValue(const nlohmann::json& j, Quaternion& v) {
  Object(j);
  v = {Field(j, "x", 0), Field(j, "y", 0), Field(j, "z", 0), Field(j, "w", 0)};
}
void ReadValue(const nlohmann::json& j, Vector2& v) {
  Object(j);
  v = {Field(j, "x", 0), Field(j, "y", 0)};
}
void ReadValue(const nlohmann::json& j, Vector3& v) {
  Object(j);
  v = {Field(j, "x", 0), Field(j, "y", 0), Field(j, "z", 0)};
}
void ReadValue(const nlohmann::json& j, Color& v) {
  Object(j);
  v = {Field(j, "r", 0), Field(j, "g", 0), Field(j, "b", 0), Field(j, "a", 0)};
}
void ReadValue(const nlohmann::json& j, Color32& v) {
  Object(j);
  v = {ByteField(j, "r"), ByteField(j, "g"), ByteField(j, "b"), ByteField(j, "a")};
}
void ReadValue(const nlohmann::json& j, AssetRef& v) {
  Object(j);
  auto it = j.find("path");
  v = {};
  if (it != j.end()) ReadValue(*it, v.path);
}

// JSON forms of the value types: objects of named numbers, as the fields are called.
void to_json(nlohmann::json& j, const Quaternion& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
void to_json(nlohmann::json& j, const Vector2& v) { j = {{"x", v.x}, {"y", v.y}}; }
void to_json(nlohmann::json& j, const Vector3& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
void to_json(nlohmann::json& j, const Color& v) { j = {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}}; }
void to_json(nlohmann::json& j, const Color32& v) { j = {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}}; }
void to_json(nlohmann::json& j, const AssetRef& v) { j = {{"path", v.path}}; }

// Gives {"Keys": [...], "Values": [...]}; the library converts the list elements with the to_json
// overloads above, found through their argument types.
template <typename T>
void to_json(nlohmann::json& j, const KeyValuePair<T>& table) {
  j = {{"Keys", table.Keys}, {"Values", table.Values}};
}
template <typename T>
void from_json(const nlohmann::json& j, KeyValuePair<T>& table) {
  Object(j);
  // at() throws when the name is absent, so a table without either list is refused like one of the
  // wrong kind.
  const nlohmann::json& keys = j.at("Keys");
  const nlohmann::json& values = j.at("Values");
  if (!keys.is_array() || !values.is_array()) Refuse("a table's Keys and Values should be lists");
  if (keys.size() != values.size())
    Refuse("a table has " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) + " values");
  // Cleared only after the shape checks, so a length mismatch leaves the old entries in place. A
  // bad element is found later: Keys ["a", "b"] with Values [1, "x"] in an integer table leaves a
  // = 1 and then throws.
  table.Clear();
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string key;
    ReadValue(keys[i], key);
    T value{};
    ReadValue(values[i], value);
    // Both halves are read before either is added, so a refused value cannot leave a key without
    // its partner.
    table.Keys.push_back(std::move(key));
    table.Values.push_back(std::move(value));
  }
}

}  // namespace PrefsType

namespace {

// T is deduced from the table's base class, so IntPrefs and the others need no overloads of their
// own.
template <typename T>
void Write(nlohmann::json& j, const char* name, const PrefsType::KeyValuePair<T>& table) {
  PrefsType::to_json(j[name], table);
}
// A table missing from the JSON keeps its present contents; one that is there is replaced, not
// merged.
template <typename T>
void Read(const nlohmann::json& j, const char* name, PrefsType::KeyValuePair<T>& table) {
  if (auto it = j.find(name); it != j.end()) PrefsType::from_json(*it, table);
}

}  // namespace

// A table holding only level = 3 becomes "Int":{"Keys":["level"],"Values":[3]}. The names must
// match those in FromJson, or the table is passed over on reading. dump() throws on text that is
// not valid UTF-8, so keys and string values must be UTF-8.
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

// Tables are read in the order below, straight into this object. If Float is refused, Int and
// String already hold the new values while Bool and later tables are untouched.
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

// Goes on after a hit, because the same key may exist in several tables with unrelated values. A
// table without the key is left as it is.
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

// Asks without creating the key, unlike the getters.
bool PlayerPrefs::HasKey(const std::string& key) {
  const PlayerPrefs& p = instance();
  return p.Int.HasKey(key) || p.Float.HasKey(key) || p.String.HasKey(key) || p.Bool.HasKey(key) ||
         p.Vector2.HasKey(key) || p.Vector3.HasKey(key) || p.Sprite.HasKey(key) || p.Color.HasKey(key);
}

// InitKey has to come first because Set ignores a key the table lacks. On an existing key InitKey
// does nothing, so the 0 is stored only for a new key and is overwritten at once.
void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
  instance().Int.InitKey(key, 0);
  instance().Int.Set(key, value);
}
// InitKey guarantees the key exists, so Get does not throw. The first default sticks: after
// GetInt("level", 1) on an empty table, GetInt("level", 5) still returns 1.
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
// Returns a copy, so later changes to the table do not affect the caller's string.
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  instance().String.InitKey(key, defaultValue);
  return instance().String.Get(key);
}

}  // namespace Vask
