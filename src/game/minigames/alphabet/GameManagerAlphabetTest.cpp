/*
 * Runs the sound test from the taps on its cells to the large character and its voice. A character
 * tap checks the lock and the coin balance, then SelectCharacter rebuilds the filter row and calls
 * ShowCharacter; a filter tap keeps the row and goes to ShowCharacter directly. Purchases and the
 * chosen filter live in the preference store, so a cell's lock is looked up again after a
 * purchase. Shown characters are cloned from templates once and kept in two lists, with and
 * without a filter.
 */
#include "game/minigames/alphabet/GameManagerAlphabetTest.h"

#include "engine/anim/Skeleton.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/scene/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "game/core/GameConfig.h"
#include "game/economy/AdNetworkManager.h"
#include "game/minigames/alphabet/AudioManager.h"
#include "game/minigames/alphabet/SoundTestCells.h"
#include "game/popups/PopupManager.h"
#include "game/startup/SceneLoader.h"

GameManagerAlphabetTest* GameManagerAlphabetTest::instance_ = nullptr;

// A second copy in the scene removes its own node and leaves the first in charge.
void GameManagerAlphabetTest::Awake() {
  if (instance_ && instance_ != this) {
    engine::Destroy(&node());
    return;
  }
  instance_ = this;
}

void GameManagerAlphabetTest::OnDestroy() {
  // A removed duplicate must not clear the pointer to the manager still in use.
  if (instance_ == this) instance_ = nullptr;
}

void GameManagerAlphabetTest::Start() {
  // A duplicate marked for removal must not select a character or hide the loading overlay.
  if (instance_ != this) return;
  for (FilterItem* cell : m_listChar) cell->RefreshLock();
  if (!m_listIcon.empty() && m_listIcon.front()) SelectCharacter(m_listIcon.front()->name);
  if (SceneLoader::instance) SceneLoader::instance->UnLoad();
}

bool GameManagerAlphabetTest::IsCharacterUnlocked(const std::string& name, const std::string& keyLock) const {
  return alphabettest::IsCharacterUnlocked(engine::store::Prefs(), name, keyLock, listUnlockDefault, phonePricing);
}

engine::audio::ClipPtr GameManagerAlphabetTest::Clip(const std::string& name) const {
  for (const auto& c : listSound)
    if (c && c->Name() == name) return c;
  return nullptr;
}

std::shared_ptr<const engine::render::Sprite> GameManagerAlphabetTest::Icon(const std::string& name) const {
  for (const auto& s : m_listIcon)
    if (s && s->name == name) return s;
  return nullptr;
}

void GameManagerAlphabetTest::OnCharacterClick(FilterItem& cell) {
  if (audioManager) audioManager->StopAll();
  const std::string name = cell.node().Name();
  if (cell.IsUnlocked()) {
    // Copies the name into the callback, which acts only if this manager still exists when it is
    // called.
    AdNetworkManager::Instance()->ShowInterstitialAd(engine::WhileAlive(*this, [this, name] { SelectCharacter(name); }),
                                                     "alphabet_test_voice_unlock_character");
  } else if (GameConfig::Coin < cell.m_cost) {
    PopupManager::Ensure().ShowMoreCoinPopup();
  } else {
    // A balance equal to the cost is enough: 5 coins buy a 5-coin character. The purchase is
    // stored under key_lock plus the name before RefreshLock looks the lock up again at the end of
    // the tap.
    engine::store::Prefs().SetInt(cell.key_lock + name, 1);
    SelectCharacter(name);
    GameConfig::UpdateCoin(-cell.m_cost, "alphabet_test_voice_unlock_character");
  }
  cell.RefreshLock();
}

void GameManagerAlphabetTest::OnFilterClick(CharacterFilter& cell) {
  if (audioManager) audioManager->StopAll();
  if (!cell.IsUnlocked()) {
    if (GameConfig::Coin < cell.m_cost) {
      PopupManager::Ensure().ShowMoreCoinPopup();
      return;
    }
    GameConfig::UpdateCoin(-cell.m_cost, "filter");
    engine::store::Prefs().SetInt(alphabettest::FilterBoughtKey(cell.characterName, cell.filterIndex), 1);
    cell.RefreshLock();
  }
  engine::store::Prefs().SetInt(alphabettest::FilterSelectedKey(cell.characterName), cell.filterIndex);
  // Only the marks change here; SelectCharacter would destroy every cell of the row, the tapped
  // one included.
  for (CharacterFilter* f : listFilter) f->SetSelected(f == &cell);
  ShowCharacter(cell.characterName, cell.m_Material);
}

