#pragma once
// The ordered list of GL operations a flush performs, planned on the CPU (sorting, batching and
// the stencil bits of masks), so the GL and Null backends count the same draw calls.
#include "engine/render/detail/Mesh.h"

#include <cstdint>
#include <vector>

namespace engine::render {
class Texture;
class Material;
}  // namespace engine::render

namespace engine::render::detail {

struct Scissor {
  int x, y, w, h;  // pixels, GL's bottom-left origin
  friend bool operator==(const Scissor&, const Scissor&) = default;
};

struct DrawOp {
  enum class Kind : uint8_t { ClearStencilBit, MaskShape, Draw };
  Kind kind = Kind::Draw;
  uint8_t testBit = 0;   // fragments need this stencil bit set (0: no test)
  uint8_t writeBit = 0;  // ClearStencilBit / MaskShape: the bit cleared or written
  bool opaque = false;   // Draw: every fragment has alpha 1, so it draws with blending off
  int scissor = -1;      // index into DrawPlan::scissors, -1: none
  Texture* texture = nullptr;
  const Material* material = nullptr;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct DrawPlan {
  int targetFbo = 0;
  int width = 0, height = 0;              // the view drawn into
  int viewX = 0, viewY = 0;               // its lower-left corner in the target (GL pixels, y up)
  int targetWidth = 0, targetHeight = 0;  // the whole target; outside the view it is cleared black
  Color clear;
  const std::vector<Vertex>* vertices = nullptr;
  std::vector<uint32_t> indices;  // in draw order
  std::vector<Scissor> scissors;
  std::vector<DrawOp> ops;
  // Redrawing only what changed. Capture: the frame is drawn whole, then the view is copied into
  // the kept picture. Partial: the kept picture (the last frame) is copied onto the view; then,
  // pass by pass, the box `redraws[p]` (view pixels, GL's bottom-left origin) is cleared and the
  // ops up to `passEnds[p]` draw inside it; then the boxes are copied into the kept picture.
  enum class Kept : uint8_t { None, Capture, Partial };
  Kept kept = Kept::None;
  std::vector<Scissor> redraws;
  std::vector<uint32_t> passEnds;
};

}  // namespace engine::render::detail
