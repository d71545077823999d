/*
 * Sells a number of copies and puts that many on the stage. A purchase is saved first and then
 * goes through the same selection as a tap, which refuses numbers not bought. Selection saves the
 * number, updates the stage and signals the items, which redraw from the saved values.
 */
#include "game/playground/Test3CharNumber.h"

#include "engine/scene/Node.h"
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

// Ownership is kept per number and song: for 3 copies the key is "3_" followed by the song name.
bool Test3CharNumber::IsBought(int n) {
  return PelmPlayerPrefs::GetBool(BoolPrefs::UNLOCK_CHAR_NUMBER, std::to_string(n) + "_" + GameConfig::GetCurrentSong(),
                                  false);
}

void Test3CharNumber::Awake() {
  Signals::Get<::OnUpdateCharacterNumber>().Listen(this, &Test3CharNumber::OnUpdateCharacterNumber,
                                                   engine::Until::Destroyed);
  Signals::Get<UpdateCoinSignal>().Listen(this, &Test3CharNumber::OnUpdateCharacterNumber, engine::Until::Destroyed);
}

void Test3CharNumber::OnEnable() { OnUpdateCharacterNumber(); }

void Test3CharNumber::OnUpdateCharacterNumber() {
  // With nothing saved the choice is 1, so the single copy shows as selected on a new song.
  const int chosen = PelmPlayerPrefs::GetInt(IntPrefs::CHAR_NUMBER, 1, GameConfig::GetCurrentSong());
  if (normal) normal->SetActive(number != chosen);
  if (select) select->SetActive(number == chosen);
  playground::ShowTest3Price(bottom, txtUnlock, cost);
  if (lockPanel) lockPanel->SetActive(!IsBought(number));
  // Depends on the item before: number 3 shows this while 2 is not bought. Test3's panel leaves
  // the pointer null, so there the items can be bought in any order.
  if (lockPre) lockPre->SetActive(!IsBought(number - 1));
}

void Test3CharNumber::OnUnlockClick() {
  GameUtils::LogClickEvent("UnlockCharacterNumberTest3");
  if (IsBought(number)) {  // a cover left up by a stale view: never charge twice
    OnSelect();
    return;
  }
  if (GameConfig::Coin < cost) {
    PopupManager::Ensure().ShowMoreCoinPopup();
    return;
  }
  GameConfig::UpdateCoin(-cost, "unlock_item");
  // Has to be saved before OnSelect, which returns at once for a number not bought; the coins
  // would be spent with nothing chosen.
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_CHAR_NUMBER, std::to_string(number) + "_" + GameConfig::GetCurrentSong(),
                           true);
  OnSelect();
}

void Test3CharNumber::OnSelect() {
  if (!IsBought(number)) return;
  GameUtils::LogClickEvent("SelectCharacterNumberTest3");
  // Saved before the signal, since each item compares its own number with this value when it
  // redraws.
  PelmPlayerPrefs::SetInt(IntPrefs::CHAR_NUMBER, number, GameConfig::GetCurrentSong());
  if (charController) charController->OnChangeCharNumber(number);
  Signals::Get<::OnUpdateCharacterNumber>().Dispatch();
}
