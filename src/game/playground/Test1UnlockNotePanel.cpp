/*
 * Fills a row of note items from the notes of one direction and from the saved choice and
 * purchases for the current side and song. Items are pooled: the list grows when a direction has
 * more notes than any before it, and later calls refill the same items. Position i in the pool,
 * the item's idx and the note's place in the list are the same number.
 */
#include "game/playground/Test1UnlockNotePanel.h"

#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/NoteSkins.h"
#include "game/battle/ResourceBattleArt.h"
#include "game/core/GameConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/playground/NoteTestController.h"
#include "game/playground/PlaygroundRules.h"
#include "game/playground/Test1Controller.h"
#include "game/ui/ImageAnimator.h"

using Pelm::BoolPrefs;
using Pelm::IntPrefs;
using Pelm::PelmPlayerPrefs;

namespace {
constexpr engine::Color kChosen{255 / 255.f, 235 / 255.f, 4 / 255.f, 1};
}

void Test1UnlockNotePanel::OnEnable() { UpdateListNoteTest(); }

void Test1UnlockNotePanel::UpdateListNoteTest() {
  if (!node().ActiveInHierarchy() || !test1Controller || !content) return;
  // Everything is hidden first because the pool never shrinks: with 5 items made and 3 notes to
  // show, items 3 and 4 simply stay off.
  for (NoteTestController* item : listNoteTest) item->node().SetActive(false);

  const int d = Test1Controller::selectingDirect;
  const std::string& song = test1Controller->SongNameFull();
  const std::vector<Note>& notes = test1Controller->ShownNotes(d);
  // The choice is saved per side, direction and song, so each combination remembers its own note.
  const int chosen = playground::ChosenNoteIndex(
      PelmPlayerPrefs::GetInt(IntPrefs::NOTE_TEST, 0, playground::NoteTestParam(GameConfig::TurnOnBf, d, song)),
      static_cast<int>(notes.size()));
  const int skin = PelmPlayerPrefs::GetInt(IntPrefs::NOTE, 0);
  auto skinSet = battle::ResourceBattleArt().NoteSkin(skin);

  for (size_t i = 0; i < notes.size(); ++i) {
    if (i >= listNoteTest.size()) {
      if (!noteItemTemplate) return;
      std::shared_ptr<engine::Node> copy = noteItemTemplate->Clone();
      copy->SetName("NoteItem" + std::to_string(i));
      // Centres fall at 84, 252, 420 and so on (168 * (i + 0.5)), which leaves half an item before
      // the first; the height comes from the template.
      if (auto* rt = copy->GetComponent<engine::ui::RectTransform>())
        rt->SetAnchoredPosition({kItemWidth * (static_cast<float>(i) + 0.5f), rt->AnchoredPosition().y});
      auto* item = copy->GetComponent<NoteTestController>();
      if (!item) return;
      item->idx = static_cast<int32_t>(i);
      item->test1Controller = test1Controller;
      if (item->lockPanel) item->lockPanel->SetName("NoteLock" + std::to_string(i));
      copy->SetActive(false);
      // The item pointer was fetched before this move, which empties copy; the pool keeps only
      // that raw pointer.
      content->AddChild(std::move(copy));
      listNoteTest.push_back(item);
    }
    NoteTestController* item = listNoteTest[i];
    if (item->txtId) item->txtId->text = std::to_string(i + 1);
    if (item->noteAnim) {
      item->noteAnim->SetAnimation(skinSet);
      item->noteAnim->Play(battle::ArrowState(skin, d));
    }
    if (item->bg) item->bg->color = static_cast<int>(i) == chosen ? kChosen : engine::Color::White();
    const bool bought = PelmPlayerPrefs::GetBool(
        BoolPrefs::UNLOCK_NOTE_TEST,
        playground::UnlockNoteTestParam(GameConfig::TurnOnBf, d, song, static_cast<int>(i)), false);
    if (item->lockPanel) item->lockPanel->SetActive(!bought);
    item->noteData = notes[i];
    item->node().SetActive(true);
  }
  // The width follows the notes shown, not the pool: 5 notes give 840.
  if (auto* rt = content->GetComponent<engine::ui::RectTransform>())
    rt->sizeDelta.x = kItemWidth * static_cast<float>(notes.size());
}
