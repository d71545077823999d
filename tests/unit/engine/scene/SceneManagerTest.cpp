/*
 * Drives scene loading by hand through the shared SceneManager instance. A load is only requested
 * at first, and a later Step that returns true performs the switch. An unregistered name leaves
 * Step returning false.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Marker : Component {
  // Static, so it outlives the components it counts.
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

TEST(SceneManager, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto& sm = SceneManager::Instance();
  sm.Register("A", [](Scene& s) { s.CreateRoot("a")->AddComponent<Marker>(); });
  sm.Register("B", [](Scene& s) { s.CreateRoot("b"); });
  sm.LoadScene("A");
  EXPECT_TRUE(sm.Step());
  ASSERT_EQ(sm.ActiveSceneName(), "A");

  Node* keeper = sm.ActiveScene()->CreateRoot("keeper");
  keeper->AddComponent<Marker>();
  sm.KeepAcrossScenes(keeper);

  auto load = sm.LoadSceneAsync("B");
  load->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(sm.Step());
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_EQ(sm.ActiveSceneName(), "A");
  // Reset just before the switch, so only deaths caused by it count.
  Marker::destroyed = 0;
  load->allowSceneActivation = true;
  EXPECT_TRUE(sm.Step());
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(sm.ActiveSceneName(), "B");
  EXPECT_EQ(Marker::destroyed, 1) << "the old scene's marker dies, the kept one lives";
  EXPECT_EQ(sm.Find("keeper"), keeper);
  EXPECT_TRUE(keeper->ActiveInHierarchy());
  // The manager is a singleton, so its scenes would otherwise carry over into the next test.
  sm.Shutdown();
}

TEST(SceneManager, UnknownSceneIsAnErrorNotACrash) {
  auto& sm = SceneManager::Instance();
  sm.LoadScene("Nope");
  EXPECT_FALSE(sm.Step());
  auto load = sm.LoadSceneAsync("Nope");
  EXPECT_FALSE(load->isDone);
}

}  // namespace
