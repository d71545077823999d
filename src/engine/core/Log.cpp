/*
 * Sends each log line first to an optional listener and then, if the level and quiet settings let
 * it through, to one shared spdlog logger. Errors are counted before any filtering, so the count
 * includes lines that are never printed. The logger is built on first use with a stderr sink, and
 * OpenFile adds a file sink to it.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace engine::log {
namespace {

std::mutex listenerMutex;
std::function<void(Level, std::string_view)> listener;
std::atomic<int> errorCount{0};
std::atomic<Level> minLevel{Level::Info};
std::atomic<bool> quietLog{false};

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto l = std::make_shared<spdlog::logger>("log", console);
    l->set_pattern("[%l] %v");
    // The logger itself lets everything through, which leaves minLevel as the only level filter.
    l->set_level(spdlog::level::trace);
    l->flush_on(spdlog::level::info);
    return l;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view line) {
  if (level == Level::Error) ++errorCount;
  {
    std::lock_guard lock(listenerMutex);
    // The listener runs with listenerMutex held, so it must not call Write or SetListener itself.
    if (listener) listener(level, line);
  }
  if (level < minLevel.load() || quietLog.load()) return;
  // The line is passed as an argument, so braces in it are not parsed as a format.
  Logger().log(ToSpd(level), "{}", line);
}

bool OpenFile(const std::string& path) {
  try {
    auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kFileBytes, kKeptFiles);
    file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    Logger().sinks().push_back(file);
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    Write(Level::Warn, fmt::format("log file {} cannot be opened: {}", path, e.what()));
    return false;
  }
}

void SetLevel(Level level) { minLevel = level; }

void SetQuiet(bool quiet) { quietLog = quiet; }

void SetListener(std::function<void(Level, std::string_view)> l) {
  std::lock_guard lock(listenerMutex);
  listener = std::move(l);
}

int ErrorCount() { return errorCount.load(); }
void ResetErrorCount() { errorCount = 0; }

}  // namespace engine::log
