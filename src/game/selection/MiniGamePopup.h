#pragma once
// The slide-in mini-game menu: when created it remembers its button group's resting height (y) and
// parks the group at (0, -2000, 0); each time the menu is shown the group slides up to y in 0.5 s, and
// when it is hidden the group is parked again. The group's buttons open the mini-game scenes.
#include "engine/scene/Component.h"

#include <functional>
#include <string>

class MiniGamePopup : public engine::Component {
 public:
  static constexpr float kParkedY = -2000;
  static constexpr double kSlideSec = 0.5;

  engine::Node* btnMiniGameGroup = nullptr;
  float y = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

// Builds the menu (hidden) under a canvas: "MiniGamePopup" with the group "BtnMiniGameGroup" of buttons
// "BtnAlphabetGame", "BtnAlphabetSound", "BtnDotGame", "BtnClawCrane", and "BtnMiniGameClose". A button
// hides the menu; the two alphabet buttons (AlphabetGameButton, AlphabetTestButton) and the dot game's
// (DotGameButton: its analytics event, then "DotGame") load their scenes themselves, the others call
// openScene with their scene ("GachaScene"), which the caller loads (through the scene loader).
MiniGamePopup* BuildMiniGamePopup(engine::Node* canvas, std::function<void(const std::string& scene)> openScene);
