#pragma once
// The gacha's price, its draw and its cost label: pure rules over the game state and the store.
//
// One play costs GACHA_COST coins. The draw takes r uniform in [0, 100]:
//   r <= 3        BG      index uniform over the backgrounds        (3 %)
//   3 < r <= 10   EFFECT  index uniform over the hit-effect skins   (7 %)
//   10 < r <= 22  NOTE    index uniform over the note skins         (12 %)
//   r > 22        a song of an unlocked mod, uniform over those mods and then over the mod's songs:
//                 TEST1 while the song is locked; else r <= 61 walks the Test1 line (BGM_TEST1, BF_TEST1,
//                 PLAY_TEST1: the first not yet unlocked, PLAY_TEST1 at the end) and r > 61 the Test2 line.
// Index 0 of every family is always owned, so a drawn 0 is a duplicate. The song draw picks among the
// unlocked mods that have songs; when there is none it has no outcome (nullopt) and nothing may be charged.
#include "game/core/GameConfig.h"
#include "game/popups/RewardType.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

inline constexpr int GACHA_COST = 10;

// The random source of the draw (tests inject seeded or scripted ones).
struct GachaRandom {
  std::function<float(float min, float max)> real;  // uniform in [min, max]
  std::function<int(int min, int max)> integer;     // uniform in [min, max); min when the range is empty
  // Both drawn from one generator seeded with `seed`.
  static GachaRandom Seeded(uint32_t seed);
  // The process's generator, seeded once from the device.
  static GachaRandom& Default();
};

// The state of one play: the drawn kind, the family index (BG, EFFECT, NOTE) and the song (song kinds).
struct GachaPrize {
  RewardType rewardType = RewardType::BG;
  int rewardId = 0;
  Vector2Int songRewardId;
};

// Draws one prize; nullopt when the draw lands on a song and no unlocked mod has one.
std::optional<GachaPrize> RandomReward(GachaRandom& random);
// The kind a song prize takes for roll r (r > 22) and the full song name.
RewardType SongRewardKind(float r, const std::string& song);

// "cost:  <color=red>10" below the price, "cost:  <color=green>10" from it on.
std::string GachaCostLabel(int coins);
// Whether a balance pays one play.
inline bool CanPayGacha(int coins) { return coins >= GACHA_COST; }
