#pragma once
// The template node of a character, made in one place for every user (battle, selection hub,
// playground): a detached node named after the character, holding a SpriteRenderer and an Animator
// that plays the character's frames ("idle" first), scaled by the character description's scale.
// Scenes instantiate it with Clone(); the animation set (atlas, picture) is shared by every copy.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace anim {
struct AnimSet;
}
}  // namespace engine

using CharacterList = std::vector<std::shared_ptr<engine::Node>>;

// The template of character `name` drawn from `set`; nullptr when set is null.
std::shared_ptr<engine::Node> BuildCharacterTemplate(const std::string& name,
                                                     std::shared_ptr<const engine::anim::AnimSet> set);
// The first template named `name` in the list; nullptr when none is.
std::shared_ptr<engine::Node> FindCharacterTemplate(const CharacterList& list, const std::string& name);
