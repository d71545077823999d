#pragma once
// --frame-stats FILE: per stretch of one active scene, the frame interval and the frame thread's
// drawing time (p50/p95), draw calls, items, culled items and the overdraw estimate of the
// renderer, the process's resident memory, and the frame thread's time per frame (from the start of
// the frame to the end of its drawing: what a frame costs before the swap) with the stretch's
// first and slowest frames singled out. One line per stretch, written when a scene is loaded or
// the active one changes and when the run ends.
#include "engine/render/DrawCommands.h"

#include <string>

namespace app {

void FrameStatsOpen(const std::string& file);
bool FrameStatsOn();
// After each drawn frame: the renderer's counters and the seconds BeginFrame..Flush took.
void FrameStatsRecord(const std::string& scene, const engine::render::RenderStats& stats, double drawSeconds);
// At the start of every frame, before its events and updates.
void FrameStatsFrameStart();
// A scene (perhaps the same one again) was loaded: the next frame starts a new stretch.
void FrameStatsSceneLoaded();
void FrameStatsClose();

}  // namespace app
