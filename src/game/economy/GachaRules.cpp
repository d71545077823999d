/*
 * Draws one gacha prize from a single roll between 0 and 100. Low rolls give a cosmetic with a
 * random index; the rest pick an unlocked mod, then one of its songs, and the same roll goes on to
 * SongRewardKind to choose what is given for that song. All chance comes through GachaRandom, so a
 * seeded or substituted source makes the draws repeatable.
 */
#include "game/economy/GachaRules.h"

#include "game/core/PelmPlayerPrefs.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using Pelm::BoolPrefs;
using Pelm::PelmPlayerPrefs;

bool Unlocked(BoolPrefs key, const std::string& name) { return PelmPlayerPrefs::GetBool(key, name, false); }

}  // namespace

GachaRandom GachaRandom::Seeded(uint32_t seed) {
  // Both functions share this one generator and keep it alive; copies of the result therefore
  // advance the same sequence rather than each repeating it.
  auto engine = std::make_shared<std::mt19937>(seed);
  GachaRandom r;
  r.real = [engine](float min, float max) {
    // The distribution leaves out its upper bound, so the bound is moved to the next float above
    // max to let max itself be drawn.
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(*engine);
  };
  r.integer = [engine](int min, int max) {
    if (max <= min) return min;
    // Here max is excluded, which suits counts: integer(0, 7) gives 0 to 6. The check above
    // handles an empty range, which the distribution does not accept.
    return std::uniform_int_distribution<int>(min, max - 1)(*engine);
  };
  return r;
}

GachaRandom& GachaRandom::Default() {
  static GachaRandom random = Seeded(std::random_device{}());
  return random;
}

RewardType SongRewardKind(float r, const std::string& song) {
  // A locked song gives TEST1 whatever the roll, so the other kinds come up only for songs already
  // unlocked.
  if (!Unlocked(BoolPrefs::UNLOCK_SONG, song)) return RewardType::TEST1;
  // RandomReward passes only rolls above 22, so 22 to 61 and 61 to 100 are 39 points each and both
  // branches are equally likely.
  if (r <= 61) {
    if (!Unlocked(BoolPrefs::UNLOCK_BGM_TEST1, song)) return RewardType::BGM_TEST1;
    if (!Unlocked(BoolPrefs::UNLOCK_BF_TEST1, song)) return RewardType::BF_TEST1;
    return RewardType::PLAY_TEST1;
  }
  if (!Unlocked(BoolPrefs::UNLOCK_BGM_TEST2, song)) return RewardType::BGM_TEST2;
  if (!Unlocked(BoolPrefs::UNLOCK_BF_TEST2, song)) return RewardType::BF_TEST2;
  return RewardType::PLAY_TEST2;
}

std::optional<GachaPrize> RandomReward(GachaRandom& random) {
  const float r = random.real(0, 100);
  GachaPrize prize;
  // The limits are cumulative: backgrounds take 3 points of the 100, effects the next 7, notes the
  // next 12 and songs the remaining 78. A roll of 8.5 fails this test and gives an effect.
  if (r <= 3) {
    prize.rewardType = RewardType::BG;
    prize.rewardId = random.integer(0, GameConfig::BgSkin);
    return prize;
  }
  if (r <= 10) {
    prize.rewardType = RewardType::EFFECT;
    prize.rewardId = random.integer(0, GameConfig::EffectSkin);
    return prize;
  }
  if (r <= 22) {
    prize.rewardType = RewardType::NOTE;
    prize.rewardId = random.integer(0, GameConfig::NoteSkin);
    return prize;
  }
  // Drawing a mod uniformly and redrawing until it is unlocked is the same as drawing uniformly among the
  // unlocked ones; mods without songs have no song to give and are left out, so the draw always ends.
  std::vector<int> mods;
  for (size_t x = 0; x < GameConfig::listMod.size(); ++x)
    if (x < GameConfig::listSong.size() && !GameConfig::listSong[x].empty() &&
        Unlocked(BoolPrefs::UNLOCK_MOD, GameConfig::listMod[x]))
      mods.push_back(static_cast<int>(x));
  // Happens only for rolls above 22, when no unlocked mod has a song; the caller must be ready for
  // a draw without a prize.
  if (mods.empty()) return std::nullopt;
  const int x = mods[static_cast<size_t>(random.integer(0, static_cast<int>(mods.size())))];
  const auto& songs = GameConfig::listSong[static_cast<size_t>(x)];
  const int y = random.integer(0, static_cast<int>(songs.size()));
  // The second number is a position within the songs of mod x, so the pair is only meaningful
  // together.
  prize.songRewardId = {x, y};
  prize.rewardType = SongRewardKind(r, songs[static_cast<size_t>(y)]);
  return prize;
}

std::string GachaCostLabel(int coins) {
  return std::string("cost:  <color=") + (CanPayGacha(coins) ? "green" : "red") + ">" + std::to_string(GACHA_COST);
}
