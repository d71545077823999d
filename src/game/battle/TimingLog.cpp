/*
 * Appends one JSON line per call to a single file shared by the whole program; while no file is
 * open, writing does nothing.
 */
#include "game/battle/TimingLog.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <memory>

namespace battle {

namespace {
struct Closer {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
std::unique_ptr<std::FILE, Closer>& File() {
  static std::unique_ptr<std::FILE, Closer> file;
  return file;
}
}  // namespace

void SetTimingLogPath(const std::string& path) {
  // The old file is closed before the new one is opened, so the same path can be given again. If
  // opening fails, logging stays off.
  File().reset();
  if (path.empty()) return;
  File().reset(std::fopen(path.c_str(), "w"));
  if (!File()) engine::log::Error("timing log {} cannot be written", path);
}

bool TimingLogEnabled() { return File() != nullptr; }

void WriteTimingLog(const TimingLogLine& l) {
  std::FILE* f = File().get();
  if (!f) return;
  if (l.judged)
    std::fprintf(f,
                 "{\"stamp\":%.6f,\"lane\":%d,\"heardMs\":%.3f,\"judgedMs\":%.3f,\"type\":\"%s\",\"offsetMs\":%.3f}\n",
                 l.stamp, l.lane, l.heardMs, l.judgedMs, l.type, l.offsetMs);
  else
    std::fprintf(f, "{\"stamp\":%.6f,\"lane\":%d,\"heardMs\":%.3f,\"judgedMs\":%.3f,\"type\":null,\"offsetMs\":null}\n",
                 l.stamp, l.lane, l.heardMs, l.judgedMs);
  // Flushed after each line, so a run that ends abruptly keeps the lines before it.
  std::fflush(f);
}

}  // namespace battle
