/*
 * Each refresh reads the equipped skin from the prefs, so the signal carries no skin number and
 * showing the panel takes the same path as a skin change.
 */
#include "game/playground/Test1TestPanel.h"

#include "engine/scene/Node.h"
#include "engine/ui/Tweens.h"
#include "game/battle/NoteSkins.h"
#include "game/battle/ResourceBattleArt.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/framework/GameSignals.h"
#include "game/playground/PlaygroundRules.h"
#include "game/ui/ImageAnimator.h"

void Test1TestPanel::Awake() {
  Signals::Get<OnChangeSkinSignal>().Listen(this, &Test1TestPanel::SetNoteSkin, engine::Until::Destroyed);
}

void Test1TestPanel::OnEnable() { SetNoteSkin(); }

void Test1TestPanel::SetNoteSkin() {
  const int skin = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::NOTE, 0);
  auto set = battle::ResourceBattleArt().NoteSkin(skin);
  for (int d = 0; d < 4; ++d) {
    gameui::ImageAnimator* arrow = listNote[static_cast<size_t>(d)];
    // A button whose own node is switched off keeps its old picture until a later call finds it
    // on; the scaling below still reaches it.
    if (!arrow || !arrow->node().ActiveSelf()) continue;
    arrow->SetAnimation(set);
    arrow->Play(battle::ArrowState(skin, d));
  }
  const float scale = playground::NoteSkinDisplayScale(skin);
  for (gameui::ImageAnimator* arrow : listNote)
    if (arrow) engine::ui::DOScale(&arrow->node(), scale, 0.1);
}
