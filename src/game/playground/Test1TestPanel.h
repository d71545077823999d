#pragma once
// Test1's four arrow buttons: each shows the equipped note skin's pressed arrow ("Note<skin> <d>
// click") at the skin's display scale; the first child of each is its hit-effect layer. The skin
// is applied when the panel is shown and on OnChangeSkinSignal.
#include "engine/scene/Component.h"

#include <array>

namespace gameui {
class ImageAnimator;
}

class Test1TestPanel : public engine::Component {
 public:
  std::array<gameui::ImageAnimator*, 4> listNote{};

  // Shows the equipped skin on the visible buttons and eases every button to its display scale.
  void SetNoteSkin();

  void Awake() override;
  void OnEnable() override;
};
