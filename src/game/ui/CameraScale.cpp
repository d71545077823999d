/*
 * Shifts two bars apart to suit the window's shape, checking the shape each frame but moving the
 * bars only when it changes.
 */
#include "game/ui/CameraScale.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace {

float WindowAspect() {
  const int w = engine::ui::Canvas::ScreenPixelWidth(), h = engine::ui::Canvas::ScreenPixelHeight();
  // A window without height gives 0, which Extra answers with no shift.
  return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0;
}

}  // namespace

float CameraScale::Extra(float defaultAspect, float cameraSize, float aspect) {
  if (aspect <= 0) return 0;
  // With the defaults, a 1080 by 2400 window has aspect 0.45, so needed is 0.5625 / 0.45 * 960 =
  // 1200 and the shift is 240.
  const float needed = defaultAspect / aspect * cameraSize;
  return needed <= cameraSize ? 0 : needed - cameraSize;
}

void CameraScale::Start() {
  if (topObject) topBase_ = topObject->localPosition;
  if (botObject) botBase_ = botObject->localPosition;
  Apply();
}

void CameraScale::LateUpdate() {
  if (WindowAspect() != appliedAspect_) Apply();
}

void CameraScale::Apply() {
  appliedAspect_ = WindowAspect();
  const float extra = Extra(defaultAspect, cameraSize, appliedAspect_);
  // Starting from the stored base keeps repeated calls from adding up.
  if (topObject) topObject->localPosition = topBase_ + engine::Vec3(0, extra, 0);
  if (botObject) botObject->localPosition = botBase_ - engine::Vec3(0, extra, 0);
}
