#pragma once
// The player's best result of each song: its accuracy (integer percent) and rating text ("SSS" ...
// "F"), kept under "best.accuracy.<song>" and "best.rating.<song>" (full song names), a key family
// of its own that neither the progress keys nor the "settings." keys use. Only wins are offered;
// a result replaces the stored one when its accuracy is higher.
#include "engine/store/PreferenceStore.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace best {

inline constexpr std::string_view kAccuracyPrefix = "best.accuracy.";
inline constexpr std::string_view kRatingPrefix = "best.rating.";

struct Record {
  int accuracy = 0;  // 0..100
  std::string rating;
};

inline std::string AccuracyKey(std::string_view song) { return std::string(kAccuracyPrefix).append(song); }
inline std::string RatingKey(std::string_view song) { return std::string(kRatingPrefix).append(song); }

// The stored best of `song`; none when nothing was stored (or only half of it, or an empty song name).
inline std::optional<Record> Of(const engine::store::PreferenceStore& store, std::string_view song) {
  if (song.empty() || !store.HasKey(AccuracyKey(song)) || !store.HasKey(RatingKey(song))) return std::nullopt;
  Record r{std::clamp(store.GetInt(AccuracyKey(song), 0), 0, 100), store.GetString(RatingKey(song))};
  if (r.rating.empty()) return std::nullopt;
  return r;
}

// Stores a won battle's result when it beats the stored best; true when it was stored.
inline bool Offer(engine::store::PreferenceStore& store, std::string_view song, int accuracy, std::string_view rating) {
  if (song.empty() || rating.empty()) return false;
  accuracy = std::clamp(accuracy, 0, 100);
  if (const std::optional<Record> old = Of(store, song); old && old->accuracy >= accuracy) return false;
  store.SetInt(AccuracyKey(song), accuracy);
  store.SetString(RatingKey(song), rating);
  return true;
}

}  // namespace best
