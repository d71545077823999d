#pragma once
// Keeps the hub's world stage lined up with its interface, whatever the window's shape: the camera
// shows one world unit per 100 canvas units with the canvas centre at the world origin, the
// background covers the whole screen, and the preview character stands on the bottom edge of the
// stage rectangle, scaled down when its frame would not fit in it.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class CameraComponent;
class RectTransform;
class SpriteRenderer;
}  // namespace engine::ui

class HubStage : public engine::Component {
 public:
  static constexpr float kCanvasUnitsPerWorldUnit = 100;

  engine::ui::CameraComponent* camera = nullptr;
  engine::ui::RectTransform* stageRect = nullptr;  // the character area on the canvas
  engine::Node* charHolder = nullptr;
  engine::ui::SpriteRenderer* background = nullptr;

  // World point under a canvas point (origin bottom-left, 1080 wide).
  static engine::Vec2 CanvasToWorld(engine::Vec2 canvasPoint);
  void LateUpdate() override;
};
