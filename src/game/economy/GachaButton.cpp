/*
 * Shows the badge once GameConfig::Coin reaches kPlayCost, so 10 coins show it and 9 hide it;
 * without a badge node the refresh does nothing.
 */
#include "game/economy/GachaButton.h"

#include "engine/scene/Node.h"
#include "game/core/GameConfig.h"
#include "game/framework/GameSignals.h"

namespace {
constexpr int kPlayCost = 10;  // one gacha play
}

void GachaButton::OnEnoughCoinSignal() {
  if (enoughTokenNoti) enoughTokenNoti->SetActive(GameConfig::Coin >= kPlayCost);
}

void GachaButton::Awake() {
  Signals::Get<UpdateCoinSignal>().Listen(this, &GachaButton::OnEnoughCoinSignal, engine::Until::Destroyed);
}
