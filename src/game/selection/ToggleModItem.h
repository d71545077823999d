#pragma once
// One mod card of the selection hub's strip. The card's node is named after the mod (its identity);
// the hub reuses cards across rebuilds and calls SetData for each. Tapping the card selects the mod
// (after a "select_mod_" interstitial); the ad button, shown while the mod is locked, unlocks it for
// a rewarded video and then offers the "NEW MOD UNLOCKED" popup (+10 coins) before selecting it.
// Listens to OnSelectMod (the selection mark follows the current mod) from Awake to OnDestroy.
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class ToggleModItem : public engine::Cloneable<ToggleModItem> {
 public:
  engine::ui::Button* card = nullptr;    // the card's picture; tapping it runs OnClickMod
  engine::ui::Button* btnAds = nullptr;  // rewarded-ad unlock, shown while the mod is locked
  engine::ui::Image* icon = nullptr;
  engine::ui::Text* txtModName = nullptr;
  engine::Node* checkMask = nullptr;  // selection mark

  // Shows the mod: name, icon "ModIcon_" + name, the ad button when locked, the mark when selecting.
  void SetData(const std::string& modName, bool isSelecting);
  // The mark shows exactly when this is the current mod.
  void OnChangeMod();
  // Selects this mod unless it is the current one (its lock is not tested here).
  void OnClickMod();
  // Rewarded video "unlock_new_mod_" + name; watched: unlocked, reward popup, then selected.
  void UnlockClick();

  ToggleModItem() = default;
  ToggleModItem(const ToggleModItem& other);
  void Awake() override;
  void RemapReferences(const engine::NodeMap& map) override;

 private:
  const std::string& ModName() const;
  void SelectThisMod();
};
