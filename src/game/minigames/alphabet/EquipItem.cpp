/*
 * Shows one selectable item and spreads a choice among the cells through a shared event. A tap
 * dispatches the item, and each listening cell of that category updates its mark and stores the
 * choice. The chosen cell then has the game read the stored choice back and dress the letter.
 */
#include "game/minigames/alphabet/EquipItem.h"

#include "engine/assets/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/minigames/alphabet/GameAlphabetEvents.h"
#include "game/minigames/alphabet/GameManagerAlphabetGame.h"

Signal<const ItemData&> GameAlphabetEvents::OnSelectItem;

void EquipItem::Init(ItemData itemData) {
  data = std::move(itemData);
  if (icon) {
    icon->sprite = engine::assets::Resources::Instance().LoadSprite("Images/" + data.categoryId + "/" + data.itemId);
    if (icon->sprite) icon->SetNativeSize();
  }
  Refresh();
}

void EquipItem::Refresh() {
  auto show = [](engine::Node* n, bool on) {
    if (n) n->SetActive(on);
  };
  show(bgActive, true);
  show(bgSelected, data.isSelect);
  show(selectedMark, data.isSelect);
  show(bgDisabled, false);
  show(lockIcon, false);
  show(adIcon, false);
}

void EquipItem::OnClickItem() {
  if (data.isSelect) return;
  const ItemData chosen = data;  // listeners may rebuild the cells
  GameAlphabetEvents::OnSelectItem.Dispatch(chosen);
}

void EquipItem::OnSelectItem(const ItemData& chosen) {
  if (chosen.categoryId != data.categoryId) return;
  data.isSelect = data.itemId == chosen.itemId;
  // Each cell of the category writes the same value. The write must come before Dress below, which
  // reads the selection from the store and not from the cell.
  engine::store::Prefs().SetString(alphabetkeys::Selection(data.letter, data.categoryId), chosen.itemId);
  Refresh();
  if (data.isSelect && GameManagerAlphabetGame::instance) GameManagerAlphabetGame::instance->Dress();
}

void EquipItem::Awake() {
  if (auto* b = node().GetComponent<engine::ui::Button>()) b->onClick.AddListener([this] { OnClickItem(); });
}

void EquipItem::OnEnable() {
  GameAlphabetEvents::OnSelectItem.Listen(this, &EquipItem::OnSelectItem, engine::Until::Disabled);
}

// A cloned cell still points at the template's children; this moves the pointers to the matching
// nodes of the copy.
void EquipItem::RemapReferences(const engine::NodeMap& map) {
  icon = RemapComponent(icon, map);
  for (engine::Node** n : {&bgActive, &bgSelected, &selectedMark, &bgDisabled, &lockIcon, &adIcon}) *n = Remap(*n, map);
}
