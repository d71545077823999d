/*
 * Recomputes the camera, background and character placement from the current screen rectangle in
 * each LateUpdate, so a resized window needs no event. The three parts are independent, and each
 * is skipped while its pointers are unset. Canvas points become world points through
 * CanvasToWorld, which shares its scale with the camera size; changing one without the other would
 * pull the stage away from the interface.
 */
#include "game/selection/HubStage.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

struct Frame {
  engine::Vec2 size{0, 0};  // world units at the character's own scale
  engine::Vec2 pivot{0.5f, 0};
};

// Untrimmed frame of the character's rest pose, or a zero size when it has none.
Frame RestFrame(const engine::Node& character) {
  auto* animator = character.GetComponentInChildren<engine::anim::Animator>(true);
  if (!animator || !animator->set) return {};
  const engine::anim::AnimState* idle = animator->set->Find("idle");
  if (!idle && !animator->set->states.empty()) idle = &animator->set->states.front();
  if (!idle || idle->frames.empty() || !idle->frames.front()) return {};
  const engine::render::Sprite& frame = *idle->frames.front();
  return {frame.FrameSize() / frame.pixelsPerUnit * engine::Vec2(character.localScale), frame.pivot};
}

}  // namespace

engine::Vec2 HubStage::CanvasToWorld(engine::Vec2 canvasPoint) {
  const engine::Rect screen = engine::ui::Canvas::ScreenRect();
  // On a 1080 x 1920 screen, canvas point (540, 0) becomes (0, -9.6).
  return (canvasPoint - engine::Vec2(screen.w, screen.h) * 0.5f) / kCanvasUnitsPerWorldUnit;
}

void HubStage::LateUpdate() {
  const engine::Rect screen = engine::ui::Canvas::ScreenRect();
  if (camera) {
    camera->node().localPosition = {0, 0, camera->node().localPosition.z};
    // Orthographic size is half the visible height: 1920 canvas units give 9.6.
    camera->orthographicSize = screen.h * 0.5f / kCanvasUnitsPerWorldUnit;
  }
  if (background && background->sprite) {
    const engine::Vec2 size = background->sprite->FrameSize() / background->sprite->pixelsPerUnit;
    const engine::Vec2 view = engine::Vec2(screen.w, screen.h) / kCanvasUnitsPerWorldUnit;
    // The larger ratio fills both axes and lets the other one overflow; the smaller would leave
    // bars.
    const float cover = std::max(view.x / size.x, view.y / size.y);
    background->node().localScale = {cover, cover, 1};
    background->node().localPosition = {0, 0, 0};
  }
  if (stageRect && charHolder) {
    const engine::Rect area = stageRect->LocalRect();
    const glm::mat4 toCanvas = stageRect->CanvasMatrix();
    const glm::vec4 bottom = toCanvas * glm::vec4(area.x + area.w * 0.5f, area.y, 0, 1);
    const glm::vec4 top = toCanvas * glm::vec4(area.x + area.w * 0.5f, area.y + area.h, 0, 1);
    const engine::Vec2 feet = CanvasToWorld({bottom.x, bottom.y});
    // The stage in world units; the character is scaled down to fit and lifted so that the bottom
    // of its frame stands on the stage's edge whatever the frame's pivot.
    const engine::Vec2 room{area.w / kCanvasUnitsPerWorldUnit, (top.y - bottom.y) / kCanvasUnitsPerWorldUnit};
    float scale = 1;
    engine::Vec2 lift{0, 0};
    for (const auto& child : charHolder->Children()) {
      // A destroyed child can still be listed, and must not set the size for its replacement. The
      // first child with a measurable frame decides; with none, scale 1 and no lift remain.
      if (child->IsDestroyed()) continue;
      const Frame frame = RestFrame(*child);
      if (frame.size.x <= 0 || frame.size.y <= 0) continue;
      scale = std::min({1.f, room.x / frame.size.x, room.y / frame.size.y});
      // For a 4-unit-high frame with pivot 0.5 in a stage 3 high and wide enough, the scale is
      // 0.75 and the lift 2, so the holder sits 1.5 above the edge.
      lift = {(frame.pivot.x - 0.5f) * frame.size.x, frame.pivot.y * frame.size.y};
      break;
    }
    charHolder->localScale = {scale, scale, 1};
    charHolder->localPosition = {feet.x + lift.x * scale, feet.y + lift.y * scale, 0};
  }
}
