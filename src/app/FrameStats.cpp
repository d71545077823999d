/*
 * Collects timing and drawing figures for each drawn frame and writes one summary line per stretch
 * of frames spent in a scene. In a frame the calls come in the order FrameStatsFrameStart,
 * FrameStatsRecord after drawing, then FrameStatsFrameEnd, and they share the file-level state
 * below. A stretch is written out when the scene's name changes, when a scene is loaded and at
 * close. The statistics file doubles as the on switch: while it is not open, nothing is recorded.
 * The optional frame log adds a line per drawn frame.
 */
#include "FrameStats.h"

#include "engine/core/Log.h"
#include "engine/core/Memory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// One unbroken run of frames in a scene; coming back to that scene later starts another. Times are
// kept singly because percentiles need them all, while counts are only summed and divided by
// frames in Write.
struct Stretch {
  std::string scene;
  std::vector<double> intervals, draws;  // milliseconds
  std::vector<double> works;             // the frame thread's time per frame, start of frame to the end of drawing
  std::vector<double> swapReady;         // the same to the end of the frame's end-of-frame work
  double drawCalls = 0, items = 0, culled = 0, hidden = 0, kept = 0, redrawn = 0, overdraw = 0;
  int maxDrawCalls = 0, maxItems = 0, frames = 0;
  float maxOverdraw = 0;
  long long resident = 0, maxResident = 0;  // bytes: at the last frame, and the most seen
};

FILE* out = nullptr;
// Written only from FrameStatsFrameEnd, which returns early without `out`; that is why StartEngine
// opens /dev/null as the statistics file when only the log is wanted.
FILE* frameLog = nullptr;
Stretch current;
// Counts frames over the whole run, drawn or not, and is not reset between stretches.
long long frameNumber = 0;
bool drawn = false;                       // this frame was drawn and recorded
float lastRedrawn = 1, lastOverdraw = 0;  // the last drawn frame's
// A default time point means "not set yet", here and in frameStart.
Clock::time_point last{};
Clock::time_point frameStart{};

// Takes a copy, since sorting the original would lose the frame order that the "first" figures and
// #index rely on. The rank is rounded to the nearest entry: with 10 values, p95 gives 0.95 * 9 +
// 0.5 = 9.05, so v[9], the largest.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void Write() {
  // An empty stretch is normal right after a scene load; skipping it also keeps the averages from
  // dividing by zero.
  if (!out || current.frames == 0) return;
  const double n = current.frames;
  // The three slowest frames of the stretch: #index (0 is the first) and the frame thread's time.
  std::vector<size_t> byTime(current.works.size());
  for (size_t i = 0; i < byTime.size(); ++i) byTime[i] = i;
  // Indexes are sorted, not times, so each time keeps its frame number: works of 4, 20 and 9 ms
  // give the order 1, 2, 0.
  std::sort(byTime.begin(), byTime.end(), [](size_t a, size_t b) { return current.works[a] > current.works[b]; });
  std::string slowest;
  for (size_t k = 0; k < std::min<size_t>(3, byTime.size()); ++k) {
    char part[48];
    std::snprintf(part, sizeof part, " #%zu %.2f ms", byTime[k], current.works[byTime[k]]);
    slowest += part;
  }
  const int over = int(std::count_if(current.works.begin(), current.works.end(), [](double w) { return w > 16.7; }));
  std::fprintf(out,
               "scene %s: %d frames; interval p50 %.2f ms p95 %.2f ms; draw p50 %.2f ms p95 %.2f ms; "
               "draw calls avg %.1f max %d; items avg %.1f max %d; culled avg %.1f; hidden avg %.1f; kept avg %.1f; "
               "redrawn avg %.2f; overdraw avg %.2f "
               "max %.2f; "
               "resident last %.1f MB max %.1f MB; "
               "frame work p50 %.2f ms p95 %.2f ms max %.2f ms, first %.2f ms, over 16.7 ms %d, slowest%s; "
               "to the swap first %.2f ms max %.2f ms\n",
               current.scene.c_str(), current.frames, Percentile(current.intervals, 0.5),
               Percentile(current.intervals, 0.95), Percentile(current.draws, 0.5), Percentile(current.draws, 0.95),
               current.drawCalls / n, current.maxDrawCalls, current.items / n, current.maxItems, current.culled / n,
               current.hidden / n, current.kept / n, current.redrawn / n, current.overdraw / n, current.maxOverdraw,
               double(current.resident) / 1e6, double(current.maxResident) / 1e6, Percentile(current.works, 0.5),
               Percentile(current.works, 0.95),
               current.works.empty() ? 0 : *std::max_element(current.works.begin(), current.works.end()),
               current.works.empty() ? 0 : current.works.front(), over, slowest.c_str(),
               current.swapReady.empty() ? 0 : current.swapReady.front(),
               current.swapReady.empty() ? 0 : *std::max_element(current.swapReady.begin(), current.swapReady.end()));
  // Flushed per stretch, so finished lines survive a run that ends abruptly.
  std::fflush(out);
}

}  // namespace

