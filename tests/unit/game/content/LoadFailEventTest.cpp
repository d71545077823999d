#include "game/content/LoadFailEvent.h"
#include "game/content/LoadSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ContentKeys, LoadFailEventNameFollowsTheKeysText) {
  struct Case {
    const char* key;
    const char* event;
  };
  const Case cases[] = {
      {"Assets/_Resources_online/Musics/bopeebo bg.mp3", "log_load_dp_fail_song_bopeebo bg"},
      {"Assets/_Resources_online/Character/Sonic.prefab", "log_load_dp_fail_prefab_Sonic"},
      {"Assets/_Resources_online/Data/dad battle.json", "log_load_dp_fail_data_dad battle"},
      // A later match replaces an earlier one, tested on the name shortened so far.
      {"Assets/_Resources_online/Musics/odd.prefab.mp3", "log_load_dp_fail_prefab_odd"},
      {"something else", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadFailEventName(c.key), c.event) << c.key;
}

TEST(ContentKeys, ProgressThrottleShowsOnlyRisesOfMoreThanTenPercent) {
  ProgressThrottle t;
  std::vector<float> shown;
  for (float p : {0.f, 0.f, 0.05f, 0.055f, 0.0551f, 0.06f, 0.5f, 0.52f, 0.4f, 0.56f, 1.f, 1.f})
    if (t.Rise(p)) shown.push_back(p);
  // 0.055 is exactly 1.1 x 0.05 and is not shown; going down never shows.
  EXPECT_EQ(shown, (std::vector<float>{0.05f, 0.0551f, 0.5f, 0.56f, 1.f}));
}

}  // namespace
