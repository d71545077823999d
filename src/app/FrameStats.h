#pragma once
// --frame-stats FILE: per stretch of one active scene, the frame interval and the frame thread's
// drawing time (p50/p95), draw calls, items, culled items and the overdraw estimate of the
// renderer, and the process's resident memory. One line per stretch, written when a scene is loaded or the active one changes and when the run ends.
#include "engine/render/DrawCommands.h"

#include <string>

namespace app {

void FrameStatsOpen(const std::string& file);
bool FrameStatsOn();
// After each drawn frame: the renderer's counters and the seconds BeginFrame..Flush took.
void FrameStatsRecord(const std::string& scene, const engine::render::RenderStats& stats, double drawSeconds);
// A scene (perhaps the same one again) was loaded: the next frame starts a new stretch.
void FrameStatsSceneLoaded();
void FrameStatsClose();

}  // namespace app
