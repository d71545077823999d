#pragma once
// Optional fields of outside JSON documents, read without exceptions. nlohmann's value(key, default)
// throws when the key is present with another type; a downloaded or modded document must never
// take the game down that way, so readers ask here and report a wrong type as a malformed document.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <type_traits>

namespace engine::json {

// Whether `v` holds a T (numbers for arithmetic types, integers for integral ones).
template <class T>
bool Holds(const nlohmann::json& v) {
  if constexpr (std::is_same_v<T, bool>) return v.is_boolean();
  else if constexpr (std::is_integral_v<T>) return v.is_number_integer();
  else if constexpr (std::is_floating_point_v<T>) return v.is_number();
  else if constexpr (std::is_same_v<T, std::string>) return v.is_string();
  else static_assert(sizeof(T) == 0, "OptionalField reads bools, numbers and strings");
}

// The field `key` of `object`: `fallback` when absent, nullopt when present with another type.
template <class T>
std::optional<T> OptionalField(const nlohmann::json& object, const char* key, T fallback) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!Holds<T>(*it)) return std::nullopt;
  return it->get<T>();
}

}  // namespace engine::json
