#pragma once
// An offscreen framebuffer (FBO) with an RGBA8 colour texture and a depth-stencil buffer, for
// headless rendering, screenshots and golden-image tests: pixels drawn into an FBO are the same
// under Xvfb and the offscreen driver. Needs a current GL context to create and to destroy.
#include "engine/render/Bitmap.h"

#include <memory>

namespace engine::render {

class RenderTarget {
 public:
  // nullptr and one log line when the framebuffer cannot be completed.
  static std::unique_ptr<RenderTarget> Create(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  unsigned Framebuffer() const { return fbo_; }
  unsigned ColorTexture() const { return color_; }
  // Reads the colour buffer into `out`, top row first.
  bool Read(Bitmap& out) const;

 private:
  RenderTarget() = default;
  int width_ = 0, height_ = 0;
  unsigned fbo_ = 0, color_ = 0, depthStencil_ = 0;
};

namespace gl {
// Reads `width` x `height` pixels of framebuffer `fbo` (0: the window's) into `out`, top row first.
bool ReadFramebuffer(unsigned fbo, int width, int height, Bitmap& out);
}  // namespace gl

}  // namespace engine::render
