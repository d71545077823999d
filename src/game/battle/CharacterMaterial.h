#pragma once
// The one material every battle character is drawn with, on the engine's "character" shader, whose
// parameters the battle animates: "_ChromAberrAmount" (colour fringes on a hit), "_OutlineAlpha"
// (an outline on a miss) and "_HsvSaturation" (1 in colour, 0 grey). One per process: the first
// instance to wake is the one Instance() answers until it is destroyed.
#include "engine/scene/Component.h"

#include <memory>

namespace engine::render {
class Material;
}

class CharacterMaterial : public engine::Component {
 public:
  std::shared_ptr<engine::render::Material> m_SwagCharacter;  // made at Awake when not set up

  // The live instance, or null.
  static CharacterMaterial* Instance();
  // A fresh material on the "character" shader with the parameters at rest.
  static std::shared_ptr<engine::render::Material> MakeCharacterMaterial();

  void Awake() override;
  void OnDestroy() override;
};
