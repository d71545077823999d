#pragma once
// Frame clock: the one source of game time for timed sequences, tweens and per-frame updates.
//
// The application calls Advance(dt) once per frame, before anything reads the time, with the real
// seconds since the previous frame (measured by the platform layer, or virtual in headless runs);
// nothing here reads the system clock. SetTimeScale slows or stops game time (0 pauses it) from
// the next Advance on; real time always runs. The scene loader calls OnSceneLoaded when a scene
// becomes active. Everyone else only reads Now().
#include <cstdint>

namespace engine::flow {

// Times of the current frame. Scaled seconds follow the time scale; "real" ones do not.
struct FrameTime {
  double deltaTime = 0;           // scaled seconds since the previous frame
  double unscaledDeltaTime = 0;   // real seconds since the previous frame
  double time = 0;                // scaled seconds since start
  double realTime = 0;            // real seconds since start
  double timeSinceSceneLoad = 0;  // scaled seconds since the last OnSceneLoaded (since start before it)
  double timeScale = 1;           // scale applied to this frame's deltaTime
  uint64_t frameCount = 0;        // frames advanced since start; 0 before the first Advance
};

class Clock {
 public:
  // Starts the next frame, `unscaledDeltaSec` real seconds after the previous one.
  void Advance(double unscaledDeltaSec);
  // Factor from real to game time for the following frames (1 normal, 0 paused); negative is refused.
  void SetTimeScale(double scale);
  // The time scale set last (it applies from the next Advance on).
  double TimeScale() const { return timeScale_; }
  // Restarts timeSinceSceneLoad from 0.
  void OnSceneLoaded();
  // Times of the current frame.
  const FrameTime& Now() const { return now_; }

 private:
  FrameTime now_;
  double timeScale_ = 1;
  double sceneLoadTime_ = 0;
};

}  // namespace engine::flow
