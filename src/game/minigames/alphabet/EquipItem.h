#pragma once
// One item cell of the dress-up game. It listens to GameAlphabetEvents.OnSelectItem while enabled;
// a tap on a cell that is not selected raises the event, every enabled cell of the same category
// then takes the choice (mark, stored selection) and the chosen one asks the game to dress.
#include "engine/scene/Component.h"
#include "game/minigames/alphabet/AlphabetData.h"

namespace engine::ui {
class Image;
}

class EquipItem : public engine::Cloneable<EquipItem> {
 public:
  ItemData data;
  engine::ui::Image* icon = nullptr;
  engine::Node* bgActive = nullptr;
  engine::Node* bgSelected = nullptr;
  engine::Node* selectedMark = nullptr;
  engine::Node* bgDisabled = nullptr;
  engine::Node* lockIcon = nullptr;
  engine::Node* adIcon = nullptr;

  // Takes the cell's data and shows it (icon "Images/" + category + "/" + item at its native size).
  void Init(ItemData itemData);
  void OnClickItem();
  void OnSelectItem(const ItemData& chosen);
  // Shows the look for the current data.
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const engine::NodeMap& map) override;
};
