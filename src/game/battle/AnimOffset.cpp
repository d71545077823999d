/*
 * Turns pose names into shifts of the character's node, using offsets that SetFromStates converts
 * from the animation set's pixels.
 */
#include "game/battle/AnimOffset.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"

engine::Vec2 AnimOffset::OffsetOf(std::string_view anim) const {
  if (anim == "0" || anim == "left") return left;
  if (anim == "1" || anim == "down") return down;
  if (anim == "2" || anim == "up") return up;
  if (anim == "3" || anim == "right") return right;
  return idle;
}

void AnimOffset::UpdatePos(engine::Vec2 offset) {
  if (!getOriginalPoss) {
    originalPoss = node().localPosition;
    getOriginalPoss = true;
  }
  // The shift starts from the recorded position, so repeated poses do not add up.
  node().localPosition = {originalPoss.x + offset.x, originalPoss.y + offset.y, 0};
}

void AnimOffset::SetFromStates(const engine::anim::AnimSet& set, float scale) {
  auto offsetOf = [&](std::string_view pose) -> engine::Vec2 {
    const engine::anim::AnimState* s = set.Find(pose);
    // A pose that is missing or has no frames gets no shift.
    if (!s || s->frames.empty() || s->frames.front()->pixelsPerUnit <= 0) return {0, 0};
    // An offset of 50 pixels at 100 pixels per unit and scale 0.9 becomes 0.45.
    return s->offset / s->frames.front()->pixelsPerUnit * scale;
  };
  idle = offsetOf("idle");
  left = offsetOf("0");
  down = offsetOf("1");
  up = offsetOf("2");
  right = offsetOf("3");
}
