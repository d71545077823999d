/*
 * Mirrors the animator's current frame onto the image beside it, in each late update or on demand.
 */
#include "game/battle/AnimatorImage.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Drawables.h"

void AnimatorImage::Refresh() {
  auto* anim = node().GetComponent<engine::anim::Animator>();
  auto* image = node().GetComponent<engine::ui::Image>();
  if (!anim || !image) return;
  const engine::render::Sprite* frame = anim->CurrentFrame();
  if (!frame) {
    image->SetEnabled(false);
    return;
  }
  // The pointer shares ownership of the whole set, which keeps the frame alive.
  if (image->sprite.get() != frame) image->sprite = std::shared_ptr<const engine::render::Sprite>(anim->set, frame);
  image->SetEnabled(true);
}
