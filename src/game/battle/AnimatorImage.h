#pragma once
// Shows the frame of the node's Animator on the node's interface Image, for animations that live on
// the canvas (receptors, travelling arrows, press effects); the Animator itself only drives world
// sprites. The image is switched off while there is no frame, so it never draws as a blank block.
#include "engine/scene/Component.h"

class AnimatorImage : public engine::Cloneable<AnimatorImage> {
 public:
  // Copies the current frame now (after a Play, so the new state shows this very frame).
  void Refresh();
  void LateUpdate() override { Refresh(); }
};
