// Names and sizes that follow the equipped note skin, and the lanes' keyboard keys.
#include "game/battle/NoteSkins.h"

#include <gtest/gtest.h>

using namespace battle;

namespace {

// Checks the pure lookups from skin number and lane to scales, animation state names and tail
// index, and from key name to lane, against literal values.
TEST(BattleRules, SkinScalesStateNamesAndLaneKeys) {
  // In each row the press scale is the arrow scale plus 0.2, as in 1.6 and 1.8 for skin 11.
  struct Row {
    int skin;
    float arrow, press;
  } rows[] = {{0, 1, 1.2f},     {4, 1.4f, 1.6f},  {11, 1.6f, 1.8f}, {12, 1.4f, 1.6f}, {13, 1.4f, 1.6f},
              {20, 1.3f, 1.5f}, {21, 1.4f, 1.6f}, {24, 1.3f, 1.5f}, {25, 1, 1.2f},    {30, 1, 1.2f}};
  for (const Row& r : rows) {
    EXPECT_FLOAT_EQ(ArrowScale(r.skin), r.arrow) << r.skin;
    EXPECT_FLOAT_EQ(ReceptorPressScale(r.skin), r.press) << r.skin;
  }
  EXPECT_EQ(ReceptorState(12, 3), "Note12 3");
  EXPECT_EQ(ArrowState(0, 1), "Note0 1 click");
  EXPECT_EQ(EffectState(7, 2), "effect7 2");
  EXPECT_EQ(TailSpriteIndex(2, 3), 11);
  const char* keys[][2] = {{"A", "Left"}, {"S", "Down"}, {"W", "Up"}, {"D", "Right"}};
  for (int lane = 0; lane < 4; ++lane)
    for (const char* k : keys[lane]) EXPECT_EQ(LaneOfKey(k), lane) << k;
  // Key names match by exact case, and a key of no lane gives -1, which must not be used as an
  // index.
  EXPECT_EQ(LaneOfKey("a"), -1);
  EXPECT_EQ(LaneOfKey("Space"), -1);
}

}  // namespace
