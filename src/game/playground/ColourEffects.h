#pragma once
// The stage's colour effects: materials on the engine's "character" shader, one per effect index,
// each named with the effect's display name (the Test3 items show it). Index 0 draws the characters
// as they are. Every copy of both characters is drawn with the chosen one.
#include <memory>
#include <vector>

namespace engine::render {
class Material;
}

namespace playground {

// Fresh materials, index = effect number.
std::vector<std::shared_ptr<engine::render::Material>> MakeColourEffects();

}  // namespace playground
