// The gacha's draw: the odds over many seeded draws, the song branch's walk along the two lines, the
// roll boundaries, a draw with no unlocked mod, and the cost label.
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/economy/GachaRules.h"
#include "unit/game/core/TempPrefs.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

using Pelm::BoolPrefs;
using Pelm::PelmPlayerPrefs;

// A source that answers the given roll and always the given index.
GachaRandom Scripted(float roll, int index = 0) {
  // Both lambdas capture by value, so the source stays valid after this function returns. `real`
  // ignores its range, which means the roll reaches the draw unscaled.
  GachaRandom r;
  r.real = [roll](float, float) { return roll; };
  // The index is clamped into [min, max) with max excluded: index 5 asked for 0 to 3 answers 2. A
  // test that wants an exact index must therefore pick one that exists in the list.
  r.integer = [index](int min, int max) { return std::min(std::max(index, min), max - 1); };
  return r;
}

// Registers two mods, "Original" at place 0 and "Rainbow" at place 1, and unlocks the first.
// `prefs` is a member, so it is constructed before SetUp writes any flag and destroyed after
// TearDown.
class GachaDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    // The active list is static and outlives a test; a leftover mod would shift the places that
    // the tests compare with `songRewardId.x`.
    ModsConfig::ClearActive();
    ASSERT_TRUE(ModsConfig::AddMod("Original"));
    ASSERT_TRUE(ModsConfig::AddMod("Rainbow"));
    PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_MOD, "Original", true);
  }
  void TearDown() override { ModsConfig::ClearActive(); }
  // Sets just UNLOCK_SONG, so a song draw gets past the TEST1 prize while the later prizes of both
  // lines stay open.
  static void UnlockAllSongs() {
    for (size_t x = 0; x < GameConfig::listSong.size(); ++x)
      for (const std::string& s : GameConfig::listSong[x]) PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_SONG, s, true);
  }
  TempPrefs prefs;
};

TEST_F(GachaDraw, KindFrequenciesOfManySeededDrawsMatchTheOdds) {
  UnlockAllSongs();  // so that song prizes split between the Test1 and the Test2 line
  GachaRandom random = GachaRandom::Seeded(20270101);
  constexpr int kDraws = 100000;
  std::array<int, 5> seen{};  // background, effect, note, Test1 line, Test2 line
  std::set<int> modsDrawn;
  for (int i = 0; i < kDraws; ++i) {
    const auto prize = RandomReward(random);
    ASSERT_TRUE(prize.has_value());
    // The checks below lean on the order of the enum: background, effect and note must be 0, 1 and
    // 2, and the Test1 line must end at PLAY_TEST1 with the Test2 line after it.
    const int kind = static_cast<int>(prize->rewardType);
    if (kind <= 2) {
      const int size = kind == 0 ? GameConfig::BgSkin : kind == 1 ? GameConfig::EffectSkin : GameConfig::NoteSkin;
      ASSERT_GE(prize->rewardId, 0);
      ASSERT_LT(prize->rewardId, size);
      ++seen[static_cast<size_t>(kind)];
    } else {
      ASSERT_NE(prize->rewardType, RewardType::TEST1);  // every song is unlocked
      ASSERT_NE(prize->rewardType, RewardType::TEST2);  // never drawn
      modsDrawn.insert(prize->songRewardId.x);
      ++seen[kind <= static_cast<int>(RewardType::PLAY_TEST1) ? 3 : 4];
    }
  }
  EXPECT_EQ(modsDrawn, std::set<int>{0}) << "only the unlocked mod gives songs";
  // These are the widths of the roll ranges ending at 3, 10, 22, 61 and 100: 3, 7, 12, 39 and 39
  // percent. A changed boundary needs a change here too.
  const std::array<double, 5> odds = {0.03, 0.07, 0.12, 0.39, 0.39};
  double chi2 = 0;
  for (size_t k = 0; k < 5; ++k) {
    // Backgrounds, for example, are expected 3000 times; seeing 3100 would add 100 * 100 / 3000,
    // about 3.33, to the sum.
    const double expected = odds[k] * kDraws;
    chi2 += (seen[k] - expected) * (seen[k] - expected) / expected;
  }
  // The five counts must add up to kDraws, so just four of them are free.
  EXPECT_LT(chi2, 18.47) << "chi-square with 4 degrees of freedom beyond p = 0.001: " << seen[0] << " " << seen[1]
                         << " " << seen[2] << " " << seen[3] << " " << seen[4];
}

// An upper bound belongs to the lower family: 3 is still a background and 3.001 an effect.
TEST_F(GachaDraw, RollBoundariesPickTheFamily) {
  const struct {
    float roll;
    RewardType kind;
  } rows[] = {{0, RewardType::BG},          {3, RewardType::BG},         {3.001f, RewardType::EFFECT},
              {10, RewardType::EFFECT},     {10.001f, RewardType::NOTE}, {22, RewardType::NOTE},
              {22.001f, RewardType::TEST1}, {100, RewardType::TEST1}};
  for (const auto& r : rows) {
    // Each skin list and the first mod's song list need at least six entries, or the clamp in
    // Scripted would answer less than 5 and the id checks would fail.
    GachaRandom random = Scripted(r.roll, 5);
    const auto prize = RandomReward(random);
    ASSERT_TRUE(prize) << r.roll;
    EXPECT_EQ(prize->rewardType, r.kind) << r.roll;
    // Skins carry their index in `rewardId`; songs carry the mod's place and the song's place in
    // `songRewardId`.
    if (r.kind <= RewardType::NOTE) EXPECT_EQ(prize->rewardId, 5);
    else EXPECT_EQ(prize->songRewardId, (Vector2Int{0, 5})) << r.roll;
  }
}

