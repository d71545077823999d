#pragma once
// A text that shows the coin balance and follows UpdateCoinSignal (listened from Awake to OnDestroy).
#include "engine/scene/Component.h"

class CoinCountText : public engine::Component {
 public:
  void Refresh();
  void Awake() override;
};
