#pragma once
// Small builders for the interface trees the game's popups and panels are made of: a named node with a
// RectTransform placed on an anchor of its parent, and the same with an Image, a Text or a Button on it.
// Positions and sizes are canvas units (the canvas is 1080 wide). Every builder answers the component it
// added, so callers keep the pointers their scripts need; nodes keep the names given here.
#include "engine/core/Math.h"
#include "engine/audio/Clip.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
class Button;
}  // namespace ui
}  // namespace engine

namespace gameui {

// A rectangle of `size` whose centre sits at `pos` from the anchor point of the parent.
engine::Node* AddRect(engine::Node* parent, std::string name, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 pos);
// A rectangle that fills its parent.
engine::Node* AddStretched(engine::Node* parent, std::string name);
// An image; without a sprite it is a solid rectangle of `color`. Images do not catch touches unless asked.
engine::ui::Image* AddImage(engine::Node* parent, std::string name, engine::Vec2 anchor, engine::Vec2 size,
                            engine::Vec2 pos, std::shared_ptr<const engine::render::Sprite> sprite,
                            engine::Color color = engine::Color::White());
// Centred, bold text of em size `em` with a dark outline (readable over any art).
engine::ui::Text* AddText(engine::Node* parent, std::string name, engine::Vec2 anchor, engine::Vec2 size,
                          engine::Vec2 pos, std::string text, float em, engine::Color color = engine::Color::White());
// The box of a button's label: the button's height, narrower than the button by its rounded ends.
engine::Vec2 ButtonLabelBox(engine::Vec2 buttonSize);
// A button on a picture. With a sprite the picture is shown at `size`; `label` (may be empty) is drawn on
// it in a child named name + "Label". It clicks and pops when tapped (ButtonEffect, with an audio player
// holding ClickClip on the same node).
engine::ui::Button* AddButton(engine::Node* parent, std::string name, engine::Vec2 anchor, engine::Vec2 size,
                              engine::Vec2 pos, std::shared_ptr<const engine::render::Sprite> sprite,
                              std::string label = {}, float labelEm = 56);

// The built-in click sound "Sounds/click"; nullptr when the content has none.
engine::audio::ClipPtr ClickClip();

// The usual entrance of a popup's panel: from 70 % to full size with a slight overshoot, in `sec`.
void PopIn(engine::Node* panel, double sec = 0.3);

}  // namespace gameui
