#pragma once
// Executes a DrawPlan with OpenGL 3.3 core / ES 3.0: uploads textures on first use, compiles
// shaders on first use, one vertex and one index upload per frame, one glDrawElements per op.
#include "engine/render/detail/DrawPlan.h"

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
  void Execute(const DrawPlan& plan);

 private:
  struct State;
  std::unique_ptr<State> s_;
  bool ok_ = false;
};

}  // namespace engine::render::detail
