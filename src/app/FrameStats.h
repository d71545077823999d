#pragma once
// --frame-stats FILE: per stretch of one active scene, the frame interval and the frame thread's
// drawing time (p50/p95), draw calls, items, culled items, items kept from the last frame and the
// share of the view redrawn (partial redraw), the overdraw estimate of the
// renderer, the process's resident memory, and the frame thread's time per frame (from the start of
// the frame to the end of its drawing: what a frame costs before the swap) with the stretch's
// first and slowest frames singled out. One line per stretch, written when a scene is loaded or
// the active one changes and when the run ends.
//
// --frame-log FILE: one line per drawn frame, "frame N SCENE #I work W ms swap-ready S ms draw D ms
// interval V ms redrawn R overdraw O" (N the process's frame, I its index in the scene's stretch, 0
// the first; W from the start of the frame to the end of its drawing, S to the end of its
// end-of-frame work, right before the swap; V since the last drawn frame; R the share of the view
// redrawn, O the overdraw).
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
// At the end of every frame, after its end-of-frame work, before the swap.
void FrameStatsFrameEnd();
void FrameLogOpen(const std::string& file);
void FrameStatsClose();

}  // namespace app
