#pragma once
// The pieces BuildTestScene assembles (TestScene.Build.cpp, Test1Panel.Build.cpp).
#include "engine/core/Math.h"

namespace engine {
class Node;
}
class TestSceneController;
class Test1Controller;

namespace playground {

// Canvas units from the bottom of the screen to the stage's floor line.
inline constexpr float kFloorHeight = 930;
// Height of the deck of controls at the bottom of the screen.
inline constexpr float kDeckHeight = 790;

// Test1's panel on `canvas`, wired to `host` (its tracks, its stage); answers its controller.
Test1Controller* BuildTest1Panel(engine::Node* canvas, TestSceneController& host);

}  // namespace playground
