/*
 * Checks the coin balance with its side effects, the text of the analytics events, and the scaling
 * of heights to the screen. A coin update has four visible results: the balance, a stored
 * preference, an analytics event and a signal to listeners. The fixture observes them through a
 * watcher and a recorder that keeps events as strings. Balance, selection and battle side are
 * static, so the tests set them before use.
 */
#include "game/core/GameUtils.h"

#include "RecordedAnalytics.h"
#include "TempPrefs.h"
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"
#include "game/framework/GameSignals.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Copies the balance while the signal is being handled, so a signal sent too early would leave the
// old value here.
struct CoinWatcher {
  int refreshes = 0;
  int coinSeen = 0;
  void OnUpdateCoin() {
    ++refreshes;
    coinSeen = GameConfig::Coin;
  }
};

class UpdateCoin : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConfig::Coin = 5;
    Signals::Get<UpdateCoinSignal>().AddListener(&watcher, &CoinWatcher::OnUpdateCoin);
  }
  // Signals outlive the fixture, so a listener left behind would point at a destroyed watcher.
  void TearDown() override { Signals::Get<UpdateCoinSignal>().RemoveListener(&watcher, &CoinWatcher::OnUpdateCoin); }
  TempPrefs prefs;
  RecordedAnalytics analytics;
  CoinWatcher watcher;
};

TEST_F(UpdateCoin, ReportsStoresAndSignalsEveryChange) {
  struct Case {
    int value;
    const char* itemId;
    int balance;
    const char* event;
  };
  // The rows build on each other from a balance of 5: 5 + 3 = 8, 8 + 0 = 8, 8 - 10 = -2, -2 - 10 =
  // -12. Changing one amount shifts every balance after it.
  const Case cases[] = {
      {3, "unlock_item", 8, "resource Source Coins 3 type=unlock_item id=unlock_item"},
      {0, "x", 8, "resource Sink Coins 0 type=x id=x"},                  // zero is a sink, still stored and signalled
      {-10, "gacha", -2, "resource Sink Coins 10 type=gacha id=gacha"},  // no lower bound
      {-10, "gacha", -12, "resource Sink Coins 10 type=gacha id=gacha"},
  };
  int signals = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemId);
    GameConfig::UpdateCoin(c.value, c.itemId);
    EXPECT_EQ(GameConfig::Coin, c.balance);
    EXPECT_EQ(analytics.Events().back(), c.event);
    EXPECT_EQ(watcher.refreshes, ++signals);
    EXPECT_EQ(watcher.coinSeen, c.balance);  // the balance is updated before listeners run
    // The odd default tells a missing key apart from a stored balance.
    EXPECT_EQ(engine::store::Prefs().GetInt("COIN", 12345), c.balance);
  }
  EXPECT_EQ(analytics.Events().size(), std::size(cases));
  EXPECT_EQ(prefs.Reopen()->GetInt("COIN", 12345), -12);
}

TEST_F(UpdateCoin, ExtremeAmountsStayWithinTheIntegerRange) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // The sum is INT_MIN + 5, which still fits. The reported amount does not: 2147483648 is one more
  // than an int can hold, so the event says 2147483647.
  GameConfig::UpdateCoin(kMin, "x");
  EXPECT_EQ(GameConfig::Coin, kMin + 5);
  EXPECT_EQ(analytics.Events().back(), fmt::format("resource Sink Coins {} type=x id=x", kMax));  // |INT_MIN| capped
  GameConfig::UpdateCoin(-10, "x");
  EXPECT_EQ(GameConfig::Coin, kMin);  // held at the bottom instead of wrapping to a huge balance
  // One below the top plus the largest int would overflow, so the balance is held at the maximum.
  GameConfig::Coin = kMax - 1;
  GameConfig::UpdateCoin(kMax, "y");
  EXPECT_EQ(GameConfig::Coin, kMax);
  EXPECT_EQ(engine::store::Prefs().GetInt("COIN", 0), kMax);
}

TEST(GameUtilsEvents, ShapesAndNames) {
  RecordedAnalytics analytics;
  ModsConfig::ClearActive();
  ModsConfig::AddMod("Alphabet");
  ModsConfig::AddMod("Original");
  GameConfig::SelectingSongId = {1, 1};  // "bopeebo"

  GameConfig::BattleAsDad = false;
  GameUtils::LogBattle(engine::services::ProgressionStatus::Start, "");
  GameUtils::LogBattle(engine::services::ProgressionStatus::Complete, "SSS");
  GameConfig::BattleAsDad = true;
  // The rating is added to the name only for Complete, so this text must not show up in the event.
  GameUtils::LogBattle(engine::services::ProgressionStatus::Fail, "ignored");
  // The flag is static, so it is put back for the tests that follow.
  GameConfig::BattleAsDad = false;
  // A value of zero leaves no number in the recorded text, while 2.5 below is appended.
  GameUtils::LogDesignEvent("log_open_ALS", 0.f);
  GameUtils::LogDesignEvent("with_value", 2.5f);
  GameUtils::LogClickEvent("Shop");
  GameUtils::LogSource(15, "buy_coin", "other");
  GameUtils::LogSink(1, "unlock_test1_item", "other");
  EXPECT_EQ(analytics.Events(), (Events{
                                    "progression Start play_as_bf_bopeebo",
                                    "progression Complete play_as_bf_bopeebo_SSS",
                                    "progression Fail play_as_dad_bopeebo",
                                    "design log_open_ALS",
                                    "design with_value 2.5",
                                    "design click_Shop",
                                    "resource Source Coins 15 type=buy_coin id=other",
                                    "resource Sink Coins 1 type=unlock_test1_item id=other",
                                }));
}

// The results match 1080 * h / w, raised to 1920 where it is smaller. For 720x1600 that gives
// 2400; for 1200x1920 it gives 1728, so 1920 is returned.
TEST(GameUtilsScreen, HeightIsNeverBelowTheReference) {
  struct Case {
    int w, h;
    float height;
  };
  const Case cases[] = {
      {1080, 1920, 1920.f},                        // exactly 16:9
      {1080, 2400, 2400.f}, {1440, 2560, 1920.f},  // 16:9 at another size: the ratio rounds to the same float
      {1200, 1920, 1920.f},                        // wider than 16:9
      {720, 1600, 2400.f},
  };
  for (const Case& c : cases) EXPECT_EQ(GameUtils::GetScreeHeight(c.w, c.h), c.height) << c.w << "x" << c.h;
  // The speed is the height divided by 1000.
  EXPECT_EQ(GameUtils::GetSpeedOnMilisecond(1080, 1920), 1.92f);
  EXPECT_EQ(GameUtils::GetSpeedOnMilisecond(1080, 2400), 2.4f);
  // Scales by the height over 1920: 960 * 2400 / 1920 = 1200. On a 1080x1920 screen the factor is
  // 1.
  EXPECT_EQ(GameUtils::ConvertHeightWithCurrentScreen(960.f, 1080, 2400), 1200.f);
  EXPECT_EQ(GameUtils::ConvertHeightWithCurrentScreen(65.f, 1080, 1920), 65.f);
}

}  // namespace
