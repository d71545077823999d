/*
 * Flashes the sector's effect and sizes its picture and label, skipping whatever reference is
 * null.
 */
#include "game/popups/WheelItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Tweens.h"

void WheelItem::PlayHighlightAppear() {
  if (!appearFX) return;
  engine::Node* fx = &appearFX->node();
  // A scale tween left from an earlier call would otherwise fight the new one over the node's
  // scale.
  engine::ui::KillTweens(fx);
  fx->SetActive(true);
  fx->localScale = {0.5f, 0.5f, 1};
  appearFX->color.a = 0.9f;
  engine::ui::DOScale(fx, 1.35f, 0.45).SetEase(engine::flow::Ease::OutCubic);
  engine::ui::DOFade(appearFX, 0.f, 0.45).SetEase(engine::flow::Ease::InQuad);
}

void WheelItem::SetContentScale(float scale) {
  if (image) image->localScale = {scale, scale, 1};
  if (text) text->localScale = {scale, scale, 1};
}
