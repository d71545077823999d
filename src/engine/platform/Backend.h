#pragma once
// The platform backend: window, GL context, events and the real-time clock. Two implementations:
// SdlBackend (a real window; or SDL's offscreen driver when headless rendering is wanted) and the
// virtual clock of headless runs. Only this module reads the system clock.
#include "engine/input/InputEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

struct BackendConfig {
  std::string title;              // the window title (the application names itself)
  int width = 540, height = 960;  // window size in pixels
  int x = -1, y = -1;             // window position on the desktop; -1: centred
  bool fullscreen = false;        // fullscreen at the desktop's resolution
  bool gles = false;              // OpenGL ES 3.0 instead of 3.3 core
  bool headless = false;          // no window on screen; GL through SDL's offscreen driver when wantGl
  bool wantGl = true;
};

struct Size {
  int w = 0, h = 0;
};

// Where a window stands when it is not fullscreen, and whether it is fullscreen now.
struct WindowPlacement {
  int x = -1, y = -1, w = 0, h = 0;
  bool fullscreen = false;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Answers false (with one log line) when the window or context cannot be made.
  virtual bool Init(const BackendConfig& config) = 0;
  // Appends the events that arrived since the last call, stamped with RealTime().
  virtual void PumpEvents(std::vector<input::InputEvent>& out) = 0;
  // Seconds since Init on the backend's clock (virtual in headless runs).
  virtual double RealTime() const = 0;
  // Blocks until RealTime() reaches `t`, pumping events meanwhile into `out` (headless: jumps).
  virtual void WaitUntil(double t, std::vector<input::InputEvent>& out) = 0;
  virtual void Present() = 0;
  virtual Size DrawableSize() const = 0;
  virtual bool HasGl() const = 0;
  virtual bool IsGles() const = 0;
  virtual void ToggleFullscreen() {}
  // Fullscreen at the desktop's resolution, or back to the window it left.
  virtual void SetFullscreen(bool) {}
  virtual bool IsFullscreen() const { return false; }
  // The window's last position and size out of fullscreen; false without a window on screen.
  virtual bool GetWindowPlacement(WindowPlacement&) const { return false; }
  // Leaves fullscreen and asks for a window of width x height pixels; true when the window has that size.
  virtual bool SetWindowSize(int, int) { return false; }
  virtual void SetKeepScreenAwake(bool) {}
  virtual void Shutdown() {}
};

std::unique_ptr<Backend> CreateSdlBackend();
// Headless: virtual clock advanced only by WaitUntil; GL (offscreen, no X server) when config.wantGl.
std::unique_ptr<Backend> CreateHeadlessBackend();

}  // namespace engine::platform
