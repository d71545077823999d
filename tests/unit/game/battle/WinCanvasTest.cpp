// The result panel: rating, coins paid through the game state, analytics, and the counting sequence.
#include "BattleHarness.h"

#include "engine/ui/Drawables.h"
#include "game/battle/WinCanvas.h"
#include "game/core/ModsConfig.h"
#include "unit/game/core/RecordedAnalytics.h"
#include "unit/game/core/TempPrefs.h"

namespace {

using battle_test::BattleHarness;

// Drives the result panel through simulated time and reads back its texts, colours, coins and
// analytics events. SetUp fixes the song, side and coin balance that the expected values rely on,
// then builds the panel's nodes by hand and leaves them inactive. Each test calls Show with a
// score and the judgement counts, then advances the clock with RunFor, since the payout and the
// counting happen over time. The coin balance is static state, so it is set again before each
// expected payout.
class WinCanvasTest : public BattleHarness {
 protected:
  void SetUp() override {
    BattleHarness::SetUp();
    ModsConfig::ClearActive();
    ModsConfig::AddMod("Alphabet");
    ModsConfig::AddMod("Original");
    // The song and side end up in the progression event, as in play_as_bf_bopeebo_SSS, so changing
    // either setting changes the expected string.
    GameConfig::SelectingSongId = {1, 1};  // "bopeebo"
    GameConfig::BattleAsDad = false;
    GameConfig::Coin = 10;

    panelNode = canvas->AddChild(engine::Node::Create("WinCanvas"));
    // The helper attaches to panelNode, which must therefore exist before the first call.
    auto text = [this](const char* name) {
      engine::Node* n = panelNode->AddChild(engine::Node::Create(name));
      n->AddComponent<engine::ui::RectTransform>();
      return n->AddComponent<engine::ui::Text>();
    };
    panel = panelNode->AddComponent<WinCanvas>();
    panel->countGroup = panelNode->AddChild(engine::Node::Create("countGroup"));
    panel->daResultGroup = panelNode->AddChild(engine::Node::Create("daResultGroup"));
    panel->txtSick = text("txtSick"), panel->txtGood = text("txtGood"), panel->txtBad = text("txtBad");
    panel->txtShit = text("txtShit"), panel->txtMiss = text("txtMiss"), panel->txtScore = text("txtScore");
    panel->txtRating = text("txtRating"), panel->txtReward = text("txtReward");
    engine::Node* badge = panelNode->AddChild(engine::Node::Create("badge"));
    badge->AddComponent<engine::ui::RectTransform>();
    panel->daRatingResult = badge->AddComponent<engine::ui::Image>();
    // Starting inactive lets a test prove that Show itself activates the panel.
    panelNode->SetActive(false);
  }
  TempPrefs prefs;
  RecordedAnalytics analytics;
  engine::Node* panelNode = nullptr;
  WinCanvas* panel = nullptr;
};

TEST_F(WinCanvasTest, APerfectBattleRatesSSSPaysFiveAndCountsUpInOrder) {
  // Ten SICKs at 200 points each are the full 2000, so accuracy is 100 and the reward 5 coins.
  panel->Show(2000, 10, 0, 0, 0, 0);
  EXPECT_TRUE(panelNode->ActiveSelf());
  EXPECT_FALSE(panel->countGroup->ActiveSelf());
  RunFor(1.0);
  EXPECT_FALSE(panel->rated) << "nothing happens for 1.1 s";
  // The two runs bracket the 1.1 s delay: unrated at 1.0 s, rated at 1.2 s.
  RunFor(0.2);
  ASSERT_TRUE(panel->rated);
  EXPECT_EQ(GameConfig::Coin, 15) << "paid before any number is shown";
  // The balance must also be in the stored preferences, not just in memory.
  EXPECT_EQ(engine::store::Prefs().GetInt("COIN", 0), 15);
  EXPECT_TRUE(panel->countGroup->ActiveSelf());
  EXPECT_FALSE(panel->daResultGroup->ActiveSelf());
  EXPECT_FALSE(panel->txtRating->node().ActiveSelf());
  EXPECT_EQ(panel->daRatingResult->color, WinCanvas::kCountingBadge);
  // A number is wrapped in a green tag while it counts and becomes plain text once it settles,
  // which tells the two phases apart.
  EXPECT_NE(panel->txtSick->text.find("<color=green>"), std::string::npos) << panel->txtSick->text;
  RunFor(0.5);
  EXPECT_EQ(panel->txtSick->text, "10");
  RunFor(2.0);  // GOOD, BAD, SHIT, MISS
  EXPECT_EQ(panel->txtMiss->text, "0");
  // rfind with position 0 is a starts-with test: the score has begun counting once MISS has
  // settled.
  EXPECT_EQ(panel->txtScore->text.rfind("<color=green>", 0), 0u) << panel->txtScore->text;
  RunFor(1.5);
  EXPECT_TRUE(panel->finished);
  // The score field ends on the accuracy, not on the 2000 points.
  EXPECT_EQ(panel->txtScore->text, "100%");
  EXPECT_EQ(panel->txtRating->text, "SSS");
  EXPECT_TRUE(panel->txtRating->node().ActiveSelf());
  EXPECT_EQ(panel->txtReward->text, "5");
  EXPECT_TRUE(panel->daResultGroup->ActiveSelf());
  EXPECT_EQ(panel->daRatingResult->color, panel->sss);
  // The whole list is compared, so an extra event or a swapped order fails too.
  EXPECT_EQ(analytics.Events(), (std::vector<std::string>{"progression Complete play_as_bf_bopeebo_SSS",
                                                          "resource Source Coins 5 type=victory id=victory"}));
}

TEST_F(WinCanvasTest, LowRatingsPayTheirCoinsAndZeroStillReportsTheCoinEvent) {
  struct Row {
    int32_t score, sick, miss;
    const char* rating;
    int coins;
    const char* missText;
    const char* coinEvent;
  } rows[] = {{750, 5, 5, "B", 1, "5", "resource Source Coins 1 type=victory id=victory"},
              {0, 0, 0, "F", 0, "0", "resource Sink Coins 0 type=victory id=victory"}};
  for (const Row& r : rows) {
    GameConfig::Coin = 10;
    // Both rows share one panel, so the flag is cleared to keep the second ASSERT from passing on
    // the first row's result.
    panel->finished = false;
    panel->Show(r.score, r.sick, 0, 0, 0, r.miss);
    // Six seconds outlast the full sequence, which the test above sees finished within 5.2 s.
    RunFor(6);
    ASSERT_TRUE(panel->finished) << r.rating;
    EXPECT_EQ(panel->txtRating->text, r.rating);
    EXPECT_EQ(GameConfig::Coin, 10 + r.coins);
    EXPECT_EQ(panel->txtMiss->text, r.missText);
    // Events pile up across the rows, so only the latest one is compared.
    EXPECT_EQ(analytics.Events().back(), r.coinEvent);
  }
  EXPECT_EQ(panel->txtScore->text, "0%");
}

}  // namespace
