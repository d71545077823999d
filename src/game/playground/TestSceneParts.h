#pragma once
// The pieces BuildTestScene assembles (TestScene.Build.cpp and the tabs' Test*Panel.Build.cpp).
#include "engine/core/Math.h"

#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
namespace gameui {
class ImageAnimator;
}
class TestSceneController;
class Test1Controller;
class Test2Controller;
class Test3Controller;

namespace playground {

// Canvas units from the bottom of the screen to the stage's floor line.
inline constexpr float kFloorHeight = 930;
// Height of the deck of controls at the bottom of the screen.
inline constexpr float kDeckHeight = 790;

// Height of the row of step controls (music, swap, battle) above the bottom of the screen.
inline constexpr float kDeckControlsY = 610;

// A step control of the deck: its group, its tile button and the cover over it while locked.
struct Control {
  engine::Node* group = nullptr;
  engine::ui::Button* tile = nullptr;
  engine::ui::Button* cover = nullptr;
};
// `picture`: the tile's picture in the content.
Control AddControl(engine::Node* panel, const char* group, const char* tile, const char* cover, float x,
                   const char* picture);
// The caption row under a control.
engine::ui::Text* Caption(engine::Node* group, const char* name, std::string text);
// A hidden speech bubble above the controls (a cover tapped too early).
engine::Node* AddHint(engine::Node* panel, const char* name, float x, const char* text);
// An image that shows frames of an animation set.
gameui::ImageAnimator* AddAnimatedImage(engine::Node* parent, std::string name, engine::Vec2 size, engine::Vec2 pos);

// Test1's panel on `canvas`, wired to `host` (its tracks, its stage); answers its controller.
Test1Controller* BuildTest1Panel(engine::Node* canvas, TestSceneController& host);
// Test2's panel (hidden until its tab is on), wired to `host`; answers its controller.
Test2Controller* BuildTest2Panel(engine::Node* canvas, TestSceneController& host);
// Test3's panel (hidden until its tab is on), wired to the host's stage.
Test3Controller* BuildTest3Panel(engine::Node* canvas, TestSceneController& host);

}  // namespace playground
