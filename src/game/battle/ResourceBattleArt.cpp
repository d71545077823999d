/*
 * Builds a resource path from the skin, effect, lane or judgement and hands it to the shared
 * Resources instance, storing no art itself.
 */
#include "game/battle/ResourceBattleArt.h"

#include "engine/assets/Resources.h"

#include <fmt/format.h>

namespace battle {

namespace {
engine::assets::Resources& R() { return engine::assets::Resources::Instance(); }
}  // namespace

std::shared_ptr<const engine::anim::AnimSet> ResourceBattleArt::NoteSkin(int skin) const {
  return R().LoadCharacter(fmt::format("Notes/Note{}", skin));
}

std::shared_ptr<const engine::render::Sprite> ResourceBattleArt::NoteTail(int skin, int lane) const {
  // Skin 2, lane 1 loads "Notes/Tail2 1", with a space before the lane.
  return R().LoadSprite(fmt::format("Notes/Tail{} {}", skin, lane));
}

std::shared_ptr<const engine::anim::AnimSet> ResourceBattleArt::HitEffect(int effect) const {
  return R().LoadCharacter(fmt::format("Effects/effect{}", effect));
}

std::shared_ptr<const engine::render::Sprite> ResourceBattleArt::EatPicture(EatType type) const {
  // The file name is whatever NameOf returns, so changing that text changes which picture is
  // loaded.
  return R().LoadSprite(fmt::format("UI/Judgement/{}", NameOf(type)));
}

}  // namespace battle
