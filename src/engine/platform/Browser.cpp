// The browser's frame loop and page rules. The page calls one frame per display refresh
// (emscripten_set_main_loop over requestAnimationFrame) and each frame returns to it; a hidden tab
// is the application's pause (the page stops calling frames then, so the pause runs at once).
#include "engine/platform/Browser.h"

#include "engine/core/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Runtime.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>

#include <cmath>
#include <utility>

namespace engine::platform {

// Coalesced in the page: see the shell's `beatboutPersist`.
EM_JS(void, BrowserPersist, (), {
  if (Module.beatboutPersist) Module.beatboutPersist();
});

void PersistFiles() { BrowserPersist(); }

void FitWindowToPage(void* sdlWindow) {
  auto* window = static_cast<SDL_Window*>(sdlWindow);
  if (!window) return;
  const int w = EM_ASM_INT({ return window.innerWidth | 0; }), h = EM_ASM_INT({ return window.innerHeight | 0; });
  int cw = 0, ch = 0;
  SDL_GetWindowSize(window, &cw, &ch);
  if (w > 0 && h > 0 && (w != cw || h != ch)) SDL_SetWindowSize(window, w, h);
}

struct BrowserLoop {
  static inline std::function<void(int)> finished;

  static void End() {
    Runtime& rt = Runtime::Instance();
    emscripten_cancel_main_loop();
    rt.RunPhase(Phase::Quit);
    PersistFiles();
    engine::log::Info("page memory at the end: {} MB", emscripten_get_heap_size() >> 20);
    if (auto done = std::exchange(finished, {})) done(rt.status_);
  }

  static void Tick() {
    Runtime& rt = Runtime::Instance();
    // The page calls at the display's rate; a lower frame-rate target skips calls.
    const double now = rt.backend_->RealTime();
    if (rt.time_.frame > 0 && now < rt.lastFrameStart_ + 1.0 / rt.options_.targetFps - 0.004) return;
    if (!rt.Step()) End();
  }

  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Runtime& rt = Runtime::Instance();
    if (!finished || !rt.backend_) return EM_FALSE;
    input::InputEvent ev;
    ev.time = rt.backend_->RealTime();
    ev.type = e->hidden ? input::EventType::FocusLost : input::EventType::FocusGained;
    rt.InjectEvent(ev);
    // No frame comes while the tab is hidden: the pause happens in a frame run now.
    if (e->hidden && !rt.Step()) End();
    return EM_FALSE;
  }
};

void Runtime::RunThen(std::function<void(int status)> finished) {
  if (options_.headless) {  // a headless page run has no display to follow
    finished(Run());
    return;
  }
  BrowserLoop::finished = std::move(finished);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &BrowserLoop::OnVisibility);
  emscripten_set_main_loop(&BrowserLoop::Tick, 0, 0);
}

}  // namespace engine::platform
