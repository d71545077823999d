#pragma once
// Test support: one hidden SDL window with a GL context per test process (OpenGL 3.3 core, or
// OpenGL ES 3.0 when BEATBOUT_TEST_GLES=1), a fixture that renders into a 128x128 offscreen
// target where one world unit is one pixel (origin bottom-left), and a log-line collector.
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rtest {

using namespace engine;
using namespace engine::render;

// Creates the window and context on first use; answers false with the reason in `error`.
bool EnsureGlContext(std::string& error);
bool UsingGles();

// Collects log lines at Warn and above while alive.
class LogLines {
 public:
  LogLines();
  ~LogLines();
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// A solid-colour RGBA texture (straight alpha).
std::shared_ptr<Texture> SolidTexture(int w, int h, Rgba8 c);

bool Near(Rgba8 a, Rgba8 b, int tolerance = 3);
std::string Str(Rgba8 c);

class GlTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 128;
  void SetUp() override;
  void TearDown() override;
  // Starts a frame on the target with the unit-per-pixel world camera.
  void Begin(Color clear = Color::Black());
  // Flushes and reads the target back.
  Bitmap End();
  // Pixel at (x, y) counted from the bottom-left, like world units.
  static Rgba8 Px(const Bitmap& b, int x, int y) { return b.At(x, b.height - 1 - y); }

  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<RenderTarget> target;
};

}  // namespace rtest
