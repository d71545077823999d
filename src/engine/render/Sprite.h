#pragma once
// A sprite is a picture inside a texture: its pixel rectangle, where that rectangle sits inside the
// untrimmed frame (atlas packers cut away transparent borders; the trim offset keeps the picture in
// place), the pivot inside the frame and how many pixels make one world unit. Sprites are plain
// values; atlases and sprite libraries own them and hand out pointers that stay valid.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine::render {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect pixelRect;          // in the texture: x, y of the top-left pixel (rows go down), stored size
  bool rotated = false;    // stored turned 90 degrees clockwise (pixelRect is then the turned size)
  Vec2 frameSize{0, 0};    // untrimmed frame in pixels, as displayed; {0, 0}: the content size
  Vec2 trimOffset{0, 0};   // top-left of the content inside the frame, pixels (x right, y down)
  Vec2 pivot{0.5f, 0.5f};  // in the frame, 0..1 from its bottom-left corner
  float pixelsPerUnit = 100;

  // The whole texture as one sprite.
  static Sprite FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});

  // Content size in pixels as displayed (the stored size, turned back when rotated).
  Vec2 ContentSize() const;
  // Untrimmed frame size in pixels.
  Vec2 FrameSize() const;
  // The frame in local units with the pivot at the origin (what a sprite renderer draws).
  Rect LocalBounds() const;
  // The content inside the frame, 0..1 from the frame's bottom-left: x0, y0, width, height.
  Rect ContentInFrame() const;
};

}  // namespace engine::render
