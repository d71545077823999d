#pragma once
// Where the battle's pictures come from: the note skin's animation states and tail pictures, the hit
// effect's states and the five judgement pictures. The scene sets a provider that loads the equipped
// skin's art by name; tests use small generated pictures. Anything a provider lacks answers null and
// is not drawn (the animators log the missing state once).
#include "game/rules/BattleTypes.h"

#include <memory>

namespace engine::anim {
struct AnimSet;
}
namespace engine::render {
struct Sprite;
}

namespace battle {

class BattleArt {
 public:
  virtual ~BattleArt() = default;
  // States "Note<skin> <lane>" (receptor at rest) and "Note<skin> <lane> click" (pressed, travelling).
  virtual std::shared_ptr<const engine::anim::AnimSet> NoteSkin(int skin) const = 0;
  // The tail picture of a skin's lane (stretched along the tail).
  virtual std::shared_ptr<const engine::render::Sprite> NoteTail(int skin, int lane) const = 0;
  // States "effect<effect> <lane>" (a burst ending on an empty frame).
  virtual std::shared_ptr<const engine::anim::AnimSet> HitEffect(int effect) const = 0;
  // The picture shown for a judgement.
  virtual std::shared_ptr<const engine::render::Sprite> EatPicture(EatType type) const = 0;
};

}  // namespace battle
