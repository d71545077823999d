#pragma once
// Answer of a chart read: a value, or a one-line reason why the text is not a chart.
// Chart reads never throw; callers log `error` and answer their own caller with false.
#include <optional>
#include <string>
#include <utility>

template <typename T>
struct ChartResult {
  std::optional<T> value;  // set on success
  std::string error;       // one line, empty on success

  static ChartResult Ok(T v) { return ChartResult{std::move(v), {}}; }
  static ChartResult Fail(std::string why) { return ChartResult{std::nullopt, std::move(why)}; }
  explicit operator bool() const { return value.has_value(); }
};
