/*
 * Gives the engine its window, OpenGL context, clock and input through SDL, behind the Backend
 * interface. PumpEvents drains SDL's queue and Translate turns each event into an engine input
 * event stamped with RealTime, or drops it; WaitUntil keeps pumping while it waits for the next
 * frame. The headless variant reuses the window and context code but runs on a virtual clock and
 * takes no events from SDL. Init has to come first, and Shutdown, which the destructor also calls,
 * undoes whatever part of it succeeded.
 */
#include "engine/core/Log.h"
#include "engine/core/ViewFit.h"
#include "engine/input/Haptics.h"
#include "engine/input/StickKeys.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Browser.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace engine::platform {
namespace {

// An empty result means the key has no name here, and Translate then drops the event. The Android
// back key shares the name "Escape", so one binding serves both.
std::string KeyName(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_SPACE:
      return "Space";
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_RETURN:
      return "Return";
    case SDLK_F11:
      return "F11";
    case SDLK_AC_BACK:
      return "Escape";
    default:
      break;
  }
  // SDL's letter and digit codes are consecutive, so the offset gives the character: SDLK_c is 2
  // past SDLK_a and becomes "C".
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
  return {};
}

// Game controller buttons as key names ("Pad" + the button), so bindings and scripts treat them as keys.
std::string PadButtonName(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return "PadA";
    case SDL_CONTROLLER_BUTTON_B:
      return "PadB";
    case SDL_CONTROLLER_BUTTON_X:
      return "PadX";
    case SDL_CONTROLLER_BUTTON_Y:
      return "PadY";
    case SDL_CONTROLLER_BUTTON_START:
      return "PadStart";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "PadBack";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "PadLeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "PadRightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "PadDpadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "PadDpadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "PadDpadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "PadDpadRight";
    // Buttons not listed, such as the guide button and the stick presses, have no name and their
    // events are dropped.
    default:
      return {};
  }
}

