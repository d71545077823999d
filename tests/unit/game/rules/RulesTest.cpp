// The battle's pure rules: lane geometry, press and hold judgements, the score table, results.
#include "game/rules/BattleResult.h"
#include "game/rules/BattleScore.h"
#include "game/rules/Judge.h"
#include "game/rules/NoteGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace battle;

namespace {

// Checks the pure battle rules against numbers worked out by hand. A screen height gives lane
// metrics, metrics give depths and tail lengths, and depths or held times give judgements, which
// feed score, health and rating. Tests share no state; each builds what it needs. Several walk a
// table whose rows sit on a boundary and just past it, and this helper supplies the latter as the
// next larger float, for inputs below 1e9.
float Above(float x) { return std::nextafter(x, 1e9f); }

TEST(BattleRules, ScreenGeometryFollowsTheScreenHeight) {
  // Speed is two lane heights per travel time: 2 * 2400 units over 2000 ms give 2.4 units per ms.
  const ScreenMetrics tall = ScreenMetrics::ForScreen(1080, 2400);
  EXPECT_FLOAT_EQ(tall.H, 2400);
  EXPECT_FLOAT_EQ(tall.v, 2.4f);
  // All three end at the same height: 2560 scaled from 1440 to 1080 wide is 1920, while 1920
  // scaled from 1200 wide would be 1728 and is raised to 1920.
  for (auto [w, h] : {std::pair{1080, 1920}, {1440, 2560}, {1200, 1920}}) {
    const ScreenMetrics m = ScreenMetrics::ForScreen(w, h);
    EXPECT_FLOAT_EQ(m.H, 1920) << w << "x" << h;
    EXPECT_FLOAT_EQ(m.v, 1.92f);
  }
  const ScreenMetrics slow = ScreenMetrics::ForScreen(1080, 2400, 4);
  EXPECT_FLOAT_EQ(slow.v, 1.2f) << "twice the travel time, half the speed";
  EXPECT_FLOAT_EQ(DepthAt(2000, slow), 2400) << "halfway down the lane (2H) after half the travel time";
  const ScreenMetrics m = ScreenMetrics::ForHeight(1920);
  EXPECT_FLOAT_EQ(ZoneDepth(m), 1400);
  EXPECT_FLOAT_EQ(HitLineDepth(m), 1615);
  // A tap has its own miss line, H - 40. The hold formula with a tail of 0 would give H - 160 =
  // 1760, so the two cases cannot be merged.
  EXPECT_FLOAT_EQ(MissDepth(0, m), 1880);
  EXPECT_NEAR(ZoneDepth(m) / m.v, 729.2, 0.1) << "hittable about 729 ms after spawning";
  EXPECT_NEAR(MissDepth(0, m) / m.v, 979.2, 0.1) << "a tap is missed 979 ms after spawning";
  EXPECT_NEAR(HitLineDepth(m) / m.v, 841.1, 0.1);
  EXPECT_NEAR(LeadInMs(m), 849.0, 0.1) << "the music starts about 0.849 s after spawning does";
  // Raw offsets are not scaled; the hit line is.
  const ScreenMetrics t = ScreenMetrics::ForHeight(2400);
  EXPECT_FLOAT_EQ(ZoneDepth(t), 1880);
  EXPECT_FLOAT_EQ(HitLineDepth(t), 2400 - 305 * 1.25f);
  EXPECT_FLOAT_EQ(MissDepth(500, t), 500 + 120 + 2400 - 280);
  EXPECT_FLOAT_EQ(HoldEndDepth(500, t), 500 + 120 + 2400 - 400);
}

// A tail is the distance travelled during the sustain minus 120 units, capped at H: 1000 ms covers
// 1920 units and leaves 1800. A distance of 120 or less gives 0.
TEST(BattleRules, TailLengthsDropShortSustainsAndCapAtTheScreenHeight) {
  const ScreenMetrics m = ScreenMetrics::ForHeight(1920);
  struct Row {
    float sustainMs, tail;
  } rows[] = {
      {0, 0},
      {50, 0},       // 96 units: not beyond c(120) = 120, a tap
      {62.5f, 0},    // exactly c(120) / v: still a tap
      {1000, 1800},  // duration 937.5 ms
      {(1920 + 120) / 1.92f, 1920},
      {5000, 1920},  // capped at H
  };
  for (const Row& r : rows) EXPECT_FLOAT_EQ(TailLength(r.sustainMs, m), r.tail) << r.sustainMs << " ms";
  EXPECT_FLOAT_EQ(TailLength(1000, m) / m.v, 937.5f);
}

TEST(BattleRules, PressJudgementByDistanceAtAndJustAboveEachThreshold) {
  // Thresholds and speed both grow with the height, so a window lasts equally long on either
  // screen: C(65) takes 65 / 1.92 = 33.9 ms at 1920 and 81.25 / 2.4 = 33.9 ms at 2400.
  for (float H : {1920.f, 2400.f}) {
    const ScreenMetrics m = ScreenMetrics::ForHeight(H);
    struct Row {
      float distance;
      EatType type;
    } rows[] = {
        {0, EatType::SICK},
        {m.C(65), EatType::SICK},
        {Above(m.C(65)), EatType::GOOD},
        {m.C(130), EatType::GOOD},
        {Above(m.C(130)), EatType::BAD},
        {m.C(200), EatType::BAD},
        {Above(m.C(200)), EatType::SHIT},
        {520 - m.C(305), m.H == 1920 ? EatType::SHIT : EatType::GOOD},  // the first hittable depth
    };
    // The last row depends on the height because the zone offset of 520 is raw and the hit line's
    // 305 is scaled. At 1920 the gap is 215, beyond C(200); at 2400 it is 138.75, between C(65) =
    // 81.25 and C(130) = 162.5.
    for (const Row& r : rows)
      EXPECT_EQ(JudgeByDistance(r.distance, m), r.type) << "H " << H << " distance " << r.distance;
  }
  const ScreenMetrics m = ScreenMetrics::ForHeight(1920);
  EXPECT_NEAR(m.C(65) / m.v, 33.9, 0.1);
  EXPECT_NEAR(m.C(130) / m.v, 67.7, 0.1);
  EXPECT_NEAR(m.C(200) / m.v, 104.2, 0.1);
  EXPECT_FLOAT_EQ(DistanceFromHitLine(1615, m), 0);
  EXPECT_FLOAT_EQ(DistanceFromHitLine(1400, m), 215);
  EXPECT_FLOAT_EQ(DistanceFromHitLine(1700, m), 85);
}

// The bounds 0.75, 0.5 and 0.25 belong to the better judgement. Shares outside 0 to 1 are accepted
// too: -5 ms gives SHIT, 2000 of 937.5 ms gives SICK.
TEST(BattleRules, HoldJudgementByHeldShareOfTheDuration) {
  struct Row {
    double heldMs;
    float durationMs;
    EatType type;
  } rows[] = {
      {1000, 1000, EatType::SICK}, {750, 1000, EatType::SICK},    {749.9, 1000, EatType::GOOD},
      {740, 1000, EatType::GOOD},  {500, 1000, EatType::GOOD},    {499.9, 1000, EatType::BAD},
      {250, 1000, EatType::BAD},   {249.9, 1000, EatType::SHIT},  {200, 1000, EatType::SHIT},
      {-5, 1000, EatType::SHIT},   {2000, 937.5f, EatType::SICK},
  };
  for (const Row& r : rows) EXPECT_EQ(JudgeHold(r.heldMs, r.durationMs), r.type) << r.heldMs << " of " << r.durationMs;
}

// A penalty is taken whole or not at all: BAD costs 20, so 10 stays 10 while 20 drops to 0. Health
// still falls and the judgement still counts when the score is spared.
TEST(BattleRules, ScoreTableSkipsPenaltiesLargerThanTheScore) {
  struct Row {
    int32_t scoreBefore;
    EatType type;
    int32_t scoreAfter;
    float healthChange;
  } rows[] = {
      {0, EatType::SICK, 200, 0.2f},   {0, EatType::GOOD, 100, 0.1f},     {10, EatType::BAD, 10, -0.02f},
      {20, EatType::BAD, 0, -0.02f},   {49, EatType::SHIT, 49, -0.05f},   {50, EatType::SHIT, 0, -0.05f},
      {49, EatType::MISS, 49, -0.05f}, {300, EatType::MISS, 250, -0.05f},
  };
  for (const Row& r : rows) {
    BattleScore s;
    s.score = r.scoreBefore;
    s.Apply(r.type);
    EXPECT_EQ(s.score, r.scoreAfter) << NameOf(r.type) << " at " << r.scoreBefore;
    EXPECT_NEAR(s.health, 5 + r.healthChange, 1e-6);
    EXPECT_EQ(s.Judged(), 1);
  }
  BattleScore s;
  s.Apply(EatType::SICK), s.Apply(EatType::GOOD), s.Apply(EatType::BAD), s.Apply(EatType::SHIT), s.Apply(EatType::MISS);
  EXPECT_EQ((std::array{s.sick, s.good, s.bad, s.shit, s.miss}), (std::array{1, 1, 1, 1, 1}));
  EXPECT_EQ(s.score, 200 + 100 - 20 - 50 - 50);
}

// Forty SICKs would lift health from 5 to 13. If only the displayed value were capped, the miss
// would still show 10; 9.95 proves the stored value is capped.
TEST(BattleRules, HealthIsHeldAtTenAfterEveryJudgement) {
  BattleScore s;
  for (int i = 0; i < 40; ++i) s.Apply(EatType::SICK);
  EXPECT_FLOAT_EQ(s.health, 10);
  s.Apply(EatType::MISS);
  EXPECT_NEAR(s.health, 9.95f, 1e-5) << "a miss right after reaching the cap counts from 10, not from above it";
}

// Accuracy is the score as a truncated percentage of 200 per judged note, and 0 when nothing was
// judged. Ratings change at 95, 80, 70, 50 and 25, and the rows test each bound and the value
// below it: 1900 of 2000 is SSS, 1880 is SS.
TEST(BattleRules, AccuracyAndRatingTable) {
  struct Row {
    int32_t score, sick, good, bad, shit, miss, p;
    const char* rating;
    int32_t coins;
  } rows[] = {
      {2000, 10, 0, 0, 0, 0, 100, "SSS", 5}, {750, 5, 0, 0, 0, 5, 37, "B", 1},  // 1000 - 250 over 2000: 37.5 truncated
      {1880, 10, 0, 0, 0, 0, 94, "SS", 4},   {1900, 10, 0, 0, 0, 0, 95, "SSS", 5}, {1600, 10, 0, 0, 0, 0, 80, "SS", 4},
      {1580, 10, 0, 0, 0, 0, 79, "S", 3},    {1400, 10, 0, 0, 0, 0, 70, "S", 3},   {1380, 10, 0, 0, 0, 0, 69, "A", 2},
      {1000, 10, 0, 0, 0, 0, 50, "A", 2},    {980, 10, 0, 0, 0, 0, 49, "B", 1},    {500, 10, 0, 0, 0, 0, 25, "B", 1},
      {480, 10, 0, 0, 0, 0, 24, "F", 0},     {0, 0, 0, 0, 0, 0, 0, "F", 0},  // nothing judged
      {0, 0, 0, 0, 0, 3, 0, "F", 0},
  };
  for (const Row& r : rows) {
    const int32_t p = Accuracy(r.score, r.sick, r.good, r.bad, r.shit, r.miss);
    EXPECT_EQ(p, r.p) << r.score;
    EXPECT_EQ(RatingFor(p).text, r.rating) << p;
    EXPECT_EQ(RatingFor(p).coins, r.coins) << p;
  }
}

// The status selects the one depth that is compared: the zone for MOVING, the miss line for
// CANEAT, the hold's end for EATING, none for ATE and MISS. So a moving note at 1900, already past
// 1880, still enters the zone first.
TEST(BattleRules, NoteChecksAreExclusiveByStatus) {
  const ScreenMetrics m = ScreenMetrics::ForHeight(1920);
  EXPECT_EQ(CheckNote(NoteItemStatus::MOVING, 1399.9f, 0, m), NoteCheck::None);
  EXPECT_EQ(CheckNote(NoteItemStatus::MOVING, 1400, 0, m), NoteCheck::EnterZone);
  EXPECT_EQ(CheckNote(NoteItemStatus::MOVING, 1900, 0, m), NoteCheck::EnterZone) << "a moving note is never missed";
  EXPECT_EQ(CheckNote(NoteItemStatus::CANEAT, 1879.9f, 0, m), NoteCheck::None);
  EXPECT_EQ(CheckNote(NoteItemStatus::CANEAT, 1880, 0, m), NoteCheck::Miss);
  EXPECT_EQ(CheckNote(NoteItemStatus::CANEAT, 1800 + 1760 - 1, 1800, m), NoteCheck::None);
  EXPECT_EQ(CheckNote(NoteItemStatus::CANEAT, 1800 + 1760, 1800, m), NoteCheck::Miss) << "l + H - 160";
  EXPECT_EQ(CheckNote(NoteItemStatus::EATING, 1800 + 1640, 1800, m), NoteCheck::HoldEnd) << "l + H - 280";
  EXPECT_EQ(CheckNote(NoteItemStatus::EATING, 1800 + 1639, 1800, m), NoteCheck::None);
  EXPECT_EQ(CheckNote(NoteItemStatus::ATE, 5000, 0, m), NoteCheck::None);
  EXPECT_EQ(CheckNote(NoteItemStatus::MISS, 5000, 0, m), NoteCheck::None);
}

}  // namespace
