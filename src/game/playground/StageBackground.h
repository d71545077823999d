#pragma once
// Stage backgrounds in the world: a stage template (engine/assets/StageTemplate.h) becomes a node
// whose children draw its layers back to front, one world unit per 100 design pixels, with the
// node's origin at the template's bottom-left corner. StageCamera keeps the world camera showing
// 10.8 units across (the canvas's 1080) with the world origin at the bottom-left of the screen, so
// world positions are canvas units / 100.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine::assets {
struct StageTemplate;
}

namespace playground {

inline constexpr float kPixelsPerUnit = 100;

// The stage node of a template; `tint` multiplies every layer's colour, `sortingLayer` keeps a
// backdrop copy behind everything else.
std::shared_ptr<engine::Node> BuildStageNode(const engine::assets::StageTemplate& stage,
                                             engine::Color tint = {1, 1, 1, 1}, int sortingLayer = 0);

// On the world camera: follows the screen's height; fits `backdrop` (a holder of stage nodes of the
// design size 1080 x 1920) to cover the whole screen.
class StageCamera : public engine::Component {
 public:
  engine::Node* backdrop = nullptr;
  void LateUpdate() override;
  void Start() override { LateUpdate(); }
};

}  // namespace playground
