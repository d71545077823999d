#pragma once
// A looping glow behind the selected song's icon: Play() shows the node and turns and pulses its
// image every frame, Stop() hides it. Driven by the frame clock rather than tweens, so the hub's
// "stop every running tween" of a new selection leaves it running.
#include "engine/scene/Component.h"

class SpriteEffect : public engine::Cloneable<SpriteEffect> {
 public:
  float degreesPerSecond = -40;  // turn of the rays
  float pulsePeriodSec = 1.2f;   // one breath of the glow
  float minAlpha = 0.45f, maxAlpha = 0.95f;

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  void Update() override;

 private:
  bool playing_ = false;
  float time_ = 0;
};
