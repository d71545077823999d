/*
 * Drives one card of the mod strip, whose only record of which mod it stands for is its node's
 * name. SetData writes that name and paints the card; the taps and the signal read it back through
 * ModName. Both a tap and a finished unlock lead to SelectThisMod, which stores the new selection
 * and then dispatches OnSelectMod. That signal comes back to the cards through OnChangeMod, where
 * each one sets its own mark.
 */
#include "game/selection/ToggleModItem.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/economy/AdNetworkManager.h"
#include "game/framework/GameSignals.h"
#include "game/popups/PopupManager.h"
#include "game/selection/SelectModNames.h"
#include "game/selection/SelectionOrder.h"

// A clone starts with the template's widget pointers; RemapReferences then turns them to the
// clone's own nodes.
ToggleModItem::ToggleModItem(const ToggleModItem& other)
    : Cloneable(other),
      card(other.card),
      btnAds(other.btnAds),
      icon(other.icon),
      txtModName(other.txtModName),
      checkMask(other.checkMask) {}

void ToggleModItem::Awake() {
  if (card) card->onClick.AddListener([this] { OnClickMod(); });
  if (btnAds) btnAds->onClick.AddListener([this] { UnlockClick(); });
  Signals::Get<OnSelectMod>().Listen(this, &ToggleModItem::OnChangeMod, engine::Until::Destroyed);
}

void ToggleModItem::RemapReferences(const engine::NodeMap& map) {
  card = RemapComponent(card, map);
  btnAds = RemapComponent(btnAds, map);
  icon = RemapComponent(icon, map);
  txtModName = RemapComponent(txtModName, map);
  checkMask = Remap(checkMask, map);
}

const std::string& ToggleModItem::ModName() const { return node().Name(); }

// Cards are reused, so the ad button and the mark are set both ways here, not just switched on.
void ToggleModItem::SetData(const std::string& modName, bool isSelecting) {
  node().SetName(modName);
  if (card) card->node().SetName(selectnames::ModCard(modName));
  if (btnAds) btnAds->node().SetName(selectnames::ModUnlock(modName));
  if (checkMask) checkMask->SetName(selectnames::ModCheck(modName));
  if (txtModName) txtModName->text = modName;
  if (icon) {
    icon->sprite = GameUtils::LoadIcon("ModIcon_" + modName, false);
    icon->SetEnabled(icon->sprite != nullptr);  // an image without a picture would draw a blank square
  }
  // A mod with no stored entry reads as false, so it counts as locked and shows the button.
  if (btnAds) btnAds->node().SetActive(!Pelm::PelmPlayerPrefs::GetBool(Pelm::BoolPrefs::UNLOCK_MOD, modName, false));
  if (checkMask) checkMask->SetActive(isSelecting);
  node().SetActive(true);
}

void ToggleModItem::OnChangeMod() {
  if (checkMask && !GameConfig::listMod.empty()) checkMask->SetActive(ModName() == GameConfig::GetCurrentMod());
}

void ToggleModItem::OnClickMod() {
  if (GameConfig::listMod.empty() || ModName() == GameConfig::GetCurrentMod()) return;
  // The selection waits for the advertisement's callback, and WhileAlive ties that callback to
  // this card.
  AdNetworkManager::Instance()->ShowInterstitialAd(engine::WhileAlive(*this, [this] { SelectThisMod(); }),
                                                   "select_mod_" + ModName(), false);
}

void ToggleModItem::UnlockClick() {
  AdNetworkManager::Instance()->ShowRewardedAds(
      engine::WhileAlive(*this,
                         [this] {
                           const std::string mod = ModName();
                           Pelm::PelmPlayerPrefs::SetBool(Pelm::BoolPrefs::UNLOCK_MOD, mod, true);
                           if (btnAds) btnAds->node().SetActive(false);
                           // Sent after the unlock is stored, so a listener that reads UNLOCK_MOD
                           // finds it true.
                           Signals::Get<OnUpdateModUnlockSignal>().Dispatch();
                           PopupManager::Ensure().ShowNewModAtHomePopup(
                               engine::WhileAlive(*this,
                                                  [this] {
                                                    // Selected as a tap on the card would, without a second
                                                    // advertisement.
                                                    if (ModName() != GameConfig::GetCurrentMod()) SelectThisMod();
                                                  }),
                               icon ? icon->sprite : nullptr);
                         }),
      "unlock_new_mod_" + ModName());
}

// With listMod holding A, B and C, the card named B stores {1, 0}. A name that is not in the list
// gives a negative index and changes nothing. The pair is written before the dispatch because
// OnChangeMod compares against the current mod.
void ToggleModItem::SelectThisMod() {
  const int index = selection::IndexOf(GameConfig::listMod, ModName());
  if (index < 0) {
    engine::log::Warn("select mod: '{}' is not switched on; the selection stays", ModName());
    return;
  }
  GameConfig::SelectingSongId = {index, 0};
  Signals::Get<OnSelectMod>().Dispatch();
}