void FrameStatsOpen(const std::string& file) {
  out = std::fopen(file.c_str(), "w");
  if (!out) engine::log::Error("frame statistics: cannot write {}", file);
}

bool FrameStatsOn() { return out != nullptr; }

void FrameStatsRecord(const std::string& scene, const engine::render::RenderStats& s, double drawSeconds) {
  if (!out) return;
  const Clock::time_point now = Clock::now();
  // The old stretch must be written before it is replaced. The first frame under a new name adds
  // no interval, so the time spent switching scenes is not counted as a slow frame.
  if (scene != current.scene) {
    Write();
    current = Stretch{};
    current.scene = scene;
  } else if (last != Clock::time_point{}) {
    current.intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
  }
  last = now;
  current.draws.push_back(drawSeconds * 1000.0);
  if (frameStart != Clock::time_point{})
    current.works.push_back(std::chrono::duration<double, std::milli>(now - frameStart).count());
  ++current.frames;
  drawn = true;
  current.drawCalls += s.drawCalls;
  current.items += s.items;
  current.culled += s.culled;
  current.hidden += s.hidden;
  current.kept += s.kept;
  // The log line needs this frame's own values, and the stretch holds only their sums.
  lastRedrawn = s.redrawn;
  lastOverdraw = s.overdraw;
  current.redrawn += s.redrawn;
  current.overdraw += s.overdraw;
  current.maxDrawCalls = std::max(current.maxDrawCalls, s.drawCalls);
  current.maxItems = std::max(current.maxItems, s.items);
  current.maxOverdraw = std::max(current.maxOverdraw, s.overdraw);
  current.resident = engine::memory::ResidentBytes();
  current.maxResident = std::max(current.maxResident, current.resident);
}

void FrameStatsFrameStart() {
  if (out) frameStart = Clock::now();
}

void FrameStatsFrameEnd() {
  if (!out) return;
  // Counted before the early return, so gaps in the log's frame numbers show frames that were not
  // drawn.
  ++frameNumber;
  if (!drawn || frameStart == Clock::time_point{}) return;
  // Cleared so that a following frame without drawing is not logged with this one's figures.
  drawn = false;
  const double ready = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
  current.swapReady.push_back(ready);
  // The log's frame number starts at 0, and its # is the index within the stretch, matching the
  // "slowest" list in the summary.
  if (frameLog)
    std::fprintf(frameLog,
                 "frame %lld %s #%d work %.2f ms swap-ready %.2f ms draw %.2f ms interval %.2f ms redrawn %.2f "
                 "overdraw %.2f\n",
                 frameNumber - 1, current.scene.c_str(), current.frames - 1,
                 current.works.empty() ? 0 : current.works.back(), ready,
                 current.draws.empty() ? 0 : current.draws.back(),
                 current.intervals.empty() ? 0 : current.intervals.back(), lastRedrawn, lastOverdraw);
}

void FrameLogOpen(const std::string& file) {
  frameLog = std::fopen(file.c_str(), "w");
  if (!frameLog) engine::log::Error("frame log: cannot write {}", file);
}

// Reloading the same scene would not show as a change of name. Clearing the stretch empties its
// name too, so the next recorded frame starts afresh.
void FrameStatsSceneLoaded() {
  Write();
  current = Stretch{};
}

// Writes the last stretch while the file is still open. Null pointers afterwards turn recording
// off and make a second call harmless.
void FrameStatsClose() {
  Write();
  current = Stretch{};
  if (out) std::fclose(out);
  out = nullptr;
  if (frameLog) std::fclose(frameLog);
  frameLog = nullptr;
}

}  // namespace app
