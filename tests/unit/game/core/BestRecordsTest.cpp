// The per-song best: kept when a win beats it, read back whole or not at all.
#include "game/core/BestRecords.h"

#include <gtest/gtest.h>

namespace {

TEST(BestRecords, AWinReplacesTheBestOnlyWhenItsAccuracyIsHigher) {
  auto store = engine::store::PreferenceStore::InMemory();
  EXPECT_FALSE(best::Of(*store, "coward")) << "no win yet";

  struct Step {
    int accuracy;
    const char* rating;
    bool stored;
    int bestAccuracy;
    const char* bestRating;
  };
  const Step steps[] = {
      {72, "S", true, 72, "S"},        // the first win
      {60, "A", false, 72, "S"},       // worse: kept
      {72, "S", false, 72, "S"},       // equal: kept
      {96, "SSS", true, 96, "SSS"},    // better
      {140, "SSS", true, 100, "SSS"},  // out of range: clamped
  };
  for (const Step& s : steps) {
    EXPECT_EQ(best::Offer(*store, "coward", s.accuracy, s.rating), s.stored) << s.accuracy;
    const auto r = best::Of(*store, "coward");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->accuracy, s.bestAccuracy);
    EXPECT_EQ(r->rating, s.bestRating);
  }
  EXPECT_FALSE(best::Of(*store, "demise")) << "each song has its own";
  EXPECT_EQ(store->GetInt("best.accuracy.coward"), 100);
  EXPECT_EQ(store->GetString("best.rating.coward"), "SSS");

  // Half a record (a damaged store) is none, and the next win writes it whole.
  store->SetInt("best.accuracy.demise", 90);
  EXPECT_FALSE(best::Of(*store, "demise"));
  EXPECT_TRUE(best::Offer(*store, "demise", 50, "A"));
  EXPECT_EQ(best::Of(*store, "demise")->accuracy, 50);
  EXPECT_FALSE(best::Offer(*store, "", 99, "SSS")) << "no song, no record";
}

}  // namespace
