#pragma once
// The ring of lamps around the fortune wheel, with two states: "Idle" (lamps chase slowly round the
// ring) and "Win" (all lamps flash together, fast). Play(state) switches; the lamps are Images tinted
// between their lit and dim colours every frame.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Image;
}

class WheelLanterns : public engine::Component {
 public:
  std::vector<engine::ui::Image*> lamps;
  engine::Color lit{1.0f, 0.93f, 0.55f, 1};
  engine::Color dim{0.55f, 0.25f, 0.12f, 1};

  // "Idle" or "Win"; any other name logs once and keeps the current state.
  void Play(std::string_view state);
  const std::string& CurrentState() const { return state_; }
  void Update() override;

 private:
  std::string state_ = "Idle";
  double time_ = 0;
};
