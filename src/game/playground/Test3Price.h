#pragma once
// The price plate of a Test3 item: grey (0.5, 0.5, 0.5) while the balance is below the price, green
// otherwise; the price itself white when the balance reaches it, red otherwise.
#include "engine/ui/Drawables.h"
#include "game/core/GameConfig.h"

#include <string>

namespace playground {

inline void ShowTest3Price(engine::ui::Image* bottom, engine::ui::Text* price, int cost) {
  const bool affordable = GameConfig::Coin >= cost;
  if (bottom) bottom->color = affordable ? engine::Color{0, 1, 0, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
  if (price) {
    price->color = affordable ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
    price->text = std::to_string(cost);
  }
}

}  // namespace playground
