#pragma once
// The engine's work in each frame, plugged into the runtime's phases once per run (by the
// application at start-up, by the test harness for each test), so that every run steps the same
// frame:
//   Time        the frame clock and the audio mixer advance by the frame's dt; device facts (screen
//               size in the fitted view, frame-rate target, screen-awake wish) follow the window
//   Async       HTTP transfers, the catalog's completions (when there is one), then pointer events
//               reach the interface
//   Sequences   timed sequences resumed after Update
//   Tweens      tweens
//   Render      `render` (the application's renderer; nothing is drawn without one)
//   EndOfFrame  `captures` (the frame just drawn), then end-of-frame sequences
//   Commit      the preference store's pending changes
// A scene load restarts the clock's time since load and forgets the interface's pointers.
// The services themselves (store, catalog, audio system, HTTP) are whatever the module accessors
// hold when a frame runs.
#include <functional>
#include <string>

namespace engine::platform {
class Runtime;
}

namespace engine::loop {

struct FrameHookOptions {
  // On the virtual clock a frame takes no time: a transfer in flight is given a few real
  // milliseconds per frame, or its time-outs would pass before a local server answers.
  bool waitForTransfers = false;
  std::function<void()> render;
  std::function<void()> captures;
  std::function<void(const std::string& scene)> sceneLoaded;  // after the engine's own resets
};

// Connects the scene tree to the frame services and adds the hooks above to `runtime`. The hooks
// stay until the runtime shuts down.
void InstallFrameHooks(platform::Runtime& runtime, FrameHookOptions options = {});

}  // namespace engine::loop
