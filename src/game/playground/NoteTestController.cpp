/*
 * Keeps one item of the note-choice panel in step with the store and the coin balance, and handles
 * its two taps. The refresh works out the whole look from stored values, so nothing about being
 * chosen or bought is kept in the item. An unlock pays and then runs the select path, which writes
 * the store and signals a refresh. Refresh and select must build their keys from the same shown
 * character, direction and song, or a choice would be saved where it is not looked up.
 */
#include "game/playground/NoteTestController.h"

#include "engine/scene/Node.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/framework/GameSignals.h"
#include "game/playground/PlaygroundRules.h"
#include "game/playground/Test1Controller.h"
#include "game/popups/PopupManager.h"
#include "game/ui/ImageAnimator.h"

using Pelm::BoolPrefs;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;

namespace {
constexpr engine::Color kAffordable{0, 1, 0, 1};
constexpr engine::Color kTooDear{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
}  // namespace

// Both signals run the same refresh, because a change in the coin balance alters the colours of
// the price plate and text even when no note was chosen.
void NoteTestController::Awake() {
  Signals::Get<::OnUpdateNoteTestSignal>().Listen(this, &NoteTestController::OnUpdateNoteTestSignal,
                                                  engine::Until::Destroyed);
  Signals::Get<UpdateCoinSignal>().Listen(this, &NoteTestController::OnUpdateNoteTestSignal, engine::Until::Destroyed);
  if (btnSelect) btnSelect->onClick.AddListener([this] { OnSelect(); });
  if (btnUnlock) btnUnlock->onClick.AddListener([this] { OnUnlockClick(); });
}

void NoteTestController::OnEnable() { OnUpdateNoteTestSignal(); }

void NoteTestController::OnUpdateNoteTestSignal() {
  // An item can be refreshed before the panel has linked it; without the controller there is no
  // song or note list to look up.
  if (!test1Controller) return;
  const std::string& song = test1Controller->SongNameFull();
  const int d = Test1Controller::selectingDirect;
  const int count = static_cast<int>(test1Controller->ShownNotes(d).size());
  // Yields -1 for a direction without notes. No position in the list matches that, so the normal
  // look stays on.
  const int chosen = playground::ChosenNoteIndex(
      PelmPlayerPrefs::GetInt(IntPrefs::NOTE_TEST, 0, playground::NoteTestParam(GameConfig::TurnOnBf, d, song)), count);
  if (normal) normal->SetActive(idx != chosen);
  if (select) select->SetActive(idx == chosen);
  // The price is one coin, so any positive balance is enough.
  const bool coins = GameConfig::Coin > 0;
  if (bottom) bottom->color = coins ? kAffordable : kTooDear;
  const bool bought = PelmPlayerPrefs::GetBool(
      BoolPrefs::UNLOCK_NOTE_TEST, playground::UnlockNoteTestParam(GameConfig::TurnOnBf, d, song, idx), false);
  if (lockPanel) lockPanel->SetActive(!bought);
  if (txtUnlock) txtUnlock->color = coins ? engine::Color::White() : kRed;
}

void NoteTestController::OnUnlockClick() {
  GameUtils::LogClickEvent(std::string("UnlockNoteTest1_") + (GameConfig::TurnOnBf ? "bf" : "dad"));
  if (GameConfig::Coin <= 0) {
    PopupManager::Ensure().ShowMoreCoinPopup();
    return;
  }
  // The coin is taken first; OnSelect then records the note as bought, so no unlock flag is
  // written here.
  GameConfig::UpdateCoin(-1, "unlock_test1_item");
  OnSelect();
}

void NoteTestController::OnSelect() {
  if (!test1Controller) return;
  const std::string& song = test1Controller->SongNameFull();
  GameUtils::LogClickEvent("SelectNoteTest1_" + song);
  GameUtils::LogClickEvent(std::string("SelectNoteTest1_") + (GameConfig::BattleAsDad ? "DAD" : "BF") + "_" + song);
  test1Controller->PlayAnim();
  // Plays just the note's own span: with the offset at 0, a note at 12.0 of length 0.5 plays from
  // 12.0 to 12.5.
  test1Controller->PlayTracks(noteData.time, noteData.time + noteData.length + DA_NOTE_DURATION_OFFSET);
  test1Controller->UpdateProgress();
  const int d = Test1Controller::selectingDirect;
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_NOTE_TEST,
                           playground::UnlockNoteTestParam(GameConfig::TurnOnBf, d, song, idx), true);
  PelmPlayerPrefs::SetInt(IntPrefs::NOTE_TEST, idx, playground::NoteTestParam(GameConfig::TurnOnBf, d, song));
  // Must follow both writes, since the refresh reads the choice and the unlock back from the
  // store. The leading :: is needed because the method of the same name hides the signal type
  // inside this class.
  Signals::Get<::OnUpdateNoteTestSignal>().Dispatch();
}

void NoteTestController::StopVoice() {
  if (test1Controller && test1Controller->voice) test1Controller->voice->Stop();
}

// Points a copied item at its own nodes and components instead of the template's. A new reference
// to something inside the item needs a line here; test1Controller is left as it is.
void NoteTestController::RemapReferences(const engine::NodeMap& map) {
  normal = Remap(normal, map);
  select = Remap(select, map);
  bottom = RemapComponent(bottom, map);
  bg = RemapComponent(bg, map);
  txtId = RemapComponent(txtId, map);
  txtUnlock = RemapComponent(txtUnlock, map);
  noteAnim = RemapComponent(noteAnim, map);
  lockPanel = Remap(lockPanel, map);
  btnSelect = RemapComponent(btnSelect, map);
  btnUnlock = RemapComponent(btnUnlock, map);
}
