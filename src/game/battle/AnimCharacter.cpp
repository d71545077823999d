/*
 * Runs a character's poses as a small timed sequence kept in flags. Play starts a pose and arms
 * the watch; Tick samples the clip, stops the animator at its end, waits, and then calls Play
 * again with "idle". Each step clears one of checkAnim and waitIdle before it sets the other, so
 * at most one of the two waits is running. The animator pointer has to be set, by Awake or
 * beforehand, before a pose can play.
 */
#include "game/battle/AnimCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"
#include "game/battle/AnimOffset.h"

AnimCharacter* AnimCharacter::AddTo(engine::Node& character) {
  if (auto* existing = character.GetComponent<AnimCharacter>()) return existing;
  // The offsets go on before the AnimCharacter, so its Awake finds them whenever it runs.
  if (!character.GetComponent<AnimOffset>()) {
    auto* offset = character.AddComponent<AnimOffset>();
    if (auto* anim = character.GetComponent<engine::anim::Animator>(); anim && anim->set)
      offset->SetFromStates(*anim->set, character.localScale.x);
  }
  return character.AddComponent<AnimCharacter>();
}

void AnimCharacter::Awake() {
  if (!m_anim) m_anim = node().GetComponent<engine::anim::Animator>();
  if (!m_animOffset) m_animOffset = node().GetComponent<AnimOffset>();
  if (!spriteRenderer) spriteRenderer = node().GetComponent<engine::ui::SpriteRenderer>();
}

engine::ui::SpriteRenderer* AnimCharacter::m_SpriteRenderer() {
  if (!spriteRenderer && m_anim) spriteRenderer = m_anim->node().GetComponent<engine::ui::SpriteRenderer>();
  if (!spriteRenderer) spriteRenderer = node().GetComponentInChildren<engine::ui::SpriteRenderer>(true);
  return spriteRenderer;
}

void AnimCharacter::Play(const std::string& _name, bool _loop) {
  if (m_anim) {
    // Tick switches the animator off when a one-shot pose ends, so the next pose has to switch it
    // back on.
    if (!m_anim->Enabled()) m_anim->SetEnabled(true);
    statePlaying = _name;
    m_anim->Play(_name);
    waitIdle = false;
    if (_name == "idle" || _loop) {
      checkAnim = false;
    } else {
      getClipInfo = true;
      checkAnim = true;
      currentDuration = 0;
      animTime = 0;
    }
  }
  if (m_animOffset) m_animOffset->UpdateOffset(_name);
}

void AnimCharacter::SetMaterial(const std::shared_ptr<engine::render::Material>& _mat) {
  engine::ui::SpriteRenderer* sr = m_SpriteRenderer();
  if (!sr || !_mat) return;
  sr->material = std::make_shared<engine::render::Material>(*_mat);
}

void AnimCharacter::Update() { Tick(engine::DeltaTime()); }

void AnimCharacter::Tick(float dt) {
  if (checkAnim) {
    animTime += dt;
    currentDuration += dt;
    // animTime keeps counting from Play while the sample is pending, so a 0.5 s clip ends at 0.5
    // s, not at 0.65 s; a 0.1 s clip is held until the sample at 0.15 s.
    if (getClipInfo && currentDuration >= durationTime) {
      clipInfo = {m_anim ? m_anim->CurrentState() : std::string(), m_anim ? m_anim->CurrentLength() : 0.f};
      getClipInfo = false;
      currentDuration = 0;
    }
    if (!getClipInfo && animTime >= clipInfo.length) {
      if (m_anim) m_anim->SetEnabled(false);
      checkAnim = false;
      waitIdle = true;
      currentDurationWaitIdle = 0;
    }
  } else if (waitIdle) {
    currentDurationWaitIdle += dt;
    if (currentDurationWaitIdle >= durationTimeWaitIdle) {
      waitIdle = false;
      Play("idle", false);
    }
  }
}

void AnimCharacter::RemapReferences(const engine::NodeMap& map) {
  m_anim = RemapComponent(m_anim, map);
  m_animOffset = RemapComponent(m_animOffset, map);
  spriteRenderer = RemapComponent(spriteRenderer, map);
}
