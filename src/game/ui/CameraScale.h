#pragma once
// Fits a layout made for one screen shape to taller screens: the layout was made for the width/height
// ratio defaultAspect, with a camera showing cameraSize units above and below its centre. On a screen
// taller than that (a smaller ratio), keeping the layout's width needs a half-height of
//   needed = defaultAspect / aspect * cameraSize
// and topObject moves up, botObject down, by extra = needed - cameraSize in their local coordinates,
// so that the bars stay on the screen's edges and the middle gets the room. A screen as wide as the
// layout or wider changes nothing. The camera shows the whole window, so `aspect` is the window's.
//
// The shift is worked out when the component starts; where the window can change shape (a desktop
// window resized, or made full screen), it is worked out again from the objects' first positions.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class CameraScale : public engine::Component {
 public:
  float defaultAspect = 1080.f / 1920.f;  // width / height the layout was made for
  float cameraSize = 960;                 // the layout's half-height, in the objects' local units
  engine::Node* topObject = nullptr;      // optional
  engine::Node* botObject = nullptr;      // optional

  // How far the bars move on a screen of that width/height ratio: 0 when it is not taller than the layout.
  static float Extra(float defaultAspect, float cameraSize, float aspect);

  void Start() override;
  void LateUpdate() override;

 private:
  void Apply();
  engine::Vec3 topBase_{0, 0, 0}, botBase_{0, 0, 0};
  float appliedAspect_ = 0;  // the window's ratio the bars are placed for; 0 before Start
};
