#pragma once
// Builds the fortune wheel's interface: a node "Wheel" (the wheel view, carrying the FortuneWheel)
// whose first child "WheelDisc" is the turning disc with eight sectors "WheelItem0".."WheelItem7"
// (3, 6, 3, 6, 3, 25, 3, 6 coins, each a coin picture and a label), then the lamp ring, the pointer and
// the hub; the side character "PadoruGF" under `characterParent` (in front of the wheel), resting below
// the bottom edge; the tick
// and the side character's music. Pictures come from the content where it has them ("UI/Coin",
// the "gf" icon, "Sounds/tick", "Musics/padoru") and are drawn or synthesised in code otherwise.
// Tuning for this scene: a spin of about 9.5 s that eases out, the side character rising near its end.
#include "engine/core/Math.h"

namespace engine {
class Node;
}
class FortuneWheel;

struct FortuneWheelViewOptions {
  float diameter = 860;                    // canvas units
  engine::Vec2 position{0, 80};            // of the wheel's centre from the parent's centre
  float rotationSpeed = 330;               // degrees per second on average
  engine::Vec2 characterAnchor{0.14f, 0};  // the side character's corner of characterParent
  engine::Vec2 characterRest{0, -170};     // her resting place (she rises 300 from here)
};

// Adds the wheel under `parent` and the side character under `characterParent`; answers the wheel.
// Each item's OnChoosen is left for the caller to bind to its reward (WheelItem::reward).
FortuneWheel* BuildFortuneWheel(engine::Node* parent, engine::Node* characterParent,
                                const FortuneWheelViewOptions& options = {});
