#include "game/core/GameConfig.h"

#include "game/core/GameUtils.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/framework/GameSignals.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void GameConfig::UpdateCoin(int _value, const std::string& itemId) {
  // Worked in 64 bits and held within the 32-bit range: negating INT_MIN or a sum past the limits would
  // overflow (undefined behaviour, and a wrapped balance would flip its sign).
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  if (_value >= 1) {
    GameUtils::LogSource(_value, itemId, itemId);
  } else {
    GameUtils::LogSink(static_cast<int>(std::min(-static_cast<int64_t>(_value), kMax)), itemId, itemId);
  }
  Coin = static_cast<int>(std::clamp(static_cast<int64_t>(Coin) + _value, kMin, kMax));
  Pelm::PelmPlayerPrefs::SetInt(Pelm::IntPrefs::COIN, Coin, "");
  Signals::Get<UpdateCoinSignal>().Dispatch();
}
