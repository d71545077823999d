/*
 * Writes GameConfig::Coin into the text on its own node, on waking and at each UpdateCoinSignal; a
 * node without a text is left alone.
 */
#include "game/selection/CoinCountText.h"

#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "game/core/GameConfig.h"
#include "game/framework/GameSignals.h"

#include <string>

void CoinCountText::Refresh() {
  if (auto* text = node().GetComponent<engine::ui::Text>()) text->text = std::to_string(GameConfig::Coin);
}

void CoinCountText::Awake() {
  Signals::Get<UpdateCoinSignal>().Listen(this, &CoinCountText::Refresh, engine::Until::Destroyed);
  Refresh();
}
