/*
 * AddLabel builds on AddRect, so both place a child by its centre; callers adjust the result
 * through the returned pointer.
 */
#include "game/scenes/SceneWidgets.h"

#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"

engine::Node* AddRect(engine::Node* parent, const char* name, engine::Vec2 anchor, engine::Vec2 size,
                      engine::Vec2 position) {
  auto n = engine::Node::Create(name);
  // The pivot is fixed at the middle, so `position` moves the rectangle's centre away from the
  // anchor, whatever the size.
  n->AddComponent<engine::ui::RectTransform>()->SetAnchored(anchor, {0.5f, 0.5f}, size, position);
  return parent->AddChild(std::move(n));
}

engine::ui::Text* AddLabel(engine::Node* parent, const char* name, engine::Vec2 anchor, engine::Vec2 size,
                           std::string text, float em) {
  auto* t = AddRect(parent, name, anchor, size, {0, 0})->AddComponent<engine::ui::Text>();
  t->text = std::move(text);
  t->style.size = em;
  t->style.halign = engine::render::HAlign::Center;
  t->style.valign = engine::render::VAlign::Middle;
  t->style.wrap = true;
  t->bold = true;
  return t;
}