class SdlBackend : public Backend {
 public:
  bool Init(const BackendConfig& config) override {
    config_ = config;
    // SDL reads this variable while it starts, so it has to be set before SDL_Init. A driver
    // already chosen in the environment is kept.
    if (config.headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
      log::Error("window system cannot start: {}", SDL_GetError());
      return false;
    }
    // Set as soon as SDL runs, so that Shutdown also releases it when the window or context fails
    // further down.
    sdlStarted_ = true;
    start_ = SDL_GetPerformanceCounter();
    freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
    if (!config.headless) {
      // Rumble the first game controller that can, if any is connected when a tap comes.
      input::Haptics::Instance().SetDevice([](float strength, int ms) {
        static SDL_GameController* pad = nullptr;  // opened once, kept while attached
        if (pad && !SDL_GameControllerGetAttached(pad)) {
          SDL_GameControllerClose(pad);
          pad = nullptr;
        }
        for (int i = 0; !pad && i < SDL_NumJoysticks(); ++i)
          if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
        // Scales to SDL's 16-bit range: 0.5 becomes 32767. The strength has to lie within 0 to 1,
        // or the product does not fit.
        auto level = static_cast<Uint16>(strength * 0xFFFF);
        if (pad) SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(ms));
      });
    }
    // Without GL there is no window either; window_ stays null, which is why the methods below
    // test it.
    if (!config.wantGl) return true;
    // Context attributes count only if they are set before the window is created. The request is
    // OpenGL ES 3.0 or OpenGL 3.3 core.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        config.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.headless) flags |= SDL_WINDOW_HIDDEN;
    else flags |= SDL_WINDOW_RESIZABLE | (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // A negative x or y means no stored position, and the window is centred.
    const bool placed = !config.headless && config.x >= 0 && config.y >= 0;
    window_ = SDL_CreateWindow(config.title.c_str(), placed ? config.x : SDL_WINDOWPOS_CENTERED,
                               placed ? config.y : SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!window_) {
      log::Error("window cannot be created: {}", SDL_GetError());
      return false;
    }
    // Starts from the requested values, so a run that opens in fullscreen still has a windowed
    // size to report.
    placement_ = {config.x, config.y, config.width, config.height, false};
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
      log::Error("OpenGL {} context cannot be created: {}", config.gles ? "ES 3.0" : "3.3 core", SDL_GetError());
      return false;
    }
    SDL_GL_SetSwapInterval(1);  // may fail under Xvfb/GLX: pacing below caps the rate anyway
    return true;
  }

  void PumpEvents(std::vector<input::InputEvent>& out) override {
#ifdef __EMSCRIPTEN__
    FitWindowToPage(window_);
#endif
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
  }

  // Seconds since Init. The start is subtracted while both are integers, so no precision is lost
  // on a large counter value.
  double RealTime() const override { return static_cast<double>(SDL_GetPerformanceCounter() - start_) / freq_; }

  void WaitUntil(double t, std::vector<input::InputEvent>& out) override {
    // Pump about every millisecond so event stamps stay close to the moment of the key press.
    for (;;) {
      // Pumped before the time is tested, so events are collected at least once even when t has
      // already passed.
      PumpEvents(out);
      double left = t - RealTime();
      if (left <= 0) return;
      // A sleep can overrun, so the last 2 ms are spent yielding with a delay of 0 instead of
      // sleeping.
      SDL_Delay(left > 0.002 ? 1 : 0);
    }
  }

  void Present() override {
    if (window_) SDL_GL_SwapWindow(window_);
  }

  Size DrawableSize() const override {
    // In pixels, which on a high-density display outnumber the window points used for the pointer.
    // Without a window the configured size stands in.
    Size s{config_.width, config_.height};
    if (window_) SDL_GL_GetDrawableSize(window_, &s.w, &s.h);
    return s;
  }
  bool HasGl() const override { return gl_ != nullptr; }
  bool IsGles() const override { return config_.gles; }

  void ToggleFullscreen() override { SetFullscreen(!IsFullscreen()); }

  void SetFullscreen(bool on) override {
    // Asking for the state the window is already in does nothing, which also keeps the remembered
    // placement from being overwritten with the fullscreen one.
    if (!window_ || config_.headless || on == IsFullscreen()) return;
    // Has to come before the switch, since afterwards SDL reports the fullscreen position and
    // size.
    if (on) RememberPlacement();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  bool IsFullscreen() const override {
    // SDL's desktop fullscreen flag is made of more than one bit, one of them shared with plain
    // fullscreen, so the whole mask is compared.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  }

  bool GetWindowPlacement(WindowPlacement& out) const override {
    if (!window_ || config_.headless) return false;
    out = placement_;
    // A window in fullscreen reports the placement remembered from before; otherwise the current
    // one is read.
    if (!IsFullscreen()) {
      SDL_GetWindowPosition(window_, &out.x, &out.y);
      SDL_GetWindowSize(window_, &out.w, &out.h);
    }
    out.fullscreen = IsFullscreen();
    return out.w > 0 && out.h > 0;
  }

  bool SetWindowSize(int width, int height) override {
    if (!window_ || config_.headless) return false;
    // Leaves fullscreen first, so that the size applies to an ordinary window. The system may
    // grant another size, so the result is read back and true means an exact match.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w == width && h == height;
  }

  void SetKeepScreenAwake(bool awake) override {
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  }

  void Shutdown() override {
    // Controllers and the context go before the window and the subsystems they depend on. The
    // handles are cleared, so a second call, as from the destructor after an explicit Shutdown,
    // does nothing.
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    gl_ = nullptr;
    window_ = nullptr;
    // Only what Init started: the subsystems count their users, and a headless backend that never
    // drew must not end the window system of another one in the process.
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    sdlStarted_ = false;
  }

  ~SdlBackend() override { Shutdown(); }

 private:
  // Window points to canvas units (1080 wide, origin bottom-left) through the view's fit.
  Vec2 ToCanvas(float x, float y) const {
    // Uses the size in window points, not pixels, because SDL gives mouse positions in points.
    int w = config_.width, h = config_.height;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return WindowToCanvas(FitPortrait(w, h), x, y);
  }

  // A case that breaks has its event appended at the end; one that returns drops it or has dealt
  // with it already.
  void Translate(const SDL_Event& e, std::vector<input::InputEvent>& out) {
    input::InputEvent ev;
    // The stamp is the time of translation, not SDL's own, so it is only as exact as the pumping
    // is frequent.
    ev.time = RealTime();
    switch (e.type) {
      case SDL_QUIT:
        ev.type = input::EventType::Quit;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat of a held key is dropped, so one press gives one KeyDown.
        if (e.key.repeat) return;
        ev.type = e.type == SDL_KEYDOWN ? input::EventType::KeyDown : input::EventType::KeyUp;
        ev.key = KeyName(e.key.keysym.sym);
        if (ev.key.empty()) return;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events under this id. The finger cases below handle
        // them, and without this test a touch would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? input::EventType::PointerDown : input::EventType::PointerUp;
        ev.position = ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        ev.type = input::EventType::PointerMove;
        ev.position = ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_MOUSEWHEEL:
        ev.type = input::EventType::Wheel;
        ev.wheel = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        ev.type = e.type == SDL_FINGERDOWN ? input::EventType::PointerDown
                  : e.type == SDL_FINGERUP ? input::EventType::PointerUp
                                           : input::EventType::PointerMove;
        // Finger positions run from 0 to 1 across the window, so they are scaled to points first:
        // 0.25 in a window 800 wide is 200.
        int w = config_.width, h = config_.height;
        if (window_) SDL_GetWindowSize(window_, &w, &h);
        ev.position = ToCanvas(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
        // For a finger id that is not negative this gives 1 to 1000: id 1234 becomes 235.
        ev.pointerId = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
        break;
      }
      // Minimising can raise both events, so FocusLost may arrive twice in a row.
      case SDL_WINDOWEVENT:
        // A minimised window is paused too (some desktops minimise without taking the focus).
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          ev.type = input::EventType::FocusLost;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ev.type = input::EventType::FocusGained;
#ifdef __EMSCRIPTEN__
        else if (e.window.event == SDL_WINDOWEVENT_HIDDEN) ev.type = input::EventType::FocusLost;  // the tab
        else if (e.window.event == SDL_WINDOWEVENT_SHOWN) ev.type = input::EventType::FocusGained;
#endif
        else return;
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // Hot-plugging: a controller is opened when it arrives and closed when it goes.
        if (SDL_IsGameController(e.cdevice.which)) {
          // SDL sends button and axis events only for opened controllers. In this event "which" is
          // a device index, while in the removal and input events it is the instance id; the two
          // must not be mixed.
          if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
        }
        return;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto stick = sticks_.find(e.cdevice.which); stick != sticks_.end()) {
          // Called while the entry still exists, since the stick's state is lost with it. A
          // controller whose left stick has not moved has no entry.
          stick->second.ReleaseAll(ev.time, out);
          sticks_.erase(stick);
        }
        // Handles are matched by instance id. Erasing invalidates the iterator, so the loop has to
        // stop there.
        for (auto it = pads_.begin(); it != pads_.end(); ++it)
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
            SDL_GameControllerClose(*it);
            pads_.erase(it);
            break;
          }
        return;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? input::EventType::KeyDown : input::EventType::KeyUp;
        ev.key = PadButtonName(e.cbutton.button);
        if (ev.key.empty()) return;
        break;
      // Raw values run from -32768 to 32767, so the lowest divides to slightly below -1 and is
      // clamped. StickKeys gets the output list itself, hence no event is appended here.
      case SDL_CONTROLLERAXISMOTION:
        // The left stick moves in menus as the D-pad does (direction keys past a dead zone).
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
          sticks_[e.caxis.which].Axis(
              e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? input::StickKeys::X : input::StickKeys::Y,
              std::clamp(static_cast<float>(e.caxis.value) / 32767.f, -1.f, 1.f), ev.time, out);
        return;
      case SDL_APP_WILLENTERBACKGROUND:
        ev.type = input::EventType::FocusLost;
        break;  // phones
      case SDL_APP_DIDENTERFOREGROUND:
        ev.type = input::EventType::FocusGained;
        break;
      default:
        return;
    }
    out.push_back(std::move(ev));
  }

  // The window as it stood before fullscreen (what a later run reopens).
  void RememberPlacement() {
    // Called only while the window is not in desktop fullscreen, so the values are those to return
    // to.
    SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
    SDL_GetWindowSize(window_, &placement_.w, &placement_.h);
  }

  BackendConfig config_;
  WindowPlacement placement_{-1, -1, 0, 0, false};
  SDL_Window* window_ = nullptr;
  std::vector<SDL_GameController*> pads_;
  std::map<SDL_JoystickID, input::StickKeys> sticks_;  // per open controller
  SDL_GLContext gl_ = nullptr;
  bool sdlStarted_ = false;
  Uint64 start_ = 0;
  // 1 rather than 0, so that RealTime does not divide by zero before Init.
  double freq_ = 1;
};

