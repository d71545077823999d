#include "game/battle/AnimOffset.h"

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
  node().localPosition = {originalPoss.x + offset.x, originalPoss.y + offset.y, 0};
}
