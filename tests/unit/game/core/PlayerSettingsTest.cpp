// The player's settings: what binding a key refuses, what survives the store, and what a damaged
// store gives back.
#include "game/core/PlayerSettings.h"

#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerSettings, BindingRefusesDuplicatesAndReservedKeys) {
  PlayerSettings s;
  std::string why;
  EXPECT_EQ(s.BindKey(0, 0, "J", &why), PlayerSettings::Bind::Bound);
  EXPECT_EQ(s.LaneOfKey("J"), 0);
  EXPECT_EQ(s.LaneOfKey("A"), -1) << "the old key of that slot is free again";
  EXPECT_EQ(s.LaneOfKey("Left"), 0) << "the other slot keeps its key";
  // A key of another lane, or of the other slot of the same lane, is refused and nothing changes.
  EXPECT_EQ(s.BindKey(0, 0, "S", &why), PlayerSettings::Bind::Duplicate);
  EXPECT_EQ(why, "S is already the Down lane's");
  EXPECT_EQ(s.BindKey(0, 1, "J", &why), PlayerSettings::Bind::Duplicate);
  EXPECT_EQ(s.laneKeys[0][0], "J");
  EXPECT_EQ(s.laneKeys[0][1], "Left");
  EXPECT_EQ(s.BindKey(0, 0, "J"), PlayerSettings::Bind::Bound) << "the key it already has";
  for (const char* reserved : {"Escape", "F11"}) {
    EXPECT_EQ(s.BindKey(2, 1, reserved, &why), PlayerSettings::Bind::Reserved) << reserved;
    EXPECT_EQ(s.LaneOfKey(reserved), -1);
  }
  for (const char* reserved : {"Start", "Back", "StickLeft"})
    EXPECT_EQ(s.BindPadButton(1, 0, reserved), PlayerSettings::Bind::Reserved) << reserved;
  EXPECT_EQ(s.BindPadButton(1, 0, "B", &why), PlayerSettings::Bind::Duplicate);
  EXPECT_EQ(why, "B is already the Right lane's");
  EXPECT_EQ(s.BindPadButton(1, 0, "LeftShoulder"), PlayerSettings::Bind::Bound);
  EXPECT_EQ(s.LaneOfKey("PadLeftShoulder"), 1);
  EXPECT_EQ(s.LaneOfKey("PadDpadDown"), -1) << "the button it replaced is free";
  EXPECT_EQ(s.BindKey(4, 0, "Q"), PlayerSettings::Bind::Reserved) << "no fifth lane";
  // Controller buttons come as keys named "Pad" + the button and play the pad's lanes.
  EXPECT_EQ(s.LaneOfKey("PadDpadLeft"), 0);
  EXPECT_EQ(s.LaneOfKey("PadB"), 3);
  EXPECT_EQ(s.LaneOfKey("PadStart"), -1);
}

TEST(PlayerSettings, EverythingSurvivesTheStoreAndDamageGivesDefaults) {
  auto store = engine::store::PreferenceStore::InMemory();
  PlayerSettings s;
  s.masterVolume = 0.25f;
  s.musicVolume = 0.5f;
  s.effectsVolume = 0.f;
  s.SetScrollSpeed(2.f);
  s.scrollUp = true;
  s.showCombo = false;
  ASSERT_EQ(s.BindKey(3, 1, "L"), PlayerSettings::Bind::Bound);
  ASSERT_EQ(s.BindPadButton(0, 1, "RightShoulder"), PlayerSettings::Bind::Bound);
  s.Save(*store);
  EXPECT_EQ(store->GetString("settings.scroll_direction"), "up");
  EXPECT_FLOAT_EQ(store->GetFloat("settings.scroll_speed"), 2.f);

  PlayerSettings back;
  back.Load(*store);
  EXPECT_FLOAT_EQ(back.masterVolume, 0.25f);
  EXPECT_FLOAT_EQ(back.musicVolume, 0.5f);
  EXPECT_FLOAT_EQ(back.effectsVolume, 0.f);
  EXPECT_FLOAT_EQ(back.scrollSpeed, 2.f);
  EXPECT_TRUE(back.scrollUp);
  EXPECT_FALSE(back.showCombo);
  EXPECT_TRUE(PlayerSettings().showCombo) << "shown unless the player hides it";
  EXPECT_EQ(back.LaneOfKey("L"), 3);
  EXPECT_EQ(back.LaneOfKey("PadRightShoulder"), 0);

  // Values no panel could have written: each falls back on its own default.
  store->SetFloat("settings.scroll_speed", 7.f);
  store->SetFloat("settings.master_volume", 1.5f);
  store->SetString("settings.scroll_direction", "sideways");
  store->SetString("settings.key_lane1_0", "L");      // L is lane 3's too: the whole key map is the default
  store->SetString("settings.pad_lane2_0", "Start");  // the pause button: the pad's defaults
  back.Load(*store);
  EXPECT_FLOAT_EQ(back.scrollSpeed, 1.f);
  EXPECT_FLOAT_EQ(back.masterVolume, 1.f);
  EXPECT_FALSE(back.scrollUp);
  EXPECT_EQ(back.laneKeys, PlayerSettings::DefaultKeys());
  EXPECT_EQ(back.padButtons, PlayerSettings::DefaultPadButtons());
  EXPECT_FLOAT_EQ(back.musicVolume, 0.5f) << "good values stay";

  s.SetScrollSpeed(0.1f);
  EXPECT_FLOAT_EQ(s.scrollSpeed, 0.5f);
  s.SetScrollSpeed(9.f);
  EXPECT_FLOAT_EQ(s.scrollSpeed, 3.f);
}

}  // namespace
