#pragma once
// The framework's typed preference tables: one object file (Serializable<PlayerPrefs>) holding ten
// tables of key/value pairs, one per value type, and a static facade for four of them.
//
//   Vask::PlayerPrefs::SetInt("level", 3);
//   int level = Vask::PlayerPrefs::GetInt("level", 1);   // a first read creates the key with 1
//   Vask::PlayerPrefs::instance().Vector2.InitKey("spawn", {0, 0});
//
// The game keeps its progress in the engine's preference store; nothing of the game calls these.
// The facade's DeleteAll, DeleteKey and HasKey each visit their own set of tables (see below).
#include "game/framework/Serializable.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vask {

namespace PrefsType {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const Quaternion&) const = default;
};
struct Vector2 {
  float x = 0, y = 0;
  bool operator==(const Vector2&) const = default;
};
struct Vector3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vector3&) const = default;
};
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color&) const = default;
};
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};
// A reference to a built-in asset, kept as its resource path ("" = none).
struct AssetRef {
  std::string path;
  bool operator==(const AssetRef&) const = default;
};

// Logs "[PlayerPrefs]Created key [<key>]" when the device settings ask for information lines.
void LogCreatedKey(const std::string& key);

// One table: parallel lists, Values[i] belongs to Keys[i]; keys are unique within a table.
template <typename T>
class KeyValuePair {
 public:
  std::vector<std::string> Keys;
  std::vector<T> Values;

  void Clear() {
    Keys.clear();
    Values.clear();
  }
  // Removes the last entry of `key`, if any.
  void Delete(const std::string& key) {
    for (size_t i = Keys.size(); i-- > 0;) {
      if (Keys[i] != key) continue;
      Keys.erase(Keys.begin() + static_cast<std::ptrdiff_t>(i));
      Values.erase(Values.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
  bool HasKey(const std::string& key) const {
    for (size_t i = Keys.size(); i-- > 0;)
      if (Keys[i] == key) return true;
    return false;
  }
  // Adds `key` with `defaultValue` unless it is there already.
  void InitKey(const std::string& key, const T& defaultValue) {
    for (const std::string& k : Keys)
      if (k == key) return;
    Keys.push_back(key);
    Values.push_back(defaultValue);
    LogCreatedKey(key);
  }
  // The value of `key`; throws std::out_of_range for a key the table does not have.
  T Get(const std::string& key) const {
    for (size_t i = 0; i < Keys.size(); ++i)
      if (Keys[i] == key) return Values[i];
    throw std::out_of_range("[PlayerPrefs]key not found: " + key);
  }
  T operator[](const std::string& key) const { return Get(key); }
  // Sets the value of `key`; a key the table does not have is ignored.
  void Set(const std::string& key, const T& value) {
    for (size_t i = 0; i < Keys.size() && i < Values.size(); ++i)
      if (Keys[i] == key) Values[i] = value;
  }
};

struct IntPrefs : KeyValuePair<std::int32_t> {};
struct StringPrefs : KeyValuePair<std::string> {};
struct FloatPrefs : KeyValuePair<float> {};
struct BoolPrefs : KeyValuePair<bool> {};
struct QuaternionPrefs : KeyValuePair<Quaternion> {};
struct Vector2Prefs : KeyValuePair<PrefsType::Vector2> {};
struct Vector3Prefs : KeyValuePair<PrefsType::Vector3> {};
struct SpritePrefs : KeyValuePair<AssetRef> {};
struct ColorPrefs : KeyValuePair<PrefsType::Color> {};
struct Color32Prefs : KeyValuePair<PrefsType::Color32> {};
struct MaterialPrefs : KeyValuePair<AssetRef> {};  // a table type without a table

}  // namespace PrefsType

class PlayerPrefs : public Serializable<PlayerPrefs> {
 public:
  PrefsType::IntPrefs Int;
  PrefsType::StringPrefs String;
  PrefsType::FloatPrefs Float;
  PrefsType::BoolPrefs Bool;
  PrefsType::QuaternionPrefs Quaternion;
  PrefsType::Vector2Prefs Vector2;
  PrefsType::Vector3Prefs Vector3;
  PrefsType::SpritePrefs Sprite;
  PrefsType::ColorPrefs Color;
  PrefsType::Color32Prefs Color32;

  std::string ToJson() const override;
  bool FromJson(std::string_view json, std::string& error) override;

  // Clears every table but Quaternion.
  static void DeleteAll();
  // Deletes `key` from every table but Quaternion.
  static void DeleteKey(const std::string& key);
  // Whether `key` is in Int, Float, String, Bool, Vector2, Vector3, Sprite or Color (Quaternion
  // and Color32 are not asked).
  static bool HasKey(const std::string& key);
  // Setters create the key with the type's zero value first; getters with the caller's default,
  // so a first read answers (and keeps) the default.
  static void SetInt(const std::string& key, std::int32_t value);
  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue);
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
};

}  // namespace Vask
