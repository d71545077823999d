#pragma once
// The badge on a button that opens the shop: visible while any cosmetic family has new items
// (GameConfig::listNewBg, listNewNotes, listNewEffects). Refreshed when enabled and on every
// UpdateListNewItemSignal (listened from Awake to OnDestroy).
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class ShopButtonController : public engine::Component {
 public:
  engine::Node* shopNoti = nullptr;

  void UpdateNoti();
  void Awake() override;
  void OnEnable() override { UpdateNoti(); }
};
