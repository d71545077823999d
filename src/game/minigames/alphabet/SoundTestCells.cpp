/*
 * Keeps the cells' lock, selection mark and cost badge in step with the game, and passes taps on
 * to GameManagerAlphabetTest. Whether a cell is unlocked is worked out on each call rather than
 * kept in the cell, so RefreshLock has to be called after a purchase.
 */
#include "game/minigames/alphabet/SoundTestCells.h"

#include "engine/scene/Node.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "game/core/GameConfig.h"
#include "game/framework/GameSignals.h"
#include "game/framework/Signals.h"
#include "game/minigames/alphabet/GameManagerAlphabetTest.h"

void CostCell::Awake() {
  Signals::Get<UpdateCoinSignal>().Listen(this, &CostCell::RefreshBadge, engine::Until::Destroyed);
  // Draws the first look without waiting for a coin change.
  RefreshBadge();
}

void CostCell::RefreshBadge() {
  const alphabettest::BadgeLook look = alphabettest::CostBadge(GameConfig::Coin, Cost());
  if (m_textCost) {
    m_textCost->color = look.text;
    m_textCost->text = std::to_string(Cost());
  }
  if (m_bgCost) m_bgCost->color = look.enough ? m_colorEnought : m_colorNoteEnought;
}

bool FilterItem::IsUnlocked() const {
  auto* game = GameManagerAlphabetTest::Instance();
  // With no manager in the scene the character counts as locked.
  return game && game->IsCharacterUnlocked(node().Name(), key_lock);
}

void FilterItem::RefreshLock() {
  if (lockObject) lockObject->SetActive(!IsUnlocked());
}

void FilterItem::SetSelected(bool selected) {
  if (selectedObj) selectedObj->SetActive(selected);
}

void FilterItem::OnClick() {
  if (auto* game = GameManagerAlphabetTest::Instance()) game->OnCharacterClick(*this);
}

bool CharacterFilter::IsUnlocked() const {
  auto* game = GameManagerAlphabetTest::Instance();
  // With no manager the rule is still asked, with an empty list of free characters.
  return alphabettest::IsFilterUnlocked(engine::store::Prefs(), characterName, filterIndex,
                                        game ? game->listUnlockDefault : std::vector<std::string>{});
}

void CharacterFilter::RefreshLock() {
  if (lockObject) lockObject->SetActive(!IsUnlocked());
}

void CharacterFilter::SetSelected(bool selected) {
  m_selected = selected;
  if (selectedObj) selectedObj->SetActive(selected);
}

void CharacterFilter::OnClick() {
  if (auto* game = GameManagerAlphabetTest::Instance()) game->OnFilterClick(*this);
}
