/*
 * Creates off-screen framebuffers, each with a colour texture and a depth-stencil buffer, and
 * copies framebuffer pixels back into bitmaps. Read passes the target's own framebuffer to
 * gl::ReadFramebuffer, which takes any framebuffer id and turns the rows top first. Both creation
 * and reading put the earlier framebuffer binding back. Everything here, the destructor included,
 * needs the GL context to be current.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height) {
  if (width <= 0 || height <= 0) {
    log::Error("render target {}x{}: size must be positive", width, height);
    return nullptr;
  }
  std::unique_ptr<RenderTarget> t(new RenderTarget());
  t->width_ = width;
  t->height_ = height;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &t->color_);
  glBindTexture(GL_TEXTURE_2D, t->color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has a single level, and GL's default minifying filter expects mipmaps; without
  // this line it would be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t->depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, t->depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &t->fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->depthStencil_);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Restored before the status is examined, so the failure path leaves the caller's binding intact
  // too.
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::Error("render target {}x{} is incomplete (status 0x{:x})", width, height, status);
    return nullptr;  // the destructor releases what was made
  }
  return t;
}

RenderTarget::~RenderTarget() {
  // Ids still at zero were never created, as when Create fails early.
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  if (color_) glDeleteTextures(1, &color_);
}

bool RenderTarget::Read(Bitmap& out) const { return gl::ReadFramebuffer(fbo_, width_, height_, out); }

namespace gl {

bool ReadFramebuffer(unsigned fbo, int width, int height, Bitmap& out) {
  if (width <= 0 || height <= 0) return false;
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  // Makes GL pack rows without gaps, as Bitmap stores them. An alignment of 8 would pad a row 3
  // pixels wide from 12 to 16 bytes and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The old contents of out are replaced here, even if the read then fails.
  out = Bitmap(width, height);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
  // GL rows start at the bottom; bitmaps start at the top.
  const size_t stride = size_t(width) * 4;
  std::vector<uint8_t> row(stride);
  // Swaps rows from the outside in; with height 5, rows 0 and 4 then 1 and 3 change places and row
  // 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &out.pixels[size_t(y) * stride];
    uint8_t* b = &out.pixels[size_t(height - 1 - y) * stride];
    std::memcpy(row.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, row.data(), stride);
  }
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    log::Error("reading {}x{} pixels of framebuffer {} failed: GL error 0x{:x}", width, height, fbo, err);
    return false;
  }
  return true;
}

}  // namespace gl
}  // namespace engine::render
