/*
 * Sets up OpenGL once per process for the render tests and gives each fixture test its own
 * renderer and offscreen target. The first call to Shared() does the set-up and leaves either a
 * current context or an error text, which EnsureGlContext reports. SetUp asks for that context
 * before it builds the renderer and target. A test then submits its draws between Begin and End,
 * and End flushes them before reading the target.
 */
#include "GlTestContext.h"

#include "engine/render/GlInfo.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>

namespace rtest {
namespace {

struct Context {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool gles = false;
  std::string error;
};

Context& Shared() {
  static Context ctx;
  static std::once_flag once;
  // A failed set-up isn't tried again: its early return still counts as the one call, so later
  // tests get the same error.
  std::call_once(once, [] {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* es = std::getenv("BEATBOUT_TEST_GLES");
    ctx.gles = es && std::string(es) == "1";
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      ctx.error = std::string("SDL_Init: ") + SDL_GetError();
      return;
    }
    // SDL applies these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        ctx.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, ctx.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    ctx.window = SDL_CreateWindow("render test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!ctx.window) {
      ctx.error = std::string("SDL_CreateWindow: ") + SDL_GetError();
      return;
    }
    ctx.gl = SDL_GL_CreateContext(ctx.window);
    if (!ctx.gl) {
      ctx.error = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
      return;
    }
    SDL_GL_MakeCurrent(ctx.window, ctx.gl);
    if (gl::IsGles() != ctx.gles) ctx.error = "the context is not of the requested kind";
  });
  return ctx;
}

}  // namespace

bool EnsureGlContext(std::string& error) {
  Context& ctx = Shared();
  error = ctx.error;
  return ctx.error.empty();
}

bool UsingGles() { return Shared().gles; }

LogLines::LogLines() {
  // The listener holds this object's address, so the destructor has to remove it.
  log::SetListener([this](log::Level level, std::string_view line) {
    if (level >= log::Level::Warn) lines_.emplace_back(line);
  });
}

LogLines::~LogLines() { log::SetListener({}); }

std::shared_ptr<Texture> SolidTexture(int w, int h, Rgba8 c) {
  Bitmap b(w, h, c);
  return Texture::FromBitmap(std::move(b), "solid");
}

bool Near(Rgba8 a, Rgba8 b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
         std::abs(a.a - b.a) <= tol;
}

std::string Str(Rgba8 c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) +
         ")";
}

void GlTest::SetUp() {
  std::string error;
  ASSERT_TRUE(EnsureGlContext(error)) << error;
  renderer = std::make_unique<Renderer>(Renderer::Backend::Gl);
  ASSERT_TRUE(renderer->Ok());
  target = RenderTarget::Create(kSize, kSize);
  ASSERT_NE(target, nullptr);
}

void GlTest::TearDown() {
  target.reset();
  renderer.reset();
}

void GlTest::Begin(Color clear) {
  renderer->BeginFrame(*target, clear);
  // Centre (64, 64) with 64 units to each edge spans 0..128, matching the target's pixels.
  renderer->SetWorldCamera({{kSize / 2.f, kSize / 2.f}, kSize / 2.f});
}

Bitmap GlTest::End() {
  renderer->Flush();
  Bitmap b;
  EXPECT_TRUE(target->Read(b));
  return b;
}

}  // namespace rtest
