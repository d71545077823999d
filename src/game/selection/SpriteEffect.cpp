/*
 * Turns and pulses the glow from one clock, which Play restarts at zero.
 */
#include "game/selection/SpriteEffect.h"

#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"

#include <cmath>

void SpriteEffect::Play() {
  playing_ = true;
  time_ = 0;
  node().SetActive(true);
}

void SpriteEffect::Stop() {
  playing_ = false;
  node().SetActive(false);
}

void SpriteEffect::Update() {
  if (!playing_) return;
  time_ += engine::DeltaTime();
  node().localEulerDegrees.z = std::fmod(time_ * degreesPerSecond, 360.f);
  if (auto* image = node().GetComponent<engine::ui::Image>()) {
    // Phase swings from 0 to 1 and back: with a 1.2 s period, alpha is 0.45 at 0 s and 0.95 at 0.6
    // s.
    const float phase = 0.5f - 0.5f * std::cos(time_ / pulsePeriodSec * 6.2831853f);
    image->color.a = minAlpha + (maxAlpha - minAlpha) * phase;
  }
}
