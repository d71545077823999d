#pragma once
// What scene components submit to the Renderer each frame: sprite or solid-colour quads, text and
// polylines, each with a transform, a view, a sorting key and an optional mask or clip rectangle.
//
// Views: View::World goes through the orthographic world camera (Camera); View::Canvas is the
// screen canvas, kCanvasWidth (1080) units wide with its height following the target's aspect,
// origin at the bottom-left corner, y up. Draw order is the sort key (layer, then order, then
// submission order), whatever the view: give canvas items higher layers to draw over the world.
#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

#include <glm/mat4x4.hpp>

#include <optional>
#include <span>
#include <string_view>

namespace engine::render {

struct Sprite;
class Material;
class Font;

constexpr float kCanvasWidth = 1080;

enum class View { World, Canvas };

// Lower layers draw first; within a layer lower orders first; ties keep submission order.
struct SortKey {
  int layer = 0;
  int order = 0;
};

// Orthographic world camera: `orthographicSize` is half the visible height in world units.
struct Camera {
  Vec2 position{0, 0};
  float orthographicSize = 5;
  float aspect = 0;  // width / height; 0: the target's
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal fills grow from Left or Right, vertical from Bottom or Top; radial fills start at
// that side's middle and sweep around the centre.
enum class FillOrigin { Left, Right, Bottom, Top };

struct Fill {
  FillMethod method = FillMethod::None;
  float amount = 1;  // 0..1 of the frame shown
  FillOrigin origin = FillOrigin::Bottom;
  bool clockwise = true;  // radial only
};

// Local -> parent transform from a 2D position, rotation (degrees, counter-clockwise) and scale.
glm::mat4 Transform2D(Vec2 position, float rotationDegrees = 0, Vec2 scale = {1, 1});

struct QuadCmd {
  const Sprite* sprite = nullptr;  // nullptr: a solid colour
  // Local rectangle the whole frame is stretched over (UI images); none: the sprite's own size
  // and pivot in units (pixels / pixelsPerUnit). A solid quad without a rect is the unit square.
  std::optional<Rect> rect;
  glm::mat4 transform{1.0f};  // local -> view units
  Color color = Color::White();
  Fill fill;
  const Material* material = nullptr;  // nullptr: the "sprite" shader; read at Flush
  View view = View::World;
  SortKey sort;
  int mask = 0;              // draw only inside mask `mask` (DefineMask); 0: unmasked
  std::optional<Rect> clip;  // axis-aligned clip in view units (scroll views); none: unclipped
  bool flipX = false;
  bool flipY = false;
};

struct TextCmd {
  Font* font = nullptr;  // nullptr: Font::Default(); glyphs are rasterised into it on demand
  std::string_view text;
  TextStyle style;
  Rect box;                // local rectangle the text is aligned in
  float outlineWidth = 0;  // local units; 0: no outline
  Color outlineColor = Color::Black();
  glm::mat4 transform{1.0f};
  View view = View::Canvas;
  SortKey sort;
  int mask = 0;
  std::optional<Rect> clip;
};

struct LineCmd {
  std::span<const Vec2> points;  // local units; read during Submit
  float width = 1;               // local units
  Color color = Color::White();
  bool closed = false;  // join the last point back to the first
  glm::mat4 transform{1.0f};
  const Material* material = nullptr;
  View view = View::World;
  SortKey sort;
  int mask = 0;
  std::optional<Rect> clip;
};

struct RenderStats {
  int drawCalls = 0;  // colour draw calls of the frame
  int maskDraws = 0;  // draw calls that wrote mask shapes into the stencil
  int items =
      0;  // quads, texts and lines drawn (hidden ones not counted) (text: one per run of glyphs on one atlas page)
  int culled = 0;      // items dropped: they could not touch the target or their clip, or show nothing
  int hidden = 0;      // items not drawn because later opaque ones cover them wholly
  int kept = 0;        // items not redrawn: the last frame's pixels of them were kept (partial redraw)
  float redrawn = 1;   // share of the view drawn anew this frame; the rest was kept from the last one
  float overdraw = 0;  // pixels covered by drawn items and copies of the kept view / target pixels (not the clear)
  int quads = 0;       // quads drawn: sprites, glyphs, line segments
  int vertices = 0;
  int indices = 0;
};

}  // namespace engine::render
