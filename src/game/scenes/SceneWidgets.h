#pragma once
// Small helpers the scene builders share: interface rectangles and texts.
#include "engine/core/Math.h"

#include <string>

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

// A child rectangle anchored at `anchor` (pivot in its middle), sized and offset in canvas units.
engine::Node* AddRect(engine::Node* parent, const char* name, engine::Vec2 anchor, engine::Vec2 size,
                      engine::Vec2 position);
// A centred, bold text in such a rectangle.
engine::ui::Text* AddLabel(engine::Node* parent, const char* name, engine::Vec2 anchor, engine::Vec2 size,
                           std::string text, float em);
