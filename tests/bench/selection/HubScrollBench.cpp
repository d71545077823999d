// The selection hub at 1080x1920 with the strip of POPULAR (eleven mods) and Sonic's fifteen songs:
// one whole frame of the runtime (input, update, sequences, tweens, drawing into an offscreen target
// on the GL of the offscreen video driver, glFinish) at rest, while the song list is dragged, and while the mod
// strip is dragged. The ratio of the scrolling frames to the resting one is the figure; the time of
// a frame against the 16.7 ms of 60 frames per second says whether the hub keeps up.
// The shop: the frame in which a tap on the top bar's shop button opens it, the first time and again,
// against the same 16.7 ms; the counters give the frame thread's CPU time of that frame and of the
// next one (which builds the live stage behind the card), in milliseconds.
//
//   build/bench/tests/bench/selection/bench_selectmod [generated content folder]
// Without a folder the small content of the tests is made in a temporary folder (no pictures, so
// the interface falls back to the pictures drawn in code).
#include "engine/assets/RemoteCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/platform/Backend.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"
#include "game/selection/SelectModScene.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/StartSceneController.h"
#include "support/FrameHarness.h"
#include "unit/game/selection/HubContent.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<render::Renderer> renderer;
std::unique_ptr<render::RenderTarget> target;

std::unique_ptr<testsupport::FrameHarness> frames;

// Draws the frame into the target and waits for the GL to finish it.
void Draw() {
  if (!renderer) return;  // the harness's first frame comes before the renderer
  render::Camera camera;
  const Color clear = ui::FindWorldCamera(camera);
  renderer->BeginFrame(*target, clear);
  renderer->SetWorldCamera(camera);
  ui::DrawScene(*renderer);
  renderer->Flush();
  glFinish();
}

// One frame of 1/60 s; `events` are stamped at its start.
void Frame(std::vector<input::InputEvent> events = {}) {
  for (auto& e : events) {
    e.time = frames->Now() + testsupport::FrameHarness::kDt;
    frames->Inject(std::move(e));
  }
  frames->Frame();
}

input::InputEvent Pointer(input::EventType type, Vec2 p) {
  input::InputEvent e;
  e.type = type;
  e.position = p;
  return e;
}

Vec2 CentreOf(const char* node) {
  return SceneManager::Instance().Find(node)->GetComponent<ui::RectTransform>()->CanvasCenter();
}

// A drag that never ends: held down, moved 40 units a frame, turning back every 12 frames.
void Scrolling(benchmark::State& state, const char* view, Vec2 axis) {
  const Vec2 centre = CentreOf(view);
  Frame({Pointer(input::EventType::PointerDown, centre)});
  Vec2 at = centre;
  int step = 0;
  for (auto _ : state) {
    at += axis * (step++ % 24 < 12 ? 40.f : -40.f);
    Frame({Pointer(input::EventType::PointerMove, at)});
  }
  Frame({Pointer(input::EventType::PointerUp, at)});
  state.counters["draw_calls"] = static_cast<double>(renderer->Stats().drawCalls);
}

void BM_HubAtRest(benchmark::State& state) {
  for (auto _ : state) Frame();
  state.counters["draw_calls"] = static_cast<double>(renderer->Stats().drawCalls);
}
void BM_HubScrollingSongs(benchmark::State& state) { Scrolling(state, "SongScroll", {0, 1}); }
void BM_HubScrollingMods(benchmark::State& state) { Scrolling(state, "ModScroll", {-1, 0}); }

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One opening: pressed in an untimed frame, released (the click opens the panel) in the timed one;
// the next frame and the closing are untimed.
void OpenShopOnce(benchmark::State& state, double& opening, double& next) {
  const Vec2 button = CentreOf("ShopButton");
  state.PauseTiming();
  Frame({Pointer(input::EventType::PointerDown, button)});
  state.ResumeTiming();
  const double t0 = ThreadCpuMs();
  Frame({Pointer(input::EventType::PointerUp, button)});
  const double t1 = ThreadCpuMs();
  state.PauseTiming();
  Frame();
  opening += t1 - t0;
  next += ThreadCpuMs() - t1;
  Node* panel = SceneManager::Instance().Find("ShopPanel");
  if (!panel || !panel->ActiveSelf()) state.SkipWithError("the tap did not open the shop");
  if (panel) panel->SetActive(false);
  Frame();
  state.ResumeTiming();
}
void ShopOpenings(benchmark::State& state) {
  double opening = 0, next = 0;
  for (auto _ : state) OpenShopOnce(state, opening, next);
  const auto n = static_cast<double>(state.iterations());
  state.counters["opening_frame_cpu_ms"] = opening / n;
  state.counters["next_frame_cpu_ms"] = next / n;
}
void BM_ShopFirstOpening(benchmark::State& state) { ShopOpenings(state); }
void BM_ShopOpening(benchmark::State& state) { ShopOpenings(state); }

BENCHMARK(BM_HubAtRest)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_HubScrollingSongs)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_HubScrollingMods)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ShopFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShopOpening)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path temp = fs::temp_directory_path() / ("beatbout-bench-selectmod-" + std::to_string(::getpid()));
  hub_test::HubContent content;
  if (argc > 1 && argv[1][0] != '-') {
    content.root = argv[1];
  } else {
    content.root = temp / "content";
    content.Make();
  }
  testsupport::FrameHarness::Setup setup;
  setup.backend.width = 270;
  setup.backend.height = 480;
  setup.backend.wantGl = true;
  setup.render = Draw;
  frames = std::make_unique<testsupport::FrameHarness>(std::move(setup));
  if (!frames->HasGl()) {
    std::fprintf(stderr, "bench_selectmod: no GL context\n");
    return 1;
  }
  renderer = std::make_unique<render::Renderer>(render::Renderer::Backend::Gl);
  target = render::RenderTarget::Create(1080, 1920);
  ui::Canvas::SetScreenSize(1080, 1920);
  store::SetPrefs(store::PreferenceStore::InMemory());
  assets::Resources::Instance().SetRoot(content.Builtin());
  assets::CatalogOptions catalog;
  catalog.baseUrl = assets::RemoteCatalog::FileUrl(content.PackDir());
  catalog.cacheDir = temp / "cache";
  catalog.syncFiles = false;
  assets::SetCatalog(std::make_unique<assets::RemoteCatalog>(catalog, &net::Http()));

  ModsConfig::ClearActive();
  for (const char* mod : {"Alphabet", "Door", "BanBan"}) ModsConfig::AddMod(mod);
  ModsConfig::AddModDefault();
  StartSceneController::WriteCatalogUnlocks();
  GameConfig::SelectingSongId = {7, 0};  // Sonic
  SceneLoader::CreateIn(SceneManager::Instance().Persistent());
  RegisterSelectModHub();
  SceneManager::Instance().LoadScene("SelectMod");
  for (int i = 0; i < 180; ++i) Frame();  // the first selection loads (or fails) and settles

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  SceneManager::Instance().Shutdown();
  assets::SetCatalog(nullptr);
  renderer.reset();
  target.reset();
  frames.reset();
  std::error_code ec;
  fs::remove_all(temp, ec);
  return 0;
}
