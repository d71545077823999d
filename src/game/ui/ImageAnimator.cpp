/*
 * Copies the Animator's current frame into the Image on the same node, once at Play and again in
 * each LateUpdate.
 */
#include "game/ui/ImageAnimator.h"

#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"

namespace gameui {

engine::anim::Animator* ImageAnimator::GetAnimator() const { return node().GetComponent<engine::anim::Animator>(); }

void ImageAnimator::SetAnimation(std::shared_ptr<const engine::anim::AnimSet> set) {
  auto* animator = GetAnimator();
  if (!animator) animator = node().AddComponent<engine::anim::Animator>();
  animator->set = std::move(set);
}

bool ImageAnimator::Play(std::string_view state) {
  auto* animator = GetAnimator();
  if (!animator || !animator->set) return false;
  bool ok = animator->Play(state);
  // Shows the first frame at once instead of leaving the old picture until LateUpdate.
  Apply();
  return ok;
}

void ImageAnimator::LateUpdate() { Apply(); }

void ImageAnimator::Apply() {
  auto* animator = GetAnimator();
  auto* image = node().GetComponent<engine::ui::Image>();
  if (!animator || !image || !animator->set) return;
  // The sprite pointer shares ownership of the whole set, so the frame stays valid in the Image
  // even after the Animator receives another set.
  if (const engine::render::Sprite* frame = animator->CurrentFrame())
    image->sprite = std::shared_ptr<const engine::render::Sprite>(animator->set, frame);  // the set keeps its atlas
}

}  // namespace gameui
