// 5,000 moving sprites per frame at 1080x1920: frames per second and draw calls.
//
//   build/bench/tests/bench/render/bench_render                 offscreen driver, into an FBO
//   build/bench/tests/bench/render/bench_render --gles          the same on OpenGL ES 3.0
//   xvfb-run -a -s '-screen 0 1080x1920x24' build/bench/tests/bench/render/bench_render --window
//                                                               also into a real window, with swaps
//
// Cases side by side: the GL frame from one atlas (one draw call), the same with the character
// shader, the worst case where two atlases alternate in sort order (a draw call per sprite), and
// the CPU part alone (Null backend: submit, sort, batch).
#include "engine/render/Material.h"
#include "support/AtlasXml.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureAtlas.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

constexpr int kWidth = 1080, kHeight = 1920, kSprites = 5000;

SDL_Window* window = nullptr;
bool windowMode = false;
std::unique_ptr<Renderer> renderer;
std::unique_ptr<RenderTarget> target;
std::shared_ptr<TextureAtlas> atlasA, atlasB;

// A 256x256 atlas of sixteen 64x64 arrows (disc + stem) in different colours.
std::shared_ptr<TextureAtlas> MakeAtlas(int seed) {
  Bitmap image(256, 256, {0, 0, 0, 0});
  for (int i = 0; i < 16; ++i) {
    int ox = (i % 4) * 64, oy = (i / 4) * 64;
    Rgba8 c{uint8_t(60 + 12 * i), uint8_t(255 - 10 * i), uint8_t(seed ? 80 : 200), 255};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        float dx = float(x) - 31.5f, dy = float(y) - 24.f;
        bool disc = dx * dx + dy * dy < 22 * 22, stem = std::abs(dx) < 7 && y > 24 && y < 62;
        if (disc || stem) image.Set(ox + x, oy + y, c);
      }
  }
  const std::string xml = testsupport::AtlasXml("bench.png", testsupport::FramesInAGrid("arrow", 16, 4, 64));
  return TextureAtlas::ParseXml(xml, Texture::FromBitmap(image, "bench"), "bench", 100.f);
}

// One frame's worth of sprites `px` pixels wide; `frame` moves them. Alternating atlases when
// `interleave`.
void SubmitSprites(Renderer& r, int frame, bool interleave, const Material* material, int px) {
  r.SetWorldCamera({{0, 0}, 9.6f});  // 100 px per unit: frames are 64 px at scale 1
  const Vec2 scale{float(px) / 64.f, float(px) / 64.f};
  for (int i = 0; i < kSprites; ++i) {
    const TextureAtlas& atlas = (interleave && (i & 1)) ? *atlasB : *atlasA;
    float x = -5.4f + float((i * 37 + frame * 3) % 1080) / 100.f;
    float y = -9.6f + float((i * 53 + frame * 5) % 1920) / 100.f;
    r.Submit(QuadCmd{.sprite = &atlas.Frames()[size_t(i % 16)],
                     .transform = Transform2D({x, y}, float((i + frame) % 360), scale),
                     .material = material,
                     .sort = {0, i}});
  }
}

void Run(benchmark::State& state, bool interleave, const Material* material, bool toWindow) {
  int frame = 0;
  for (auto _ : state) {
    if (toWindow) renderer->BeginFrame(kWidth, kHeight, Color{0.08f, 0.06f, 0.2f, 1});
    else renderer->BeginFrame(*target, Color{0.08f, 0.06f, 0.2f, 1});
    SubmitSprites(*renderer, frame++, interleave, material, int(state.range(0)));
    renderer->Flush();
    if (toWindow) SDL_GL_SwapWindow(window);
    else glFinish();  // count the GPU work in the frame
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = renderer->Stats().drawCalls;
}

void BM_Sprites_Fbo(benchmark::State& state) { Run(state, false, nullptr, false); }
void BM_Sprites_CharacterShader_Fbo(benchmark::State& state) {
  static Material character("character");
  Run(state, false, &character, false);
}
void BM_Sprites_AlternatingAtlases_Fbo(benchmark::State& state) { Run(state, true, nullptr, false); }
void BM_Sprites_Window(benchmark::State& state) { Run(state, false, nullptr, true); }

void BM_Sprites_CpuOnly(benchmark::State& state) {
  Renderer cpu(Renderer::Backend::Null);
  int frame = 0;
  for (auto _ : state) {
    cpu.BeginFrame(kWidth, kHeight);
    SubmitSprites(cpu, frame++, false, nullptr, int(state.range(0)));
    cpu.Flush();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = cpu.Stats().drawCalls;
}

}  // namespace

int main(int argc, char** argv) {
  bool gles = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) windowMode = true;
    else if (std::strcmp(argv[i], "--gles") == 0) gles = true;
    else args.push_back(argv[i]);
  }
  if (!windowMode) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window = SDL_CreateWindow("render bench", 0, 0, kWidth, kHeight,
                            SDL_WINDOW_OPENGL | (windowMode ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN));
  SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!gl) {
    std::fprintf(stderr, "no GL context: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);  // unsupported under Xvfb/GLX, where there is no vsync anyway
  renderer = std::make_unique<Renderer>(Renderer::Backend::Gl);
  target = RenderTarget::Create(kWidth, kHeight);
  atlasA = MakeAtlas(0);
  atlasB = MakeAtlas(1);
  if (!renderer->Ok() || !target || !atlasA || !atlasB) return 1;
  std::fprintf(stderr, "context: %s\n",
               glGetString(GL_VERSION) ? reinterpret_cast<const char*>(glGetString(GL_VERSION)) : "?");

  // The argument is the sprite size in pixels: llvmpipe's frame time follows the pixels filled.
  auto add = [](const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)->Arg(16)->Arg(64)->UseRealTime()->Unit(benchmark::kMillisecond);
  };
  add("Sprites5000/Fbo", BM_Sprites_Fbo);
  add("Sprites5000/CharacterShader/Fbo", BM_Sprites_CharacterShader_Fbo);
  add("Sprites5000/AlternatingAtlases/Fbo", BM_Sprites_AlternatingAtlases_Fbo);
  add("Sprites5000/CpuOnly", BM_Sprites_CpuOnly);
  if (windowMode) add("Sprites5000/Window", BM_Sprites_Window);

  int n = int(args.size());
  benchmark::Initialize(&n, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  target.reset();
  renderer.reset();
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
