#pragma once
// Executes a DrawPlan with OpenGL 3.3 core / ES 3.0: uploads textures on first use (or ahead, in row bands), compiles
// shaders on first use, one vertex and one index upload per frame, one glDrawElements per op.
#include "engine/render/detail/DrawPlan.h"

#include <cstddef>
#include <memory>

namespace engine::render {
struct Shader;
}

namespace engine::render::detail {

class GlBackend {
 public:
  GlBackend();
  ~GlBackend();
  bool Ok() const { return ok_; }
  bool Prepare(const std::shared_ptr<const Shader>& shader);
  bool Upload(Texture& texture);
  // The next rows of a texture that fit in `maxBytes` (coverage pages whole); a texture not begun yet
  // only when all of it fits or when `first` (then one row, or the page, at least). `done`: nothing is
  // left to send. Answers the bytes sent.
  size_t UploadPart(Texture& texture, size_t maxBytes, bool first, bool& done);
  void Execute(const DrawPlan& plan);
  // Draws one more of the screens' draw states with nothing to write, so its first real draw compiles
  // nothing; false once all are warm.
  bool WarmNext();

 private:
  struct State;
  std::unique_ptr<State> s_;
  bool ok_ = false;
};

}  // namespace engine::render::detail
