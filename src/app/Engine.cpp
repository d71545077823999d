#include "Engine.h"
#include "FrameStats.h"

#include "game/core/SettingsKeys.h"

#include "engine/core/Lockstep.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/loop/FrameHooks.h"
#include "engine/assets/RemoteCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/net/Http.h"
#include "engine/services/AdService.h"
#include "engine/services/HouseAds.h"
#include "engine/scene/Services.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/DesktopUrlOpener.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/JsonlAnalytics.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/ShareSheet.h"
#include "engine/services/UrlOpener.h"
#include "engine/sound/AudioSource.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Runtime.h"
#include "game/battle/TimingLog.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/EventSystem.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

namespace app {
namespace {

// What the engine shows or stores under the application's name.
struct Identity {
  const char* name;        // window title, house-ad panel, shared pictures' prefix
  const char* dataFolder;  // under $XDG_DATA_HOME
};
constexpr Identity kIdentity{"Beatbout", "beatbout"};

}  // namespace

namespace {

namespace fs = std::filesystem;
using engine::platform::Phase;
using engine::platform::Runtime;

std::unique_ptr<engine::render::Renderer> renderer;
bool warmingDrawStates = true;  // some of the screens' draw states are not warm yet
// PNG paths waiting for the next capture. In a headless run a non-empty list is also what makes
// RenderFrame draw.
std::vector<std::string> pendingShots;

// Whether the data folder exists (made when missing) and takes files; one error line when it cannot be made.
bool PrepareDataDir(const fs::path& dir, bool& exists) {
  std::error_code ec, probeEc;
  fs::create_directories(dir, ec);
  exists = fs::is_directory(dir, probeEc);
  if (!exists) {
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    engine::log::Error("data folder {} cannot be created: {}; nothing will be saved", dir.string(), ec.message());
    return false;
  }
  fs::path probe = dir / ".write-test";
  std::ofstream out(probe);
  bool ok = static_cast<bool>(out << "ok");
  out.close();
  fs::remove(probe, ec);
  return ok;
}

// The first ancestor folder of the executable (or of the working folder) that holds `relative`.
fs::path FindUpwards(const fs::path& relative) {
  // Errors land here instead of being thrown. If the link to the executable cannot be read, its
  // start is an empty path and the loop below skips it.
  std::error_code ec;
  std::vector<fs::path> starts = {fs::read_symlink("/proc/self/exe", ec).parent_path(), fs::current_path(ec)};
  for (fs::path dir : starts) {
    for (; !dir.empty(); dir = dir.parent_path()) {
      if (fs::exists(dir / relative, ec)) return dir / relative;
      // The parent of the root is the root itself, so without this the walk would not end.
      if (dir == dir.parent_path()) break;
    }
  }
  return {};
}

// --content DIR|URL, else the generated content found beside or above the executable.
void ResolveContent(const Options& o, EngineSetup& setup) {
  if (o.content.find("://") != std::string::npos) {
    setup.packUrl = o.content;
    // Only the pack is remote: the built-in resources always come with the installed game.
    const fs::path builtin = FindUpwards(fs::path("content") / "builtin");
    if (builtin.empty()) engine::log::Warn("no built-in resources beside the game; icons and pictures stay empty");
    else engine::assets::Resources::Instance().SetRoot(builtin);
    return;
  }
  setup.contentDir = !o.content.empty() ? fs::path(o.content) : FindUpwards("content");
  if (setup.contentDir.empty() || !fs::exists(setup.contentDir / "pack" / "catalog.json")) {
    engine::log::Warn("no generated content found{}{}; run scripts/content to make it",
                      setup.contentDir.empty() ? "" : " in ", setup.contentDir.string());
  }
  if (!setup.contentDir.empty()) {
    setup.packUrl = engine::assets::RemoteCatalog::FileUrl(fs::absolute(setup.contentDir / "pack"));
    engine::assets::Resources::Instance().SetRoot(setup.contentDir / "builtin");
  }
}

void RenderFrame() {
  auto& backend = Runtime::Instance().GetBackend();
  auto size = backend.DrawableSize();
  // The game lays out in the fitted view; the bars beside it are the renderer's.
  const engine::PixelRect view = engine::FitPortrait(size.w, size.h);
  engine::ui::Canvas::SetScreenSize(view.w, view.h);
  if (!renderer) return;
  // Nobody sees a headless frame: draw only the frames a screenshot asks for.
  if (Runtime::Instance().GetOptions().headless && pendingShots.empty() &&
      !engine::services::HasPendingScreenCaptures() && !FrameStatsOn())
    return;
  const auto drawStart = std::chrono::steady_clock::now();
  engine::render::Camera camera;
  engine::Color clear = engine::ui::FindWorldCamera(camera);
  renderer->BeginFrame(size.w, size.h, view, clear);
  renderer->SetWorldCamera(camera);
  engine::ui::DrawScene(*renderer);
  renderer->Flush();
  // Textures read ahead for a coming screen go up in row bands, a few megabytes a frame, so that screen's
  // first frame finds them uploaded and no frame carries a whole sheet; none on a frame whose own drawing
  // was heavy (a screen or an overlay drawn for the first time).
  constexpr double kUploadAfterDrawUnder = 0.002;  // seconds
  constexpr size_t kUploadPerFrame = 8u << 20;     // bytes: about a millisecond of copying on a software GL
  // On a light frame with nothing to upload, one draw state the screens use is warmed instead (the start-up
  // screen's idle frames warm them all), so no screen's first frame waits on the GL compiling its states.
  if (std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count() < kUploadAfterDrawUnder &&
      renderer->UploadQueued(kUploadPerFrame) == 0 && warmingDrawStates)
    warmingDrawStates = renderer->WarmNextDrawState();
  if (FrameStatsOn())
    FrameStatsRecord(engine::SceneManager::Instance().ActiveSceneName(), renderer->Stats(),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count());
}

// The game's captures of this frame: written from the frame just drawn, then told how it went.
void WriteGameCaptures() {
  if (!engine::services::HasPendingScreenCaptures()) return;
  auto requests = engine::services::TakePendingScreenCaptures();
  engine::render::Bitmap bitmap;
  const bool drawn = renderer && renderer->Capture(bitmap);
  if (!drawn) engine::log::Warn("screen capture skipped: nothing was drawn");
  for (auto& r : requests) {
    const bool ok = drawn && bitmap.WritePng(r.file);
    if (r.done) r.done(ok);
  }
}

void WriteScreenshots() {
  WriteGameCaptures();
  if (pendingShots.empty() || !renderer) return;
  engine::render::Bitmap bitmap;
  if (!renderer->Capture(bitmap)) {
    engine::log::Warn("screenshot skipped: nothing was rendered");
  } else {
    for (auto& file : pendingShots) {
      if (bitmap.WritePng(file)) engine::log::Info("screenshot written to {}", file);
      else engine::log::Error("screenshot {} cannot be written", file);
    }
  }
  pendingShots.clear();
}

// The window of the last run (size, position, fullscreen), unless the command line chose a size.
void RestoreWindow(const Options& o, engine::platform::BackendConfig& config) {
  auto& prefs = engine::store::Prefs();
  const int w = prefs.GetInt(SettingsKeys::kWindowWidth), h = prefs.GetInt(SettingsKeys::kWindowHeight);
  if (!o.windowGiven && w >= 100 && h >= 100 && w <= 16384 && h <= 16384) {
    config.width = w;
    config.height = h;
    config.x = prefs.GetInt(SettingsKeys::kWindowX, -1);
    config.y = prefs.GetInt(SettingsKeys::kWindowY, -1);
  }
  if (!o.windowGiven && prefs.GetInt(SettingsKeys::kFullscreen) == 1) config.fullscreen = true;
}

// Stores where the window stands, for the next run.
void RememberWindow() {
  engine::platform::WindowPlacement p;
  if (!Runtime::Instance().GetBackend().GetWindowPlacement(p)) return;
  auto& prefs = engine::store::Prefs();
  if (p.w >= 100 && p.h >= 100) {
    prefs.SetInt(SettingsKeys::kWindowWidth, p.w);
    prefs.SetInt(SettingsKeys::kWindowHeight, p.h);
    if (p.x >= 0 && p.y >= 0) {
      prefs.SetInt(SettingsKeys::kWindowX, p.x);
      prefs.SetInt(SettingsKeys::kWindowY, p.y);
    }
  }
  prefs.SetInt(SettingsKeys::kFullscreen, p.fullscreen ? 1 : 0);
}

}  // namespace

bool StartEngine(const Options& o, EngineSetup& setup, bool scriptShoots) {
  setup.dataDir = o.dataDir.empty() ? engine::paths::DefaultDataDir(kIdentity.dataFolder) : fs::path(o.dataDir);
  bool dataDirExists = false;
  setup.dataDirWritable = PrepareDataDir(setup.dataDir, dataDirExists);
  if (setup.dataDirWritable) engine::log::OpenFile((setup.dataDir / "log.txt").string());

  // A folder that refuses writes still holds the player's progress: the store reads it, keeps
  // changes in memory and says so.
  engine::store::SetPrefs(dataDirExists ? engine::store::PreferenceStore::Open(setup.dataDir / "prefs.sqlite")
                                        : engine::store::PreferenceStore::InMemory());

  engine::platform::BackendConfig config;
  config.title = kIdentity.name;
  config.width = o.width;
  config.height = o.height;
  config.fullscreen = o.fullscreen;
  if (!o.headless) RestoreWindow(o, config);
  config.gles = o.gles;
#ifdef __EMSCRIPTEN__
  config.gles = true;  // WebGL 2 is OpenGL ES 3.0
#endif
  config.headless = o.headless;
  // Headless runs render only when a screenshot is asked for.
  config.wantGl = !o.headless || !o.screenshot.empty() || scriptShoots || !o.frameStats.empty() || !o.frameLog.empty();
  if (!o.frameStats.empty() || !o.frameLog.empty()) FrameStatsOpen(o.frameStats.empty() ? "/dev/null" : o.frameStats);
  if (!o.frameLog.empty()) FrameLogOpen(o.frameLog);
  auto backend = o.headless ? engine::platform::CreateHeadlessBackend() : engine::platform::CreateSdlBackend();
  if (!backend->Init(config)) return false;
  bool hasGl = backend->HasGl();

  engine::platform::Runtime::Options ro;
  ro.headless = o.headless;
  ro.fixedDt = o.dt;
  ro.dtJitter = o.dtJitter;
  ro.seed = o.seed;
  ro.maxSeconds = o.maxSeconds;
  auto& rt = Runtime::Instance();
  rt.Init(std::move(backend), ro);

  renderer = std::make_unique<engine::render::Renderer>(hasGl ? engine::render::Renderer::Backend::Gl
                                                              : engine::render::Renderer::Backend::Null);
  if (!renderer->Ok()) {
    engine::log::Error("renderer cannot start; continuing without drawing");
    renderer = std::make_unique<engine::render::Renderer>(engine::render::Renderer::Backend::Null);
  }
  // Whole frames unless asked: with software GL the copies to and from the kept view make the frame
  // thread wait for the rasterizer, so frames come less evenly (interval p95 x1.16 in the hub, x1.38
  // in a battle, measured side by side) although the process spends less CPU on them (x0.6). The page
  // has not tried it against its canvas's read-back.
#ifdef __EMSCRIPTEN__
  renderer->SetPartialRedraw(false);
#else
  renderer->SetPartialRedraw(o.partialRedraw);
#endif

  // Outside services. Headless runs record shares and web addresses instead of opening them.
  auto sinceStart = [] { return Runtime::Instance().Time().realTime; };
  engine::services::SetAnalytics(std::make_unique<engine::services::JsonlAnalytics>(setup.dataDir, sinceStart));
#ifdef __EMSCRIPTEN__
  const bool desktopServices = false;  // the page has no programs to hand pictures or addresses to
#else
  const bool desktopServices = !o.headless;
#endif
  if (desktopServices) {
    engine::services::SetShareSheet(std::make_unique<engine::services::DesktopShareSheet>(
        engine::services::PicturesFolder(), kIdentity.name + std::string("-")));
    engine::services::SetUrlOpener(std::make_unique<engine::services::DesktopUrlOpener>());
    engine::services::SetScreenResolutionHandler(
        [](int w, int h) { return Runtime::Instance().GetBackend().SetWindowSize(w, h); });
  }
  engine::net::Http().SetOffline(o.offline);
  // Every wait on the network runs on the engine's clock (virtual in headless runs): time-outs,
  // the catalog's retries and the bounds callers set on the catalog's clock.
  auto engineClock = [] { return Runtime::Instance().Time().realTime; };
  engine::net::Http().SetClock(engineClock);
  engine::services::Device().version = BEATBOUT_VERSION;
  engine::services::Device().persistentDataPath = setup.dataDir;

  ResolveContent(o, setup);
  setup.settingsDir = FindUpwards("resources/settings");
  engine::assets::CatalogOptions catalog;
  catalog.baseUrl = setup.packUrl;
  catalog.cacheDir = setup.dataDir / "cache";
  catalog.clock = engineClock;
  // Headless runs step a virtual clock: local reads, hashes and decodes finish in step with it.
  engine::SetLockstep(o.headless);
  engine::assets::SetCatalog(std::make_unique<engine::assets::RemoteCatalog>(catalog, &engine::net::Http()));
  auto ads = std::make_unique<engine::services::HouseAds>(
      engine::services::HouseAdsConfig::Load(setup.settingsDir / "ads.json"));
  ads->SetFallbackTitle(kIdentity.name);
  engine::services::SetAdMediation(std::move(ads));

  engine::audio::AudioConfig audio;
  audio.useVirtualDevice = o.headless;
  // The card's callbacks are stamped on the clock key presses are stamped on.
  audio.clock = [] { return Runtime::Instance().GetBackend().RealTime(); };
  engine::sound::SetAudioSystem(std::make_unique<engine::audio::AudioSystem>(audio));
  if (!o.timingLog.empty()) battle::SetTimingLogPath(o.timingLog);

  if (FrameStatsOn()) rt.AddHook(Phase::FrameStart, FrameStatsFrameStart);
  engine::loop::FrameHookOptions frame;
  frame.waitForTransfers = o.headless;
  frame.render = RenderFrame;
  frame.captures = WriteScreenshots;
  frame.sceneLoaded = [](const std::string&) { FrameStatsSceneLoaded(); };
  engine::loop::InstallFrameHooks(rt, std::move(frame));
  if (FrameStatsOn()) rt.AddHook(Phase::EndOfFrame, FrameStatsFrameEnd);  // after the end-of-frame work
  rt.AddHook(Phase::Pause, [] {
    RememberWindow();
    engine::store::Prefs().Commit();
    engine::platform::PersistFiles();
  });
  rt.AddHook(Phase::Quit, [] {
    RememberWindow();
    engine::store::Prefs().Commit();
  });
  return true;
}

bool QueueScreenshot(const std::string& file) {
  // The Null backend yields no picture, so the caller is told at once instead of waiting for a
  // file.
  if (!renderer || renderer->GetBackend() == engine::render::Renderer::Backend::Null) return false;
  pendingShots.push_back(file);
  return true;
}

void RenderNow() {
  // Queue a shot before calling this: with an empty list a headless RenderFrame returns without
  // drawing.
  RenderFrame();
  if (renderer) {
    const auto& stats = renderer->Stats();
    engine::log::Info("frame: {} draw calls, {} quads, {} items", stats.drawCalls, stats.quads, stats.items);
  }
  WriteScreenshots();
}

bool StopEngine() {
  FrameStatsClose();
  auto& prefs = engine::store::Prefs();
  const size_t unsaved = prefs.Commit() ? 0 : prefs.PendingChanges();
  if (unsaved > 0)
    engine::log::Error("preference store {}: the last {} changes could not be written at quit and are lost",
                       prefs.File().string(), unsaved);
  // Scene objects and the renderer release GL resources while the context still exists.
  engine::SceneManager::Instance().Shutdown();
  engine::frame::DestroyPending();
  renderer.reset();
  engine::sound::SetAudioSystem(nullptr);
  engine::services::SetAdMediation(nullptr);
  engine::assets::SetCatalog(nullptr);
  engine::services::SetAnalytics(nullptr);
  Runtime::Instance().Shutdown();
  return unsaved == 0;
}

}  // namespace app
