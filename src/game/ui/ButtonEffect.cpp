/*
 * Adds sound and a scale pop to a button by listening to its pointer clicks; without a Button on
 * the node nothing is hooked up.
 */
#include "game/ui/ButtonEffect.h"

#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"

void ButtonEffect::Awake() {
  if (auto* button = node().GetComponent<engine::ui::Button>())
    button->onPointerClick.AddListener([this](const engine::ui::PointerEvent&) { OnClick(); });
}

void ButtonEffect::OnClick() {
  if (daPlaySound)
    if (auto* player = node().GetComponent<engine::sound::AudioSource>(); player && player->Clip())
      player->PlayOneShot(player->Clip());
  engine::Node* target = &node();
  // A pop still running is stopped first, so quick taps do not leave two sequences driving the
  // same scale.
  engine::ui::KillTweens(target);
  auto pop = engine::GetServices().tweens.CreateSequence();
  pop.Append(engine::ui::DOScale(target, kPopScale, kPopSec)).Append(engine::ui::DOScale(target, 1.f, kPopSec));
  pop.SetTarget(target);
}
