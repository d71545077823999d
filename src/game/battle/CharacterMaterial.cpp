/*
 * Builds the character material and keeps a plain pointer to the component that first woke,
 * cleared when that one is destroyed.
 */
#include "game/battle/CharacterMaterial.h"

#include "engine/render/Material.h"

namespace {
CharacterMaterial* instance = nullptr;
}

CharacterMaterial* CharacterMaterial::Instance() { return instance; }

std::shared_ptr<engine::render::Material> CharacterMaterial::MakeCharacterMaterial() {
  auto m = std::make_shared<engine::render::Material>("character", "SwagCharacter");
  m->SetFloat("_ChromAberrAmount", 0.f);
  m->SetFloat("_OutlineAlpha", 0.f);
  m->SetFloat("_HsvSaturation", 1.f);
  return m;
}

void CharacterMaterial::Awake() {
  if (!m_SwagCharacter) m_SwagCharacter = MakeCharacterMaterial();
  // A later instance still gets its own material but does not take this place.
  if (!instance) instance = this;
}

void CharacterMaterial::OnDestroy() {
  if (instance == this) instance = nullptr;
}
