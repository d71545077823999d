#pragma once
// The battle's art from the built-in resources, by the names the content uses: note skins
// "Notes/Note<skin>" (a character description with the receptor and arrow states), their tails
// "Notes/Tail<skin> <lane>", hit effects "Effects/effect<effect>" and the judgement pictures
// "UI/Judgement/SICK" ... "UI/Judgement/MISS". Missing files answer null (the resources log them).
#include "game/battle/BattleArt.h"

namespace battle {

class ResourceBattleArt : public BattleArt {
 public:
  std::shared_ptr<const engine::anim::AnimSet> NoteSkin(int skin) const override;
  std::shared_ptr<const engine::render::Sprite> NoteTail(int skin, int lane) const override;
  std::shared_ptr<const engine::anim::AnimSet> HitEffect(int effect) const override;
  std::shared_ptr<const engine::render::Sprite> EatPicture(EatType type) const override;
};

}  // namespace battle
