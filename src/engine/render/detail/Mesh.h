#pragma once
// Geometry the renderer batches: vertices in clip space (transformed on the CPU, so items of any
// view and transform can share a draw call) and triangle indices. Pure CPU code.
#include "engine/core/Math.h"
#include "engine/render/DrawCommands.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine::render::detail {

struct Vertex {
  float x, y;  // clip space
  float u, v;
  uint8_t r, g, b, a;  // straight alpha
  uint16_t uvRect[4];  // the sprite's rectangle in the texture, normalised to 0..65535
};
static_assert(sizeof(Vertex) == 28, "the vertex layout in GlBackend assumes 28 bytes");

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

// How a quad's frame maps to local space and to the texture.
struct QuadGeometry {
  Rect local;                // the whole frame in local units
  Rect content{0, 0, 1, 1};  // the content inside the frame, 0..1 from its bottom-left
  Vec2 uvOrigin{0, 0};       // uv at the content's bottom-left (s = t = 0)
  Vec2 uvS{1, 0};            // uv step across the content's width (s: 0..1)
  Vec2 uvT{0, 1};            // uv step up the content's height (t: 0..1)
  uint16_t uvRect[4] = {0, 0, 65535, 65535};
  Vec2 pad{0, 0};  // growth of the content on each side, in frame units (0..1)
};

// Geometry of a sprite (or of a solid quad when sprite is nullptr) per the QuadCmd rules.
QuadGeometry MakeQuadGeometry(const Sprite* sprite, const std::optional<Rect>& rect, float padTexels,
                              float padFraction);
// Appends the quad, or the part its fill shows, as triangles. Answers whether anything was added.
bool AppendQuad(Mesh& mesh, const QuadGeometry& g, const Fill& fill, const glm::mat4& clipFromLocal, Color color,
                bool flipX, bool flipY);
// Appends a textured rectangle: local rect, uv of its top-left and bottom-right corners.
void AppendRect(Mesh& mesh, const Rect& local, Vec2 uvTopLeft, Vec2 uvBottomRight, const glm::mat4& clipFromLocal,
                Color color);
// Appends a polyline of `width` with mitred joins (bevelled when too sharp). Answers segments.
int AppendPolyline(Mesh& mesh, std::span<const Vec2> points, float width, bool closed, const glm::mat4& clipFromLocal,
                   Color color);

}  // namespace engine::render::detail
