#pragma once
// The badge on a button that opens the gacha: enoughTokenNoti is visible while the balance pays a play
// (10 coins or more); refreshed at start and on every UpdateCoinSignal (listened from Awake to OnDestroy).
#include "engine/scene/Component.h"

class GachaButton : public engine::Component {
 public:
  engine::Node* enoughTokenNoti = nullptr;

  void OnEnoughCoinSignal();
  void Awake() override;
  void Start() override { OnEnoughCoinSignal(); }
};
