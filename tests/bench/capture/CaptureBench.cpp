// The 1,600-copy crowd of "VideoCapXXDelay" frame by frame, on the runtime's frame with the engine's
// frame hooks and the headless backend, drawing every frame into an offscreen framebuffer at 1080x1920 (the
// offscreen SDL driver, Mesa's software GL). Each copy is an animated character with its own audio
// source on the song's vocal clip, mixed by the virtual device on the frame thread as a headless
// run mixes it. Reported per frame over four seconds of the wave (median, 95th percentile, worst):
//   frame_cpu   CPU time of the frame thread for the whole frame (update, mix, submit, GL calls)
//   mix_cpu     of that, the frame's time phase: the mixer's share (one frame of audio: 800 frames at
//               48 kHz) and the clocks
//   wall        wall time of the frame including glFinish (the software GPU's rasterising on its
//               own threads)
// and the draw calls, copies shown and voices sounding at the wave's peak.
//
//   cmake --preset bench && cmake --build --preset bench --target bench_capture
//   build/bench/tests/bench/capture/bench_capture [--content DIR] [--copies N]
// DIR is the generated content (default: content/ of the source tree); the song is the built-in
// "coward".
#include "support/FrameHarness.h"
#include "engine/assets/RemoteCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Lockstep.h"
#include "engine/platform/Runtime.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "game/capture/CaptureNames.h"
#include "game/capture/CaptureScenes.h"
#include "game/capture/VideoCapXXDelay.h"
#include "game/content/ContentLoaders.h"
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Phase = platform::Phase;

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + ts.tv_nsec * 1e-6;
}

double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Stats {
  double median = 0, p95 = 0, worst = 0;
};
Stats Summarise(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)], v.back()};
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path content = std::filesystem::path(BEATBOUT_SOURCE_DIR) / "content";
  int copies = 1600;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--content") == 0) content = argv[++i];
    else if (std::strcmp(argv[i], "--copies") == 0) copies = std::atoi(argv[++i]);
  }
  if (!std::filesystem::is_directory(content / "builtin")) {
    std::fprintf(stderr, "no generated content in %s (scripts/content, or --content DIR)\n", content.c_str());
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  store::SetPrefs(store::PreferenceStore::InMemory());
  assets::Resources::Instance().SetRoot(content / "builtin");
  SetLockstep(true);
  sound::SetAudioSystem(std::make_unique<audio::AudioSystem>(audio::AudioConfig{true}));
  ui::Canvas::SetScreenSize(1080, 1920);

  std::unique_ptr<render::Renderer> rendererPtr;
  std::unique_ptr<render::RenderTarget> target;
  testsupport::FrameHarness::Setup setup;
  setup.backend.width = 1080;
  setup.backend.height = 1920;
  setup.backend.wantGl = true;
  setup.render = [&] {
    if (!rendererPtr) return;  // the harness's first frame comes before the renderer
    render::Camera camera;
    const Color clear = ui::FindWorldCamera(camera);
    rendererPtr->BeginFrame(*target, clear);
    rendererPtr->SetWorldCamera(camera);
    ui::DrawScene(*rendererPtr);
    rendererPtr->Flush();
  };
  testsupport::FrameHarness harness(std::move(setup));
  if (!harness.HasGl()) {
    std::fprintf(stderr, "no GL context on the offscreen driver\n");
    return 1;
  }
  rendererPtr = std::make_unique<render::Renderer>(render::Renderer::Backend::Gl);
  render::Renderer& renderer = *rendererPtr;
  target = render::RenderTarget::Create(1080, 1920);
  if (!renderer.Ok() || !target) return 1;

  // The mixer's share: the frame's time phase, from its start to the end of the engine's clock and
  // mixer hook (the clocks take next to nothing of it).
  double mixMs = 0, timeStart = 0;
  harness.Hook(Phase::FrameStart, [&] { timeStart = ThreadCpuMs(); });
  harness.Hook(Phase::Time, [&] { mixMs = ThreadCpuMs() - timeStart; });

  // One frame of the run loop: the headless backend's virtual clock moves by 1/60 s first.
  auto step = [&harness] { harness.Frame(); };

  ModsConfig::ClearActive();
  ModsConfig::AddMod("Alphabet");
  GameConfig::SelectingSongId = {0, 0};  // "coward", built in
  CreateContentLoaders();
  RegisterCaptureScenes();
  VideoCapXXDelay::number = copies;
  SceneManager::Instance().LoadScene(capturenames::kVideoCapXXDelay);
  const double loadStart = WallMs();
  VideoCapXXDelay* cap = nullptr;
  for (int f = 0; f < 600 && !(cap && cap->loaded); ++f) {
    step();
    if (Node* n = SceneManager::Instance().Find(capturenames::kController)) cap = n->GetComponent<VideoCapXXDelay>();
  }
  if (!cap || !cap->loaded || cap->items.empty()) {
    std::fprintf(stderr, "the crowd did not load\n");
    return 1;
  }
  const double loadMs = WallMs() - loadStart;

  std::vector<double> cpu, mix, wall;
  int peakShown = 0, peakVoices = 0, drawCalls = 0, peakDrawCalls = 0;
  const int frames = 240;  // the wave: copies appear over 3 s and sing a phrase of up to 2 s
  for (int f = 0; f < frames; ++f) {
    const double c0 = ThreadCpuMs(), w0 = WallMs();
    step();
    cpu.push_back(ThreadCpuMs() - c0);
    glFinish();
    wall.push_back(WallMs() - w0);
    mix.push_back(mixMs);
    int shown = 0;
    for (auto* item : cap->items) shown += item->Shown() ? 1 : 0;
    drawCalls = renderer.Stats().drawCalls;
    if (shown > peakShown) {
      peakShown = shown;
      peakDrawCalls = drawCalls;
    }
    peakVoices = std::max(peakVoices, sound::System().GetMixer().PlayingVoices());
  }
  const Stats c = Summarise(cpu), m = Summarise(mix), w = Summarise(wall);
  const size_t worstFrame = size_t(std::max_element(cpu.begin(), cpu.end()) - cpu.begin());
  const double periodMs = 1000.0 / 60;
  std::printf("VideoCapXXDelay, %d copies of %s, 1080x1920 into an FBO (%s)\n", int(cap->items.size()),
              cap->content.dadName.c_str(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  std::printf("  scene load        %.0f ms\n", loadMs);
  std::printf("  frame_cpu  ms     median %.2f  p95 %.2f  worst %.2f (frame %zu of %d)\n", c.median, c.p95, c.worst,
              worstFrame, frames);
  std::printf(
      "  mix_cpu    ms     median %.2f  p95 %.2f  worst %.2f  (%.1f %% of the frame's audio at the median, %.1f %% "
      "worst)\n",
      m.median, m.p95, m.worst, 100 * m.median / periodMs, 100 * m.worst / periodMs);
  std::printf("  wall       ms     median %.2f  p95 %.2f  worst %.2f  (with glFinish)\n", w.median, w.p95, w.worst);
  std::printf("  draw calls        %d with the most copies shown (%d); %d voices sounding at most\n", peakDrawCalls,
              peakShown, peakVoices);
  std::fflush(stdout);
  SceneManager::Instance().Shutdown();
  frame::DestroyPending();
  target.reset();
  rendererPtr.reset();  // GL objects go while the context exists
  return 0;
}
