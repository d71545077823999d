#include "game/content/CharacterTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"

std::shared_ptr<engine::Node> BuildCharacterTemplate(const std::string& name,
                                                     std::shared_ptr<const engine::anim::AnimSet> set) {
  if (!set) return nullptr;
  auto node = engine::Node::Create(name);
  node->localScale = {set->scale, set->scale, 1};
  node->AddComponent<engine::ui::SpriteRenderer>();
  auto* animator = node->AddComponent<engine::anim::Animator>();
  animator->set = set;
  // A description always has a playable state (the loader refuses it otherwise); a character
  // without "idle" still shows its first pose instead of nothing.
  animator->Play(set->Find("idle") ? std::string("idle") : set->states.front().name);
  return node;
}

std::shared_ptr<engine::Node> FindCharacterTemplate(const CharacterList& list, const std::string& name) {
  for (const auto& t : list)
    if (t && t->Name() == name) return t;
  return nullptr;
}
