/*
 * Sells a colour effect and applies it, with the saved preferences as the only record of what is
 * bought and chosen. Paying and tapping both end in Choose, which saves, tells the stage and then
 * sends a signal. Every listening item redraws itself from the preferences, so the item chosen
 * before loses its ring without the items knowing each other.
 */
#include "game/playground/Test3CharEffect.h"

#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/framework/GameSignals.h"
#include "game/playground/CharController.h"
#include "game/playground/Test3Price.h"
#include "game/popups/PopupManager.h"

#include <string>

using Pelm::BoolPrefs;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;

bool Test3CharEffect::IsBought(int i) {
  return PelmPlayerPrefs::GetBool(BoolPrefs::UNLOCK_CHAR_EFFECT, std::to_string(i) + "_" + GameConfig::GetCurrentSong(),
                                  false);
}

void Test3CharEffect::Awake() {
  // The leading :: is needed: inside the class the bare name means the method, not the signal
  // type.
  Signals::Get<::OnUpdateCharacterEffect>().Listen(this, &Test3CharEffect::OnUpdateCharacterEffect,
                                                   engine::Until::Destroyed);
  Signals::Get<UpdateCoinSignal>().Listen(this, &Test3CharEffect::OnUpdateCharacterEffect, engine::Until::Destroyed);
  // The sign is tested before the cast, as a negative index would turn into a huge one. Item 0
  // keeps the name and plain preview the panel gave it.
  if (idx != 0 && charController && idx > 0 && static_cast<size_t>(idx) < charController->listMaterials.size()) {
    const auto& material = charController->listMaterials[static_cast<size_t>(idx)];
    if (preview) preview->material = material;
    if (txtEffectName) txtEffectName->text = material->Name();
  }
  if (txtUnlock) txtUnlock->text = std::to_string(cost);
}

void Test3CharEffect::OnEnable() { OnUpdateCharacterEffect(); }

void Test3CharEffect::OnUpdateCharacterEffect() {
  const int chosen = PelmPlayerPrefs::GetInt(IntPrefs::CHAR_EFFECT, 0, GameConfig::GetCurrentSong());
  if (normal) normal->SetActive(idx != chosen);
  if (select) select->SetActive(idx == chosen);
  playground::ShowTest3Price(bottom, txtUnlock, cost);
  if (lockPanel) lockPanel->SetActive(!IsBought(idx));
}

void Test3CharEffect::OnUnlockClick() {
  GameUtils::LogClickEvent("UnlockCharacterEffectTest3");
  if (IsBought(idx)) {  // never charge twice
    Choose();
    return;
  }
  // An exact balance is enough: with 1 coin and a cost of 1 the purchase goes through and leaves
  // 0.
  if (GameConfig::Coin < cost) {
    PopupManager::Ensure().ShowMoreCoinPopup();
    return;
  }
  GameConfig::UpdateCoin(-cost, "unlock_item");
  Choose();
}

void Test3CharEffect::OnSelect() {
  // Choosing marks an effect bought, so only a bought one can be chosen from the item itself.
  if (IsBought(idx)) Choose();
}

// Marks the effect bought without asking, so callers must have checked ownership or charged first.
// Both values are saved before the signal goes out, because the listeners read them back.
void Test3CharEffect::Choose() {
  GameUtils::LogClickEvent("SelectCharacterEffectTest3");
  const std::string& song = GameConfig::GetCurrentSong();
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_CHAR_EFFECT, std::to_string(idx) + "_" + song, true);
  PelmPlayerPrefs::SetInt(IntPrefs::CHAR_EFFECT, idx, song);
  if (charController) charController->OnChangeCharEffect(idx);
  Signals::Get<::OnUpdateCharacterEffect>().Dispatch();
}
