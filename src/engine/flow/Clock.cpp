/*
 * Turns each frame's real seconds into one set of scaled and real times. A new scale waits in
 * timeScale_ until the next Advance copies it.
 */
#include "engine/flow/Clock.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine::flow {

void Clock::Advance(double unscaledDeltaSec) {
  if (!std::isfinite(unscaledDeltaSec) || unscaledDeltaSec < 0) {
    // A bad measurement must not move time backwards or poison every later sum.
    log::Error("clock: frame time {} s is not a finite non-negative number; using 0", unscaledDeltaSec);
    unscaledDeltaSec = 0;
  }
  now_.timeScale = timeScale_;
  now_.unscaledDeltaTime = unscaledDeltaSec;
  // At scale 0.5, a 0.02 s frame adds 0.01 s to time and 0.02 s to realTime.
  now_.deltaTime = unscaledDeltaSec * timeScale_;
  now_.realTime += unscaledDeltaSec;
  now_.time += now_.deltaTime;
  now_.timeSinceSceneLoad = now_.time - sceneLoadTime_;
  ++now_.frameCount;
}

void Clock::SetTimeScale(double scale) {
  if (!std::isfinite(scale) || scale < 0) {
    log::Error("clock: time scale {} refused (must be finite and not negative); keeping {}", scale, timeScale_);
    return;
  }
  timeScale_ = scale;
}

void Clock::OnSceneLoaded() {
  // Advance subtracts this mark on later frames.
  sceneLoadTime_ = now_.time;
  now_.timeSinceSceneLoad = 0;
}

}  // namespace engine::flow
