// The feedback of judgements: judgement pictures, material flashes, the return to idle.
#include "game/battle/LaneController.h"

#include "engine/render/Material.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Tweens.h"
#include "game/battle/AnimCharacter.h"
#include "game/battle/ObjectPool.h"

namespace battle {

void LaneController::SpawnEatEffect(int32_t direct, EatType type) {
  if (direct < 0 || direct > 3) return;
  ObjectPool* pool = listPoolEatEffect[static_cast<size_t>(direct)];
  // The lane is checked before it indexes the pools; a lane without a usable pool shows no
  // picture.
  if (!pool || !pool->prototype) return;
  engine::Node* n = pool->Take();
  n->localPosition = {0, 0, 0};
  n->SetAsLastSibling();
  engine::ui::DOLocalMove(n, {0, 50, 0}, 0.5);
  auto* image = n->GetComponent<engine::ui::Image>();
  if (!image) {
    // With no image there is no fade to hand the node back, so a timer of the same 0.5 s does it.
    engine::Invoke(*this, 0.5, [pool, n] { pool->Return(n); });
    return;
  }
  image->sprite = listEatEffectSprite[static_cast<size_t>(type)];
  image->SetEnabled(image->sprite != nullptr);
  // A reused node still has the alpha 0 its last fade ended on.
  image->color.a = 1;
  engine::ui::DOFade(image, 0.f, 0.5).OnComplete([pool, n] { pool->Return(n); });
}

void LaneController::ResetBulkEffect(engine::ui::SpriteRenderer* spr) {
  if (!spr || !spr->material) return;
  const std::shared_ptr<engine::render::Material>& mat = spr->material;
  // Tweens still running, including the delayed half of a miss flash, would go on writing these
  // parameters over the reset.
  engine::ui::KillTweens(mat.get());
  mat->SetFloat("_ChromAberrAmount", 0.f);
  engine::ui::DOFloat(mat, "_OutlineAlpha", 0.f, 0.1);
  engine::ui::DOFloat(mat, "_HsvSaturation", 1.f, 0.1);
}

void LaneController::HitFlash(AnimCharacter* singer) {
  engine::ui::SpriteRenderer* sr = singer ? singer->m_SpriteRenderer() : nullptr;
  if (!sr) return;
  ResetBulkEffect(sr);
  if (!sr->material) return;
  std::shared_ptr<engine::render::Material> mat = sr->material;
  // The fringe rises for 0.1 s from the 0 just set by the reset, then falls for 0.1 s. The
  // callback holds its own shared pointer, so the material lives until the second tween is made.
  engine::ui::DOFloat(mat, "_ChromAberrAmount", battleAsDad ? 0.01f : 0.025f, 0.1).OnComplete([mat] {
    engine::ui::DOFloat(mat, "_ChromAberrAmount", 0.f, 0.1);
  });
}

void LaneController::MissFlash(AnimCharacter* singer) {
  engine::ui::SpriteRenderer* sr = singer ? singer->m_SpriteRenderer() : nullptr;
  if (!sr) return;
  PlayBfIdle();
  if (!sr->material) return;
  const std::shared_ptr<engine::render::Material>& mat = sr->material;
  engine::ui::KillTweens(mat.get());
  engine::ui::DOFloat(mat, "_OutlineAlpha", 1.f, 0.2);
  engine::ui::DOFloat(mat, "_HsvSaturation", 0.f, 0.2);
  engine::ui::DOFloat(mat, "_ChromAberrAmount", 0.f, 0.1);
  // Outline and grey are full at 0.2 s, start back at 0.5 s and are at rest at 1 s. These two must
  // come after KillTweens, or they would be dropped with the old ones.
  engine::ui::DOFloat(mat, "_OutlineAlpha", 0.f, 0.5).SetDelay(0.5);
  engine::ui::DOFloat(mat, "_HsvSaturation", 1.f, 0.5).SetDelay(0.5);
}

void LaneController::PlayBfIdle() {
  isWaitBFIdle = false;
  deltaDt = 0;
  if (bfCharacter) bfCharacter->Play("idle", false);
  if (gfCharacter) gfCharacter->Play("idle", false);
}

}  // namespace battle
