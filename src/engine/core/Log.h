#pragma once
// Engine log: one line per call, to stderr and (once opened) to log.txt in the data folder.
// Format with fmt here; spdlog stays inside Log.cpp so its headers cost one translation unit.
// Tests install a listener to fail on error lines or to look for exact lines.
#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

// Writes one line at the given level.
void Write(Level level, std::string_view line);
// Adds the file sink (appending); answers false when the file cannot be opened. Past kFileBytes the
// file is rotated ("log.txt" -> "log.1.txt" ...), the last kKeptFiles kept.
constexpr size_t kFileBytes = 1u << 20;
constexpr int kKeptFiles = 3;
bool OpenFile(const std::string& path);
// Drops every line before the console and file sinks (listeners still hear them): for fuzzers that
// log on almost every input.
void SetQuiet(bool quiet);
// Lowest level that is written (Info by default).
void SetLevel(Level level);
// Every line also goes to this listener (empty to remove); used by tests and the script runner.
void SetListener(std::function<void(Level, std::string_view)> listener);
// Number of Error lines written since start (or since ResetErrorCount).
int ErrorCount();
void ResetErrorCount();

template <typename... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warn(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace engine::log
