#pragma once
// The frame loop. Each frame runs, in order:
//   events -> time -> async completions (HTTP, catalog, loads) -> scene load step -> Start/Update
//   -> timed sequences -> tweens -> LateUpdate -> render -> end-of-frame sequences and captures
//   -> present -> destroys -> store commit -> pacing (60 frames per second target). Real backends
//   pump input right before and after the present and about every millisecond while pacing, so a
//   press is stamped within a millisecond or so of when it was made wherever the frame stands.
// Modules plug into the phases with AddHook; the runtime itself knows only the scene tree, input
// and the backend. Headless runs step a virtual clock by a fixed (optionally jittered) dt.
#include "engine/input/InputEvent.h"
#include "engine/platform/Backend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

enum class Phase {
  FrameStart,  // after events, before time (script steps inject events here)
  Time,        // advance clocks with the frame's dt
  Async,       // completions of HTTP, catalog and asset loads
  Sequences,   // timed sequences resumed after Update
  Tweens,
  Render,      // draw the frame into the backend's framebuffer
  EndOfFrame,  // end-of-frame sequences and screen captures (after render, before present)
  Commit,      // store commit
  Pause,       // application paused (focus lost) or resumed: see IsPaused
  Quit,        // once, before shutdown
  Count
};

// The runtime's stamp of the current frame (the frame clock's times are engine::flow::FrameTime).
struct FrameStamp {
  double dt = 0;        // seconds since the previous frame (clamped to 0.1 on stalls)
  double realTime = 0;  // seconds since start on the backend's clock
  uint64_t frame = 0;
};

class Runtime {
 public:
  static Runtime& Instance();

  struct Options {
    bool headless = false;
    double fixedDt = 1.0 / 60.0;  // headless frame time
    double dtJitter = 0;          // headless: ± jitter on each frame's dt
    uint64_t seed = 1;
    double maxSeconds = 0;  // stop after this much (real or virtual) time; 0 = no limit
    int targetFps = 60;
  };

  // Takes the backend (already initialised).
  void Init(std::unique_ptr<Backend> backend, const Options& options);
  Backend& GetBackend() { return *backend_; }
  const Options& GetOptions() const { return options_; }

  void AddHook(Phase phase, std::function<void()> hook);
  // Counts the shutdowns, each of which clears every hook: a module that adds its hooks once
  // remembers the epoch it added them in, and adds them again in a later one.
  uint64_t HookEpoch() const { return hookEpoch_; }
  // Events to deliver at the next frame (scripts, tests); stamped by the caller.
  void InjectEvent(input::InputEvent event);

  // Runs frames until Quit; answers the process exit status set with RequestQuit.
  int Run();
  // Runs frames until Quit, then calls `finished` with the exit status. On desktop that is Run();
  // in the browser it returns at once and each frame is one callback of the page's frame loop
  // (engine/platform/Browser.cpp), so the page stays responsive.
  void RunThen(std::function<void(int status)> finished);
  // One frame (tests drive this directly).
  void Frame();
  void RequestQuit(int status = 0);
  bool QuitRequested() const { return quit_; }

  const FrameStamp& Time() const { return time_; }
  bool IsPaused() const { return paused_; }
  // Events injected at frame start may be stamped as early as the previous frame (a script that
  // watches audio positions stamps a press where the position was passed): time-decided outcomes
  // then wait one frame for them (see input::Input::StampHorizon).
  void AllowLateStamps(bool late) { lateStamps_ = late; }
  void SetTargetFps(int fps) { options_.targetFps = fps > 0 ? fps : 60; }
  int TargetFps() const { return options_.targetFps; }

  void Shutdown();

 private:
  void RunPhase(Phase p);
  // One frame of Run (with the --max-seconds limit); false when the run is over.
  bool Step();
  friend struct BrowserLoop;
  void HandleSystemEvents(const std::vector<input::InputEvent>& events);
  double NextDt();
  void PumpInto(std::vector<input::InputEvent>& out);

  std::unique_ptr<Backend> backend_;
  bool lateStamps_ = false;
  Options options_;
  std::vector<std::function<void()>> hooks_[static_cast<int>(Phase::Count)];
  std::vector<input::InputEvent> pending_;
  FrameStamp time_;
  double lastFrameStart_ = 0;
  uint64_t rng_ = 1;
  bool quit_ = false;
  bool paused_ = false;
  int status_ = 0;
  uint64_t hookEpoch_ = 0;
};

}  // namespace engine::platform