// Headless: the SDL offscreen driver gives a GL context without an X server; time is virtual.
class HeadlessBackend : public SdlBackend {
 public:
  bool Init(const BackendConfig& config) override {
    BackendConfig c = config;
    c.headless = true;
    // Without GL, SDL is not started at all, and Shutdown then has nothing to end.
    if (!c.wantGl) return true;
    // A failure here is not passed on: the run goes on without drawing, and HasGl answers false.
    if (!SdlBackend::Init(c)) {
      log::Warn("headless run continues without rendering");
      hasGl_ = false;
      return true;
    }
    hasGl_ = true;
    return true;
  }
  // Leaves the list untouched, so events of the window system cannot disturb a run.
  void PumpEvents(std::vector<input::InputEvent>&) override {}
  double RealTime() const override { return now_; }
  void WaitUntil(double t, std::vector<input::InputEvent>&) override {
    // Waiting takes no real time: from 1.000, a wait until 1.016 sets the clock to 1.016 at once.
    // An earlier t leaves it alone, so time does not run backwards.
    if (t > now_) now_ = t;
  }
  bool HasGl() const override { return hasGl_ && SdlBackend::HasGl(); }
  // The offscreen driver's surface has no back buffer to swap, so a swap may not hand the frame's
  // commands to the GL: a software GL would keep queuing every frame's draws (and their memory)
  // until something reads pixels back. Hand each frame over as a swap would.
  void Present() override {
    SdlBackend::Present();
    if (!HasGl()) return;
    // Looked up at the first frame, when a context exists, and kept. If the lookup fails, the
    // flush is left out and the lookup is tried again next frame.
    if (!flush_) flush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    if (flush_) flush_();
  }

 private:
  double now_ = 0;
  bool hasGl_ = false;
  void (*flush_)() = nullptr;
};

}  // namespace

// The caller owns the backend and has to call Init before using it.
std::unique_ptr<Backend> CreateSdlBackend() { return std::make_unique<SdlBackend>(); }
std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace engine::platform