void GameManagerAlphabetTest::SelectCharacter(const std::string& name) {
  selectedCharacter = name;
  const int chosen = engine::store::Prefs().GetInt(alphabettest::FilterSelectedKey(name), 0);
  for (CharacterFilter* f : listFilter) engine::Destroy(&f->node());
  listFilter.clear();
  for (size_t i = 0; i < m_listMaterial.size() && m_filterTemplate && m_filterParent; ++i) {
    CharacterFilter* f = m_filterTemplate(m_filterParent);
    // A skipped cell does not shift the rest, since filterIndex is the material's position.
    if (!f) continue;
    f->characterName = name;
    f->filterIndex = static_cast<int>(i);
    f->m_Material = m_listMaterial[i];
    if (f->icon) {
      f->icon->sprite = Icon(name);
      f->icon->material = m_listMaterial[i];
    }
    f->RefreshLock();
    f->RefreshBadge();
    f->SetSelected(static_cast<int>(i) == chosen);
    listFilter.push_back(f);
  }
  // A stored index outside the list gives no filter: with 3 materials, 3 or -1 shows the plain
  // character, while nothing stored means index 0, the first material.
  const bool known = chosen >= 0 && chosen < static_cast<int>(m_listMaterial.size());
  ShowCharacter(name, known ? m_listMaterial[static_cast<size_t>(chosen)] : nullptr);
  for (FilterItem* cell : m_listChar) cell->SetSelected(cell->node().Name() == name);
}

void GameManagerAlphabetTest::ShowCharacter(const std::string& name,
                                            const std::shared_ptr<engine::render::Material>& filter) {
  engine::Node* tmpl = nullptr;
  for (engine::Node* t : m_listTemplate)
    if (t && t->Name() == name) tmpl = t;
  // With no template or no parent, the previous character stays visible and no voice plays.
  if (!tmpl || !parentItem) return;
  for (engine::Node* n : listCharacter) n->SetActive(false);
  for (engine::Node* n : listCharacterOG) n->SetActive(false);
  PlayVoice(name);
  // Filtered and plain copies are kept apart because SetMaterial alters the copy; a plain one
  // keeps its template's look, and a filtered one is reused with each new material.
  std::vector<engine::Node*>& shown = filter ? listCharacter : listCharacterOG;
  engine::Node* instance = nullptr;
  for (engine::Node* n : shown)
    if (n->Name() == name) instance = n;
  if (!instance) {
    auto copy = tmpl->Clone();
    copy->SetName(name);
    copy->localPosition = alphabettest::SpawnPosition(name);
    copy->SetActive(true);
    instance = parentItem->AddChild(std::move(copy));
    shown.push_back(instance);
  }
  instance->SetActive(true);
  if (auto* rig = instance->GetComponentInChildren<engine::anim::Skeleton>(true); rig && filter)
    rig->SetMaterial(filter);
}

void GameManagerAlphabetTest::PlayVoice(const std::string& name) {
  if (!audioManager) return;
  const alphabettest::Voice voice = alphabettest::VoiceOf(name);
  if (voice.kind == alphabettest::Voice::Kind::Snippet) {
    if (!listSound.empty())
      audioManager->PlayBackgroundMusic(listSound.back(), voice.startSec, alphabettest::kSnippetSec);
  } else if (voice.kind == alphabettest::Voice::Kind::Effect) {
    if (auto clip = Clip(voice.clip)) audioManager->PlaySoundEffect(clip, 1);
  }
}

const engine::Node* GameManagerAlphabetTest::ShownCharacter() const {
  for (const auto* list : {&listCharacter, &listCharacterOG})
    for (engine::Node* n : *list)
      if (n->ActiveSelf()) return n;
  return nullptr;
}
