/*
 * Plays the hint bubble as one tween sequence on its node and draws effect angles from a generator
 * whose state the caller holds.
 */
#include "game/playground/TabEffects.h"

#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/ui/Tweens.h"

namespace playground {

void ShowHint(engine::Node* hint) {
  if (!hint) return;
  // An earlier run's last callback would otherwise hide the bubble in the middle of this one;
  // SetTarget below ties the sequence to the node.
  engine::ui::KillTweens(hint);
  hint->localScale = {0, 1, 1};
  hint->SetActive(true);
  auto seq = engine::GetServices().tweens.CreateSequence();
  seq.Append(engine::ui::DOScale(hint, engine::Vec3(1, 1, 1), 0.2))
      .AppendInterval(1.0)
      .Append(engine::ui::DOScale(hint, engine::Vec3(0, 1, 1), 0.2))
      .AppendCallback([hint] { hint->SetActive(false); })
      .SetTarget(hint);
}

float NextEffectAngle(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<float>(static_cast<double>(z >> 11) * 0x1.0p-53 * 360.0);
}

}  // namespace playground
