/*
 * Builds sprites that cover a whole texture and derives their geometry, with ContentSize and
 * FrameSize as the base for the bounds in units and the content's place in the frame.
 */
#include "engine/render/Sprite.h"

namespace engine::render {

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot) {
  Sprite s;
  // Read before the texture is moved from below; a null texture gives an empty name.
  s.name = texture ? texture->Name() : std::string();
  if (texture) s.pixelRect = {0, 0, float(texture->Width()), float(texture->Height())};
  s.texture = std::move(texture);
  s.pivot = pivot;
  s.pixelsPerUnit = pixelsPerUnit;
  return s;
}

Vec2 Sprite::ContentSize() const { return rotated ? Vec2{pixelRect.h, pixelRect.w} : Vec2{pixelRect.w, pixelRect.h}; }

Vec2 Sprite::FrameSize() const { return (frameSize.x > 0 && frameSize.y > 0) ? frameSize : ContentSize(); }

// The pivot lands on the origin: 100x50 pixels at 100 per unit, pivot (0.5, 0.5), give {-0.5,
// -0.25, 1, 0.5}.
Rect Sprite::LocalBounds() const {
  Vec2 size = FrameSize() / pixelsPerUnit;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::ContentInFrame() const {
  Vec2 frame = FrameSize();
  Vec2 content = ContentSize();
  if (frame.x <= 0 || frame.y <= 0) return {0, 0, 1, 1};
  // trimOffset counts down from the frame's top; the result counts up from its bottom.
  return {trimOffset.x / frame.x, (frame.y - trimOffset.y - content.y) / frame.y, content.x / frame.x,
          content.y / frame.y};
}

}  // namespace engine::render
