#pragma once
// Runs the game's real frame (Runtime::Frame, with the engine's frame hooks of engine/loop) on the
// headless backend, for tests and benchmarks: one harness alive at a time, as there is one runtime.
//
//   FrameHarness h;                       // the runtime is started and has run its first frame
//   h.Load("Test", [](engine::Scene& s) { ... });
//   h.Frame();                            // 1/60 s; the clocks advance at the frame's start
//   h.RunFor(0.5);                        // frames for half a second
//   ASSERT_TRUE(h.RunUntil([&] { return done; }, 120));
//   h.Inject(event);                      // delivered at the next frame, stamped by the caller
//
// The services (store, catalog, audio system, ads) are whatever the test installed. A test's own
// per-frame work goes into the runtime's phases (h.Hook(Phase::Time, ...)). RunToQuit runs the
// runtime's own loop (paced by the options' dt) until something asks to quit or the options'
// maxSeconds pass, as a headless run of the application does. Each harness is one run: the frame
// clock and the virtual clock start at 0; scenes, the persistent scene and every hook go with the
// harness. Log lines can be collected with CaptureLog.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameHooks.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class FrameHarness {
 public:
  static constexpr double kDt = 1.0 / 60.0;
  using Phase = engine::platform::Phase;

  static engine::platform::BackendConfig NoGl() {
    engine::platform::BackendConfig c;
    c.wantGl = false;
    return c;
  }

  struct Setup {
    engine::platform::Runtime::Options runtime;
    // Without it, the runtime's first frame (which has no time) is left to the test: a run of
    // RunToQuit then starts at it, as the application's does.
    bool firstFrame = true;
    // Nothing is drawn unless a test asks for GL (and draws in `render`, the frame's render phase).
    engine::platform::BackendConfig backend = NoGl();
    std::function<void()> render;
  };
  explicit FrameHarness(engine::platform::Runtime::Options options = {}, bool firstFrame = true)
      : FrameHarness(Setup{options, firstFrame}) {}
  explicit FrameHarness(Setup setup) {
    auto backend = engine::platform::CreateHeadlessBackend();
    backend->Init(setup.backend);  // headless: without GL when the driver gives none
    // Each harness is one run: the frame clock starts again with the virtual one, at 0.
    engine::GetServices().clock = engine::flow::Clock{};
    setup.runtime.headless = true;
    auto& rt = Runtime();
    rt.Init(std::move(backend), setup.runtime);
    engine::GetServices().clock.SetTimeScale(1);
    engine::loop::FrameHookOptions hooks;
    hooks.waitForTransfers = true;
    hooks.render = std::move(setup.render);
    engine::loop::InstallFrameHooks(rt, std::move(hooks));
    if (setup.firstFrame) rt.Frame();  // the first frame has no time; every Frame(dt) after it lasts dt
  }
  ~FrameHarness() {
    Runtime().Shutdown();  // scenes, the persistent scene, destroys and hooks
    Runtime().AllowLateStamps(false);
    engine::SceneManager::Instance().SetSceneLoadedHook({});
    engine::input::Input::Instance().BeginFrame({});
    engine::input::Input::Instance().SetStampHorizon(1e300);
    engine::log::SetListener({});
  }
  FrameHarness(const FrameHarness&) = delete;
  FrameHarness& operator=(const FrameHarness&) = delete;

  static engine::platform::Runtime& Runtime() { return engine::platform::Runtime::Instance(); }
  // Whether the frames can draw (the setup asked for GL and the driver gave it).
  static bool HasGl() { return Runtime().GetBackend().HasGl(); }
  // The backend's clock: the time the next frame starts at, before Frame() moves it on.
  static double Now() { return Runtime().GetBackend().RealTime(); }

  // One frame lasting `dt` seconds.
  void Frame(double dt = kDt) {
    std::vector<engine::input::InputEvent> early;
    Runtime().GetBackend().WaitUntil(Now() + dt, early);
    Runtime().Frame();
  }
  void Frames(int n, double dt = kDt) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Frames for about `seconds` of real time.
  void RunFor(double seconds, double dt = kDt) {
    for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
  }
  // Frames until `done` holds after one (at most maxFrames); answers whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames, double dt = kDt) {
    for (int i = 0; i < maxFrames; ++i) {
      Frame(dt);
      if (done()) return true;
    }
    return false;
  }
  // The runtime's own loop until a quit request (or the options' maxSeconds); its exit status.
  int RunToQuit() { return Runtime().Run(); }

  void Inject(engine::input::InputEvent event) { Runtime().InjectEvent(std::move(event)); }
  void Hook(Phase phase, std::function<void()> hook) { Runtime().AddHook(phase, std::move(hook)); }

  // Registers a scene and loads it (at the next frame's load step, which runs now).
  void Load(const std::string& name, engine::SceneManager::Builder builder) {
    engine::SceneManager::Instance().Register(name, std::move(builder));
    engine::SceneManager::Instance().LoadScene(name);
    Frame();
  }

  void CaptureLog() {
    engine::log::SetListener([this](engine::log::Level, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  int Count(const std::string& line) {
    int n = 0;
    for (const auto& l : Lines()) n += l == line ? 1 : 0;
    return n;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace testsupport
