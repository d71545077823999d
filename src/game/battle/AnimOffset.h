#pragma once
// Per-pose offsets of a character, so that every pose lines up with the others: the character's
// local position becomes its original position (recorded the first time) plus the pose's offset.
// Poses "0".."3" and "left", "down", "up", "right" name the four sing offsets; anything else is idle.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace engine::anim {
struct AnimSet;
}

class AnimOffset : public engine::Cloneable<AnimOffset> {
 public:
  engine::Vec2 idle{0, 0}, left{0, 0}, down{0, 0}, up{0, 0}, right{0, 0};  // local units
  engine::Vec3 originalPoss{0, 0, 0};                                      // local position before the first offset
  bool getOriginalPoss = false;

  // The offset of pose `anim`.
  engine::Vec2 OffsetOf(std::string_view anim) const;
  // Applies the offset of pose `anim`.
  void UpdateOffset(std::string_view anim) { UpdatePos(OffsetOf(anim)); }
  // Moves the character to originalPoss + offset (z = 0), recording originalPoss the first time.
  void UpdatePos(engine::Vec2 offset);
  // Takes the five offsets from the poses "idle", "0".."3" of a character description (pixels,
  // x right, y up), in the units of the character's parent: pixels / pixels per unit x scale.
  void SetFromStates(const engine::anim::AnimSet& set, float scale);
};
