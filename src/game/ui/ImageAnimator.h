#pragma once
// Shows a frame animation on an interface Image: the node carries an engine Animator (states, timing)
// and this component, which puts the Animator's current frame into the node's Image after every update.
// Play states through Play() here or on the Animator; the Image keeps the last frame while stopped.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string_view>

namespace engine::ui {
class Image;
}

namespace gameui {

class ImageAnimator : public engine::Cloneable<ImageAnimator> {
 public:
  // Gives the node's Animator the set (adding an Animator when the node has none).
  void SetAnimation(std::shared_ptr<const engine::anim::AnimSet> set);
  // Starts a state of the set from its first frame; false (and one log line) for an unknown state.
  bool Play(std::string_view state);
  engine::anim::Animator* GetAnimator() const;
  void LateUpdate() override;

 private:
  void Apply();
};

}  // namespace gameui