TEST_F(GachaDraw, SongPrizesWalkTheirLineToThePlayPrize) {
  // Index 2 here must match the index given to Scripted below, or the flags would be set on a
  // different song from the one drawn.
  const std::string song = GameConfig::listSong[0][2];
  struct Row {
    std::vector<BoolPrefs> unlocked;
    float roll;
    RewardType kind;
  };
  // Rolls above 22 and up to 61 follow the Test1 line, higher ones the Test2 line. With the song
  // and its BGM_TEST1 unlocked, roll 40 skips both and gives BF_TEST1.
  const Row rows[] = {
      {{}, 40, RewardType::TEST1},
      {{BoolPrefs::UNLOCK_BGM_TEST1}, 40, RewardType::TEST1},  // a locked song comes first
      {{BoolPrefs::UNLOCK_SONG}, 40, RewardType::BGM_TEST1},
      {{BoolPrefs::UNLOCK_SONG}, 61, RewardType::BGM_TEST1},
      {{BoolPrefs::UNLOCK_SONG, BoolPrefs::UNLOCK_BGM_TEST1}, 40, RewardType::BF_TEST1},
      {{BoolPrefs::UNLOCK_SONG, BoolPrefs::UNLOCK_BGM_TEST1, BoolPrefs::UNLOCK_BF_TEST1}, 40, RewardType::PLAY_TEST1},
      {{BoolPrefs::UNLOCK_SONG, BoolPrefs::UNLOCK_BGM_TEST1, BoolPrefs::UNLOCK_BF_TEST1, BoolPrefs::UNLOCK_PLAY_TEST1},
       40,
       RewardType::PLAY_TEST1},  // its own flag is not consulted: a duplicate
      {{BoolPrefs::UNLOCK_SONG}, 61.5f, RewardType::BGM_TEST2},
      {{BoolPrefs::UNLOCK_SONG, BoolPrefs::UNLOCK_BGM_TEST2}, 80, RewardType::BF_TEST2},
      {{BoolPrefs::UNLOCK_SONG, BoolPrefs::UNLOCK_BGM_TEST2, BoolPrefs::UNLOCK_BF_TEST2}, 100, RewardType::PLAY_TEST2},
  };
  for (const Row& row : rows) {
    // The rows share one set of preferences, so flags set by the previous row must go before this
    // row's are set.
    for (BoolPrefs key : {BoolPrefs::UNLOCK_SONG, BoolPrefs::UNLOCK_BGM_TEST1, BoolPrefs::UNLOCK_BF_TEST1,
                          BoolPrefs::UNLOCK_PLAY_TEST1, BoolPrefs::UNLOCK_BGM_TEST2, BoolPrefs::UNLOCK_BF_TEST2})
      PelmPlayerPrefs::SetBool(key, song, false);
    for (BoolPrefs key : row.unlocked) PelmPlayerPrefs::SetBool(key, song, true);
    GachaRandom random = Scripted(row.roll, 2);
    const auto prize = RandomReward(random);
    ASSERT_TRUE(prize);
    EXPECT_EQ(RewardTypeName(prize->rewardType), RewardTypeName(row.kind)) << "roll " << row.roll;
  }
}

TEST_F(GachaDraw, NoUnlockedModLeavesASongDrawWithoutOutcome) {
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_MOD, "Original", false);
  // A roll of 50 lies in the song range, while 20 below falls among the notes.
  GachaRandom song = Scripted(50);
  EXPECT_FALSE(RandomReward(song).has_value());
  GachaRandom skin = Scripted(20);  // skins need no mod
  ASSERT_TRUE(RandomReward(skin).has_value());
  // Another unlocked mod takes over, whatever its place in the list.
  PelmPlayerPrefs::SetBool(BoolPrefs::UNLOCK_MOD, "Rainbow", true);
  // `song` can be used again because its lambdas keep no state: it answers 50 once more.
  const auto prize = RandomReward(song);
  ASSERT_TRUE(prize);
  // The place counts locked mods as well, so "Rainbow" is 1 although it is the only unlocked one.
  EXPECT_EQ(prize->songRewardId.x, 1);
}

TEST(GachaCost, LabelTurnsGreenFromTheFullPrice) {
  EXPECT_EQ(GachaCostLabel(0), "cost:  <color=red>10");
  EXPECT_EQ(GachaCostLabel(9), "cost:  <color=red>10");
  EXPECT_EQ(GachaCostLabel(10), "cost:  <color=green>10");
}

}  // namespace
