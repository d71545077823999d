#pragma once
// The renderer: immediate submission over retained resources. Each frame:
//   BeginFrame(target) -> SetWorldCamera -> DefineMask / Submit(quads, texts, lines) -> Flush
// Submit transforms and meshes at once (so sprites, fonts and points need only live during the
// call; textures and materials must live until Flush). Flush sorts by (layer, order, submission
// index), merges neighbours that share texture, material state, mask and clip into one draw call
// (one orphaned vertex/index upload per frame, one glDrawElements per batch) and reports Stats().
//
// Masks are stencil based: DefineMask(id, shape) draws the shape into a stencil bit before the
// first item that names `id` draws; items test against it. A mask shape may itself name a parent
// mask (nested masks). An id not defined this frame masks nothing. Up to 8 masks are resident at
// once; more are redrawn as needed. Scroll views can use the cheaper QuadCmd::clip (scissor).
//
// Backends: Gl (a context must be current; the default framebuffer needs 8 stencil bits when masks
// are used) or Null (headless runs: everything but the GL calls, with the same stats). One GL
// renderer exists at a time.
#include "engine/render/Bitmap.h"
#include "engine/core/ViewFit.h"
#include "engine/render/DrawCommands.h"

#include <cstddef>
#include <memory>

namespace engine::render {

class RenderTarget;
class Texture;
struct Shader;

class Renderer {
 public:
  enum class Backend { Gl, Null };

  explicit Renderer(Backend backend = Backend::Gl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False when the GL backend could not compile its built-in shaders (logged once).
  bool Ok() const;
  Backend GetBackend() const;
  // Compiles a shader now instead of at its first draw; false and one log line on errors.
  bool PrepareShader(const std::shared_ptr<const Shader>& shader);
  // Uploads a texture now instead of at its first draw (outside a frame's drawing); true when it is
  // on the GPU (always on the Null backend).
  bool UploadTexture(Texture& texture);
  // Sends up to `maxBytes` of the queued textures (QueueUpload) in whole row bands, oldest first, outside a
  // frame's drawing: at least one row (or one whole coverage page) when anything waits; a texture not
  // begun yet only first or when all of it fits (making its storage costs about as much as filling it).
  // A texture is drawn only once all of it is there (a draw before that sends the rest). Answers the
  // bytes sent: 0 when nothing waits (always on the Null backend).
  size_t UploadQueued(size_t maxBytes);

  // Warms one more draw state the screens use (shader, blending, kind of texture) with a draw that writes
  // nothing, outside a frame's drawing, so the first frame that draws with it compiles nothing on a
  // GL that compiles per state; false once all are warm (always on the Null backend).
  bool WarmNextDrawState();

  // Starts a frame on the window's framebuffer (drawable size in pixels), cleared to `clear`.
  void BeginFrame(int width, int height, Color clear = Color::Black());
  // The same, drawing only into `view` (window pixels, origin top-left; FitPortrait) with black bars
  // around it; canvas and world views take the view's shape.
  void BeginFrame(int width, int height, const PixelRect& view, Color clear = Color::Black());
  // Starts a frame on an offscreen target.
  void BeginFrame(RenderTarget& target, Color clear = Color::Black());
  void BeginFrame(RenderTarget& target, const PixelRect& view, Color clear = Color::Black());
  // The world camera for the items submitted after this call.
  void SetWorldCamera(const Camera& camera);
  const Camera& WorldCamera() const;
  // Canvas size in units: kCanvasWidth wide, height from the target's aspect.
  Vec2 CanvasSize() const;
  // Target pixels per unit of a view.
  float PixelsPerUnit(View view) const;
  // Target pixel (origin top-left, y down, as window events give it) -> view units.
  Vec2 PixelToView(View view, Vec2 pixel) const;

  void Submit(const QuadCmd& quad);
  void Submit(const TextCmd& text);
  void Submit(const LineCmd& line);
  // Adds `shape` (its transform, view, sprite alpha, clip and parent mask) to mask `id` (> 0).
  void DefineMask(int id, const QuadCmd& shape);
  // Keeps each frame's view in an offscreen copy and, while little changes from one frame to the
  // next, redraws only the box around what changed (items added, gone, moved or otherwise changed:
  // geometry, colour, texture content, material values, clip, mask shape, order), then copies the
  // view onto the target. The pixels are the same as a full redraw's. Off: every frame is drawn
  // whole (the default).
  void SetPartialRedraw(bool on);
  // Draws the frame and ends it.
  void Flush();
  // Counters of the last Flush.
  const RenderStats& Stats() const;
  // Reads the target of the last Flush (before the window swap); false on the Null backend.
  bool Capture(Bitmap& out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
